/*
 * Carries out the template commands: it lists the templates in a folder, lets the user pick or
 * name one, and copies, loads or writes the file. The choosing commands go through
 * ChooseTemplate() and check the result with IsFile() before using it; the saving commands ask for
 * a name and turn it into a path with TemplatePath(). Questions are put through Dialogs(), so a
 * replaced dialog object can answer them. The project commands work on the shared TProjectState,
 * where the order of reset, naming, saving and restoring matters, while the text commands only
 * pass text in and out.
 */
#include "ui/common/template_library.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "base/atomic_file.h"
#include "engine/file_selection.h"
#include "engine/run_files.h"
#include "project/project_file.h"
#include "project/project_state.h"
#include "project/caption.h"
#include "ui/common/dialog_placement.h"
#include "ui/common/dialog_seam.h"
#include "ui/common/template_dialog.h"
#include "ui/common/warning_dialog.h"

namespace mivo {

namespace {

constexpr const char* kCaption = MessageCaption;
constexpr char kSaved[] = "Saved to templates!";

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

// The empty path is refused here because ChooseTemplate() returns one when OK was pressed with
// nothing selected.
bool IsFile(const std::string& path)
{
    return !path.empty() && QFileInfo(Q(path)).isFile();
}

std::string UnableToLoad(const std::string& path)
{
    return "Unable to load that template:\n\r" + path;
}

std::string NoName(const QString& answer)
{
    return "A template needs a name: \"" + answer.toStdString() +
           "\" has no characters a file name can use.";
}

std::string FileNameOf(const std::string& path)
{
    return QFileInfo(Q(path)).fileName().toStdString();
}

// The name of a new template, or none when the user cancelled or answered nothing.
std::optional<QString> AskTemplateName(QWidget* parent, const char* prompt)
{
    // Starting empty means the box opens without a suggested name. OK on an empty box counts as a
    // cancel, so the callers stop without a warning.
    QString answer;
    if (!Dialogs().InputBox(parent, QString::fromLatin1(kCaption), QString::fromLatin1(prompt),
                            answer) ||
        answer.isEmpty())
        return std::nullopt;
    return answer;
}

} // namespace

std::string TemplatePath(const std::string& templatesFolder, std::string_view answer,
                         std::string_view extension)
{
    // The steps depend on their order: forbidden characters go first, then the extension, then
    // leading dots. "Report.v2" becomes "Report"; ".notes" keeps its only dot through the
    // extension step and then loses it, giving "notes".
    std::string name = StripFileNameChars(answer);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot != 0)
        name.erase(dot);
    // For a name made only of dots find_first_not_of() returns npos, and erasing that many
    // characters empties the name: "..." is cut to ".." and then to nothing, which the next test
    // turns into an empty path.
    name.erase(0, name.find_first_not_of('.'));
    if (name.empty())
        return {};
    return WithBackslash(templatesFolder) + name + std::string(extension);
}

TStringList FindTemplates(const std::string& templatesFolder, std::string_view extension)
{
    TStringList templates;
    if (templatesFolder.empty())
        return templates;
    FindFiles(templatesFolder, " " + std::string(extension) + " ", /*recurse=*/false, templates);
    // The folder's own order is arbitrary here; users look for a template by its name.
    std::sort(templates.begin(), templates.end(), [](const std::string& a, const std::string& b) {
        return QString::compare(Q(a), Q(b), Qt::CaseInsensitive) < 0;
    });
    return templates;
}

std::optional<std::string> ChooseTemplate(QWidget* parent, const std::string& templatesFolder,
                                          std::string_view extension)
{
    TfrmDLGTemplate dialog(parent);
    for (const std::string& path : FindTemplates(templatesFolder, extension))
        dialog.AddTemplate(Q(path));
    // The parent may be a control inside a window, so its top-level window is what the dialog is
    // centred over.
    CentreOver(dialog, parent ? parent->window() : nullptr);
    if (Dialogs().ExecDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    // An empty string here still counts as an answer: OK with no selection differs from the empty
    // optional of a cancel, and the callers then warn about a template that cannot be loaded.
    return dialog.ChosenPath().toStdString();
}

void NewProjectWithTemplate(TProjectState& state, QWidget* parent)
{
    const std::optional<std::string> chosen =
        ChooseTemplate(parent, state.TemplatesFolder, ProjectTemplateExtension);
    if (!chosen)
        return;
    // Tested before the reset, so a missing template leaves the open project as it was.
    if (!IsFile(*chosen)) {
        state.View().ShowWarning(kCaption, UnableToLoad(*chosen));
        return;
    }
    // From here on the previous project is gone from the state; cancelling the save dialog below
    // does not bring it back.
    state.Reset();
    const std::string folder = WithBackslash(state.Settings.DefaultDocDir);
    // mkdir() creates just the last folder of the path, and the save dialog opens whether or not
    // that succeeded.
    if (!folder.empty())
        QDir().mkdir(Q(folder));
    const QString target = Dialogs().SaveFileName(
        parent, QStringLiteral("Save Project As"), Q(folder),
        QtFilter(QStringLiteral("mivoTextGen Projects|*.mgproj")), QString::fromLatin1(ProjectExtension));
    if (!target.isEmpty()) {
        // The name is set first and taken back if the copy fails, so the blank project is not left
        // tied to a file that was not made.
        state.project.FileName = target.toStdString();
        std::string reason;
        if (!CopyFileKeepingTime(*chosen, state.project.FileName, &reason)) {
            state.project.FileName.clear();
            state.View().ShowWarning(kCaption, "Cannot copy the template " + *chosen + " to " +
                                                   target.toStdString() + ": " + reason);
            return;
        }
    }
    // Untitled after a cancelled save dialog: the load says the file does not exist, and the
    // blank project stays.
    LoadProject(state, state.project.FileName);
}

bool SaveProjectAsTemplate(TProjectState& state, QWidget* parent)
{
    const std::optional<QString> answer = AskTemplateName(parent, "Enter name with no .ext or path:");
    if (!answer)
        return false;
    const std::string path = TemplatePath(state.TemplatesFolder, answer->toStdString(),
                                          ProjectTemplateExtension);
    // The warning quotes the answer as typed, since nothing usable remains of it.
    if (path.empty()) {
        state.View().ShowWarning(kCaption, NoName(*answer));
        return false;
    }
    QDir().mkpath(Q(state.TemplatesFolder));

    // Name and unsaved flag are noted before the template is written, because saving under the
    // template's path goes through the same project state. They are needed below to return to the
    // project.
    const std::string projectFile = state.project.FileName;
    const bool wasDirty = state.project.Dirty;
    // A template starts with an empty running log; the project keeps its own.
    TLogLines log = state.lbLog.Items();
    // The lines were put aside first, and they go back right after the save, before its result is
    // looked at, so a failed save does not cost the project its log.
    state.lbLog.Clear();
    const bool written = SaveProject(state, path);
    state.lbLog.Assign(std::move(log));
    if (!written)
        return false;  // SaveProject gave the project its own name back and said why

    // Back to the project: its file is saved again, which also brings back the caption, the
    // status line and the recent list.
    state.project.FileName = projectFile;
    // An untitled project has no file to save again, so its earlier unsaved flag and its caption
    // are put back by hand.
    if (projectFile.empty()) {
        state.project.Dirty = wasDirty;
        state.View().SetCaption("mivoTextGen :: Untitled", kCaption);
    } else if (!SaveProject(state, projectFile)) {
        // The project's own file was not written: it keeps its name and its unsaved state.
        state.project.FileName = projectFile;
        state.project.Dirty = true;
        const std::string name = FileNameOf(projectFile);
        state.View().SetCaption("mivoTextGen :: " + name, name);
    }
    // Reached also when saving the project's own file failed: the message and the result speak of
    // the template, which has been written by then.
    Dialogs().Message(parent, QString::fromLatin1(kCaption), QString::fromLatin1(kSaved));
    return true;
}

std::optional<QString> PickTextTemplate(QWidget* parent, const std::string& templatesFolder)
{
    const std::optional<std::string> chosen =
        ChooseTemplate(parent, templatesFolder, TextTemplateExtension);
    if (!chosen)
        return std::nullopt;
    // Catches both an empty choice and a file that vanished after the list was built; the open
    // below reports files that exist but cannot be read.
    if (!IsFile(*chosen)) {
        ShowWarning(parent, QString::fromLatin1(kCaption), Q(UnableToLoad(*chosen)));
        return std::nullopt;
    }
    QFile file(Q(*chosen));
    if (!file.open(QIODevice::ReadOnly)) {
        ShowWarning(parent, QString::fromLatin1(kCaption),
                    QStringLiteral("Cannot read the template %1: %2")
                        .arg(Q(*chosen), file.errorString()));
        return std::nullopt;
    }
    // The bytes are decoded as UTF-8, matching what SaveTextAsTemplate() writes, and their line
    // ends are kept because the file was not opened in text mode.
    return QString::fromUtf8(file.readAll());
}

bool SaveTextAsTemplate(QWidget* parent, const std::string& templatesFolder, const QString& text)
{
    const std::optional<QString> answer = AskTemplateName(parent, "Enter name (No .ext or path):");
    if (!answer)
        return false;
    const std::string path =
        TemplatePath(templatesFolder, answer->toStdString(), TextTemplateExtension);
    if (path.empty()) {
        ShowWarning(parent, QString::fromLatin1(kCaption), Q(NoName(*answer)));
        return false;
    }
    // Creates the whole folder path if needed, so the first template can be saved before the
    // folder exists.
    QDir().mkpath(Q(templatesFolder));
    // The view passed to the writer points into this array, which therefore has to live until the
    // call returns. The explicit size keeps text after a null character.
    const QByteArray bytes = text.toUtf8();
    std::string reason;
    if (!WriteFileAtomically(path, std::string_view(bytes.constData(), std::size_t(bytes.size())),
                             &reason, /*sync=*/true)) {
        ShowWarning(parent, QString::fromLatin1(kCaption),
                    Q("Cannot write the template " + path + ": " + reason));
        return false;
    }
    Dialogs().Message(parent, QString::fromLatin1(kCaption), QString::fromLatin1(kSaved));
    return true;
}

} // namespace mivo
