/*
 * Turns a project into an HTML page and saves it where the user chooses. ProjectSheet is the text
 * half: it escapes the values it is given, joins them into one string and touches no file.
 * ExportProjectSheet does the rest: it asks for the path, reads the notes from the project file,
 * takes the other values from the state, writes the page and offers to open it. Two address checks
 * decide whether the e-mail and the website become links or stay plain text.
 */
#include "ui/main/project_sheet.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QString>
#include <exception>

#include "base/atomic_file.h"
#include "base/shell_services.h"
#include "project/project_sections.h"
#include "project/project_state.h"
#include "project/caption.h"
#include "ui/common/ask_dialog.h"
#include "ui/common/dialog_seam.h"

namespace mivo {

namespace {

const QString ErrorCaption = QString::fromLatin1(MessageCaption);

// hasMatch accepts a match anywhere in the text, so each pattern has to bring its own anchors. The
// size is passed along because a string_view need not end in a null character.
bool Matches(const char* pattern, std::string_view text)
{
    const QRegularExpression expression(QString::fromLatin1(pattern),
                                        QRegularExpression::CaseInsensitiveOption);
    return expression.match(QString::fromUtf8(text.data(), qsizetype(text.size()))).hasMatch();
}

// The caption goes in unescaped, so it must be a fixed literal. Flag("Overwrite Enabled", true)
// gives "<b>Overwrite Enabled</b>: True<br>".
std::string Flag(const char* caption, bool set)
{
    return std::string("<b>") + caption + "</b>: " + (set ? "True" : "False") + "<br>";
}

std::string EMailEntry(const std::string& email)
{
    const std::string text = HtmlEscaped(email);
    if (!IsPlainEMail(email))
        return "<b>eMail</b>: " + text + "<br>";
    return "<b>eMail</b>: <a href=\"mailto:" + text + "\">" + text + "</a><br>";
}

// Escaping is still needed for an accepted address, because "&" is allowed in it: "?x=1&y=2" is
// written as "?x=1&amp;y=2". Text with another scheme, such as "javascript:", stays plain.
std::string WebsiteEntry(const std::string& website)
{
    const std::string text = HtmlEscaped(website);
    if (!IsPlainWebAddress(website))
        return "<b>Website</b>: " + text + "<br>";
    return "<b>Website</b>: <a href=\"" + text + "\" target=\"_blank\">" + text + "</a><br>";
}

} // namespace

// Works in one pass, so the "&" of an inserted reference is not escaped again: "<a&b>" becomes
// "&lt;a&amp;b&gt;". Apostrophes pass unchanged, so attribute values must stand in double quotes.
// Bytes of multi-byte UTF-8 characters match no case and are copied.
std::string HtmlEscaped(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

// The domain may be a single label, so "me@host" passes, but each dot needs a label after it:
// "me@host." does not.
bool IsPlainEMail(std::string_view text)
{
    return Matches("^[a-z0-9.!#$%&'*+/=?^_`{|}~-]+@[a-z0-9-]+(\\.[a-z0-9-]+)*$", text);
}

bool IsPlainWebAddress(std::string_view text)
{
    return Matches("^https?://[^\\s\"'<>\\\\`]+$", text);
}

// Collects the page as entries and adds the line ends in the last loop. Without commands their
// section is left out; without a last run its heading stays above an empty block.
std::string ProjectSheet(const Project& project, const TStringList& notes,
                         const TStringList& lastRun, const std::vector<TProjectCommand>& commands)
{
    const std::string title = HtmlEscaped(project.Title);
    const std::string author = HtmlEscaped(project.Author);
    TStringList entries{
        "<html><head><title>" + title + " by " + author + "</title></head>",
        "<body>",
        "<h1 align=\"center\">" + title + "</h1>",
        "<p><b>Title</b>: " + title + "<br>",
        "<b>Author</b>: " + author + "<br>",
        EMailEntry(project.EMail),
        WebsiteEntry(project.Website),
        "<b>Subject</b>: " + HtmlEscaped(project.Subject) + "<br>",
        "<b>Tag-Line</b>: " + HtmlEscaped(project.TagLine) + "<br>",
        "<b>Tags</b>: " + HtmlEscaped(project.Tags) + "<br>",
        "<b>File Mask</b>: " + HtmlEscaped(project.Mask) + "<br>",
        "<b>Copy Mask</b>: " + HtmlEscaped(project.CopyMask) + "<br>",
        "<b>Template Extension</b>: " + HtmlEscaped(project.TempFileOutExt) + "<br>",
        "<b>Source Directory</b>:" + HtmlEscaped(project.SourceDir) + "<br>",
        "<b>Destination Directory</b>:" + HtmlEscaped(project.DestDir) + "<br>",
        Flag("Overwrite Enabled", project.Overwrite),
        Flag("Maintain Structure Enabled", project.MaintainDirs),
        Flag("Recursive Search Enabled", project.Recurse),
        "</p>",
    };

    // The notes block spans one line per note and a last one holding "</p>".
    std::string block = "<p><b>Notes:</b><br>";
    // Notes "a" and "b" form one entry with a line break after each "<br>"; without notes, "</p>"
    // follows the heading on the same line.
    for (const std::string& note : notes)
        block += HtmlEscaped(note) + "<br>\n";
    entries.push_back(block + "</p>");

    if (!commands.empty()) {
        entries.push_back("<h2>Programs and Addresses :</h2>");
        entries.push_back("<p>The project starts these programs and hands these files and "
                          "addresses to the desktop only once it is trusted.</p>");
        // Inside the pre element the line ends between entries show as line breaks, giving one
        // command per line with its place in brackets.
        entries.push_back("<p><pre>");
        for (const TProjectCommand& entry : commands)
            entries.push_back(HtmlEscaped(entry.command) + "  (" + HtmlEscaped(entry.where) + ")");
        entries.push_back("</pre></p>");
    }

    entries.push_back("<h2>Last Run :</h2>");
    entries.push_back("<p><pre>");
    for (const std::string& line : lastRun)
        entries.push_back(HtmlEscaped(line));
    entries.push_back("</pre></p>");
    entries.push_back("</body>");
    entries.push_back("</html>");

    std::string sheet;
    for (const std::string& entry : entries)
        sheet += entry + "\n";
    return sheet;
}

void ExportProjectSheet(QWidget* parent, TProjectState& state, TShellServices& shell)
{
    const std::string& projectFile = state.project.FileName;
    if (projectFile.empty())
        return;
    const QString path = Dialogs().SaveFileName(
        parent, QStringLiteral("Export File Sheet"), QString(),
        QtFilter(QStringLiteral("HTML Files|*.htm;*.html;*.htm?")), QStringLiteral(".html"));
    if (path.isEmpty())
        return;

    // The notes are read before anything is written, so a project file that cannot be read leaves
    // no sheet behind.
    TStringList notes;
    try {
        notes = TProjectFile(projectFile).Notes();
    } catch (const std::exception& error) {
        Dialogs().Message(parent, ErrorCaption, QString::fromStdString(error.what()));
        return;
    }

    const std::string sheet =
        ProjectSheet(state.project, notes, state.lbLast.Lines(), ListProjectCommands(state));
    // Filled in when the write fails and shown after the path in the message.
    std::string reason;
    if (!WriteFileAtomically(path.toStdString(), sheet, &reason, /*sync=*/true)) {
        Dialogs().Message(parent, ErrorCaption,
                          QStringLiteral("Cannot write the project sheet to ") + path +
                              QStringLiteral(": ") + QString::fromStdString(reason));
        return;
    }
    if (!QFileInfo::exists(path))
        return;
    const QString question = QStringLiteral("View File [") + QFileInfo(path).fileName() +
                             QStringLiteral("] in Default Browser?");
    // Any answer but Yes leaves the written sheet in place, unopened.
    if (Ask(parent, question) == TAskResult::Yes)
        shell.OpenDocument(path.toStdString());
}

} // namespace mivo
