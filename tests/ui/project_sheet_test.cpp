// The HTML project sheet: its text against expected files, which values become links, and the
// export command with its file dialog and question.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "project/ini_store.h"
#include "project/project_state.h"
#include "ui/fake_dialogs.h"
#include "ui/common/ask_dialog.h"
#include "ui/fake_shell.h"
#include "ui/main/project_sheet.h"
#include "test_files.h"

namespace mivo {
namespace {

using test::ReadText;

using test::TFakeDialogs;

// The macro and the folder are joined as adjacent string literals at compile time, so
// MIVO_TEST_DATA has to be a string literal itself. The result is a std::string because it is
// compared with the text ProjectSheet returns.
std::string Fixture(const char* name)
{
    return ReadText(QStringLiteral(MIVO_TEST_DATA "/ui/fixtures/") + QString::fromLatin1(name)).toStdString();
}

TEST(ProjectSheetTest, MatchesTheExpectedSheet)
{
    Project full;
    full.Title = "Site Builder";
    full.Author = "Ada Lovelace";
    full.EMail = "ada@example.com";
    full.Website = "https://ada.example/";
    full.Subject = "Web pages";
    full.TagLine = "Made with care";
    full.Tags = "WEB HTML";
    full.Mask = "*.txt;*.html";
    full.CopyMask = "*.png";
    full.TempFileOutExt = ".html";
    full.SourceDir = "/home/ada/src/";
    full.DestDir = "/home/ada/out/";
    full.Overwrite = true;
    // The one false among the three flags: a sheet that printed a neighbouring flag in its place
    // would no longer match the expected file.
    full.MaintainDirs = false;
    full.Recurse = true;

    Project empty;
    empty.Title = "Empty";
    empty.Website = "http://";
    empty.Overwrite = empty.MaintainDirs = empty.Recurse = false;

    // A project file from someone else: nothing in it may become markup or script.
    Project hostile;
    hostile.Title = "<script>alert(\"x\")</script>";
    hostile.Author = "A & B";
    // The quote and the angle bracket would end an attribute and its tag if this value reached the
    // page unescaped.
    hostile.EMail = "\"><script>@example.com";
    hostile.Website = "javascript:alert(1)";
    hostile.Mask = "*.txt";

    const struct {
        const char* expected;
        // A reference, so the three projects above must outlive the table; the notes and log lines
        // are held by value.
        const Project& project;
        TStringList notes;
        TStringList lastRun;
    } cases[] = {
        {"sheet_with_notes.html", full, {"First note", "Second & last"},
         {"15/12/2026 09:07:03 : Started", "15/12/2026 09:07:04 : 2 files"}},
        {"sheet_without_notes.html", empty, {}, {}},
        {"sheet_with_markup.html", hostile, {"<b>bold</b>"}, {"<img src=x onerror=alert(1)>"}},
    };
    // The whole text is compared, so any change to the sheet's wording or markup needs the three
    // expected files changed with it.
    for (const auto& c : cases)
        EXPECT_EQ(ProjectSheet(c.project, c.notes, c.lastRun), Fixture(c.expected)) << c.expected;
}

TEST(ProjectSheetTest, OnlyPlainAddressesBecomeLinks)
{
    const struct {
        const char* text;
        bool email;
        bool web;
    } cases[] = {
        {"ada@example.com", true, false},
        {"first.last+tag@mail.example.org", true, false},
        {"", false, false},
        {"ada", false, false},
        {"ada@example.com?subject=x", false, false},
        {"a da@example.com", false, false},
        {"mailto:ada@example.com", false, false},
        {"http://example.com", false, true},
        {"HTTPS://example.com/a?b=c&d=e#top", false, true},
        {"http://", false, false},
        {"ftp://example.com", false, false},
        {"javascript:alert(1)", false, false},
        {"http://example.com\" onclick=\"x", false, false},
        {"http://exa mple.com", false, false},
        {" http://example.com", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsPlainEMail(c.text), c.email) << c.text;
        EXPECT_EQ(IsPlainWebAddress(c.text), c.web) << c.text;
    }
    // An accepted address is still escaped: the & has to appear as &amp; both inside the href and
    // in the visible text.
    Project p;
    p.Website = "https://example.com/?a=1&b=2";
    EXPECT_NE(ProjectSheet(p, {}, {}).find(
                  "<b>Website</b>: <a href=\"https://example.com/?a=1&amp;b=2\" target=\"_blank\">"
                  "https://example.com/?a=1&amp;b=2</a><br>\n"),
              std::string::npos);
}

// The browser, recorded instead of opened.
using test::TFakeShell;

// Runs the export command against a project file in a temporary folder. Answers are queued before
// the command starts: a path for the file dialog, then a reply to the question about viewing the
// file. The fake shell records what would have been opened.
class ExportProjectSheetTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    TFakeDialogs dialogs;
    TFakeShell shell;
    TProjectState state;
    // Filled when a question is actually put, not when its answer is queued, so it shows what was
    // asked and in which order.
    QStringList questions;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        state.project.FileName = dir.filePath("job.mgproj").toStdString();
        state.project.Title = "Job";
        // Only the file gets this note; the state object is not told about it. The export
        // therefore has to read the file to show it.
        TBigIniFile(state.project.FileName).WriteNumberedList("Notes", {"a note"});
        state.lbLast.Append("last line");
    }

    // Any answer but Yes is passed on as No. The next dialog to run must be a TfrmAsk, because the
    // cast result is used directly.
    void AnswerNextAsk(TAskResult answer)
    {
        dialogs.execAnswers.push_back([this, answer](QDialog& dialog) {
            questions << qobject_cast<TfrmAsk*>(&dialog)->Question();
            return answer == TAskResult::Yes ? int(TfrmAsk::ResultYes) : int(TfrmAsk::ResultNo);
        });
    }
};

TEST_F(ExportProjectSheetTest, WritesTheSheetAndOpensItOnlyOnYes)
{
    const QString path = dir.filePath("sheet.html");
    // No comes first, so the single path expected in shell.opened below can only come from the
    // second round. That round also finds the file already there.
    for (TAskResult answer : {TAskResult::No, TAskResult::Yes}) {
        dialogs.saveFileAnswers.push_back(path);
        AnswerNextAsk(answer);
        ExportProjectSheet(nullptr, state, shell);
    }
    const auto saves = dialogs.CallsOf("SaveFileName");
    // Must stop the test on a mismatch, since the lines below index into the list.
    ASSERT_EQ(saves.size(), 2u);
    EXPECT_EQ(saves[0].caption, "Export File Sheet");
    EXPECT_EQ(saves[0].filter, "HTML Files (*.htm *.html *.htm?)");
    EXPECT_EQ(saves[0].defaultSuffix, ".html");
    // The question shows the bare file name, while the shell receives the full path.
    EXPECT_EQ(questions, QStringList(2, "View File [sheet.html] in Default Browser?"));
    EXPECT_EQ(shell.opened, std::vector<std::string>{path.toStdString()});
    // The notes come from the project file, the log from the last run; the second export
    // replaced the first file without a question.
    EXPECT_EQ(ReadText(path.toStdString()), ProjectSheet(state.project, {"a note"}, {"last line"}));
}

// What a stranger's project would start is on the sheet, escaped like every other value.
TEST_F(ExportProjectSheetTest, ListsWhatTheProjectWouldStartOrOpen)
{
    // A relative folder: the expected text below has the file under the temporary folder, so it is
    // resolved from where the project file lies.
    state.project.SourceDir = "src/";
    state.project.Mask = "*.html";
    // One boilerplate named T whose section Plate_T holds a single line. The key ends at the first
    // equals sign, so the value is everything from RUN= onward.
    test::WriteText(dir.filePath("src/theme.mgBoiler").toStdString(),
                    "[Boilers]\r\nCount=1\r\n1=T\r\n\r\n[Plate_T]\r\nCount=1\r\n"
                    "1=RUN=/bin/sh|-c \"echo <b>\"\r\n");
    const QString path = dir.filePath("sheet.html");
    dialogs.saveFileAnswers.push_back(path);
    AnswerNextAsk(TAskResult::No);
    ExportProjectSheet(nullptr, state, shell);
    const std::string sheet = ReadText(path.toStdString());
    // The expected piece runs unbroken from one heading to the next, so it also proves that
    // nothing else is listed. The quotes around the argument are gone and <b> has become
    // &lt;b&gt;.
    EXPECT_NE(sheet.find("<h2>Programs and Addresses :</h2>\n<p>The project starts these programs "
                         "and hands these files and addresses to the desktop only once it is "
                         "trusted.</p>\n<p><pre>\nRUN=/bin/sh|-c echo &lt;b&gt;  (" +
                         dir.filePath("src/theme.mgBoiler").toStdString() + ")\n</pre></p>\n"
                         "<h2>Last Run :</h2>\n"),
              std::string::npos)
        << sheet;
}

TEST_F(ExportProjectSheetTest, NothingIsWrittenOrAskedWithoutAFile)
{
    // The parent folders are never created, so opening this file for writing fails.
    const QString unwritable = dir.filePath("no/such/folder/sheet.html");
    const struct {
        const char* what;
        // Copied while the table is built, so the later rows keep the real name although the first
        // round empties it in the state.
        std::string projectFile;
        QString answer;  // of the file dialog
        size_t fileDialogs;
        size_t messages;
    } cases[] = {
        {"untitled project", "", dir.filePath("a.html"), 0, 0},
        {"cancelled file dialog", state.project.FileName, QString(), 1, 0},
        {"unwritable file", state.project.FileName, unwritable, 1, 1},
    };
    for (const auto& c : cases) {
        // Counts are per row, so the calls of the previous round have to go first.
        dialogs.calls.clear();
        // Assigned rather than appended: the untitled project never asks for a file and leaves its
        // answer unused, which the next row would otherwise receive.
        dialogs.saveFileAnswers = {c.answer};
        state.project.FileName = c.projectFile;
        ExportProjectSheet(nullptr, state, shell);
        EXPECT_EQ(dialogs.CallsOf("SaveFileName").size(), c.fileDialogs) << c.what;
        EXPECT_EQ(dialogs.CallsOf("ExecDialog").size(), 0u) << c.what;
        const auto messages = dialogs.CallsOf("Message");
        ASSERT_EQ(messages.size(), c.messages) << c.what;
        if (c.messages) {
            // Only the start is compared, because the reason after the colon comes from the
            // system.
            EXPECT_TRUE(messages[0].text.startsWith("Cannot write the project sheet to " +
                                                    unwritable + ": "))
                << messages[0].text.toStdString();
        }
    }
    // This was the answer waiting for the untitled project; its absence shows the command stopped
    // before using it.
    EXPECT_FALSE(QFile::exists(dir.filePath("a.html")));
    EXPECT_TRUE(shell.opened.empty());
}

} // namespace
} // namespace mivo
