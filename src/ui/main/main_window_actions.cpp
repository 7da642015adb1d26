// The handlers of the main window's commands: files, recent projects, views, log and help.
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include "base/atomic_file.h"
#include "base/help_location.h"
#include "base/text_helpers.h"
#include "engine/run_files.h"
#include "project/caption.h"
#include "project/ini_store.h"
#include "project/project_file.h"
#include "project/recent_list.h"
#include "ui/about/about_dialog.h"
#include "ui/editor/text_editor_entry.h"
#include "ui/common/app_icons.h"
#include "ui/common/dialog_seam.h"
#include "ui/main/main_window.h"
#include "ui/main/options_dialog.h"
#include "ui/main/project_sheet.h"
#include "ui/main/properties_dialog.h"
#include "ui/main/small_dialogs.h"
#include "ui/common/template_library.h"

namespace mivo {

namespace {

// Label and pattern are separated by a pipe. QtFilter turns this form into the one the file
// dialogs take, so it is passed through that call in both Open and Save As.
constexpr char ProjectPipeFilter[] = "mivoTextGen Projects|*.mgproj";

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

QStringList ToQStringList(const TStringList& lines)
{
    QStringList list;
    list.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines)
        list << Q(line);
    return list;
}

// Save As carries the sections only the file holds (notes, custom tags) to the new path:
// the old file is copied over it, keeping its time stamp. Onto itself nothing is copied.
void CopyProjectFile(const QString& from, const QString& to)
{
    const QFileInfo source(from);
    // canonicalFilePath() resolves links and relative parts, so the same file reached by two
    // spellings counts as one. For a target that does not exist yet it is empty, which cannot
    // equal the path of an existing source, so a new target is copied to.
    if (!source.exists() || source.canonicalFilePath() == QFileInfo(to).canonicalFilePath())
        return;
    CopyFileKeepingTime(from.toStdString(), to.toStdString());
}

} // namespace

// Gives the folder in which the Open, Save As and log export dialogs start. It is created on
// demand, so a configured folder that was deleted comes back the next time a dialog needs it.
std::string TfrmMain::DocumentFolder() const
{
    const std::string folder = WithBackslash(state_.Settings.DefaultDocDir);
    // One level only, and a failure is no reason not to show the dialog.
    if (!folder.empty())
        QDir().mkdir(Q(folder));
    return folder;
}

void TfrmMain::actApplicationExitExecute()
{
    // Goes through closeEvent, so leaving by the menu stops a run or asks about unsaved changes
    // just as the close box does.
    close();
}

void TfrmMain::actApplicationSettingsExecute()
{
    QStringList extensions;
    try {
        // The extension list is replaced only when the dialog returns true. A settings file that
        // fails on the way skips the replacement and ends as a warning, not as an exception out of
        // the handler.
        if (ShowOptionsDialog(this, state_, extensions))
            SetOutputExtensions(extensions);
    } catch (const TIniIoError& error) {
        ShowWarning(MessageCaption, error.what());
    }
}

void TfrmMain::actFileNewExecute()
{
    state_.Reset();
}

// Chains Reset, Save As and the properties dialog. If Save As is cancelled the project has no file
// name, and the properties are not offered.
void TfrmMain::actFileNewBlankExecute()
{
    actFileNewExecute();
    actFileSaveAsExecute();
    // The enabling rules catch up only at the next timer tick: ask the project itself.
    if (!state_.project.FileName.empty())
        actFilePropertiesExecute();
}

void TfrmMain::actFileNewWithTemplateExecute()
{
    NewProjectWithTemplate(state_, this);
}

void TfrmMain::actFileOpenExecute()
{
    const QString path = Dialogs().OpenFileName(this, tr("Open Project"), Q(DocumentFolder()),
                                                QtFilter(QString::fromLatin1(ProjectPipeFilter)));
    if (!path.isEmpty())
        LoadProject(state_, path.toStdString());
}

// A project without a file name has nowhere to be written, so Save turns into Save As.
void TfrmMain::actFileSaveExecute()
{
    if (state_.project.FileName.empty())
        SaveAs();
    else
        SaveProject(state_, state_.project.FileName);
}

void TfrmMain::actFileSaveAsExecute()
{
    SaveAs();
}

// False means either that the dialog was cancelled or that SaveProject reported a failure; callers
// cannot tell the two apart.
bool TfrmMain::SaveAs()
{
    const QString path = Dialogs().SaveFileName(
        this, tr("Save Project As"), Q(DocumentFolder()),
        QtFilter(QString::fromLatin1(ProjectPipeFilter)), QString::fromLatin1(ProjectExtension));
    if (path.isEmpty())
        return false;
    // The copy has to come before the save: SaveProject then writes the current values into a file
    // that already holds the old one's other sections. The other way round, the copy would put the
    // old values back over the new ones. An untitled project has no file to copy.
    if (!state_.project.FileName.empty())
        CopyProjectFile(Q(state_.project.FileName), path);
    return SaveProject(state_, path.toStdString());
}

void TfrmMain::actFileSaveAsTemplateExecute()
{
    SaveProjectAsTemplate(state_, this);
}

void TfrmMain::actFilePropertiesExecute()
{
    ShowPropertiesDialog(this, state_);
}

void TfrmMain::actFileExportExecute()
{
    ExportProjectSheet(this, state_, Desktop());
}

void TfrmMain::actHelpAboutExecute()
{
    ShowAboutDialog(this, state_, Desktop());
}

void TfrmMain::actHelpContentsExecute()
{
    const std::string path = HelpFilePath();
    if (!path.empty())
        OpenDocument(path);
    else
        Dialogs().Message(this, QString::fromLatin1(MessageCaption), QStringLiteral("Help File Missing!"));
}

void TfrmMain::actToolsTextEditorExecute()
{
    // The editor works on the window's live project through a pointer and uses the window's own
    // actions, so it sees their enabled state too. The callback holds this window, so the links
    // must not outlive it.
    TEditorLinks links;
    links.project = &state_.project;
    links.SettingsFile = state_.SettingsFile;
    links.TemplatesFolder = state_.TemplatesFolder;
    links.actApplicationSettings = Action(TMainAction::actApplicationSettings);
    links.actFileProperties = Action(TMainAction::actFileProperties);
    links.actHelpContents = Action(TMainAction::actHelpContents);
    links.actHelpAbout = Action(TMainAction::actHelpAbout);
    links.previewInBrowser = [this](const std::string& file) { PreviewInBrowser(file); };
    ExecTextEditor(this, links);
}

// Returns a reference in every case, so callers such as PreviewInBrowser need no null test. The
// fallback object has no state, which lets windows share the one static instance.
TShellServices& TfrmMain::Desktop()
{
    // A window made without desktop services (by a test) opens nothing.
    class TNoDesktop : public TShellServices {
    public:
        bool OpenDocument(const std::string&) override { return false; }
        bool RunShellVerb(const std::string&, const std::string&) override { return false; }
    };
    static TNoDesktop none;
    return desktop_ ? *desktop_ : none;
}

void TfrmMain::actToolsViewSourceExecute()
{
    // The folder stored in the project, not one just typed into the box.
    const std::string folder = WithBackslash(state_.project.SourceDir);
    // A folder that is unset, missing or really a file is passed over without a message;
    // OpenDocument and its warning come in only for an existing folder.
    if (!folder.empty() && QFileInfo(Q(folder)).isDir())
        OpenDocument(folder);
}

void TfrmMain::actToolsViewDestinationExecute()
{
    const std::string folder = WithBackslash(state_.project.DestDir);
    if (!folder.empty() && QFileInfo(Q(folder)).isDir())
        OpenDocument(folder);
}

void TfrmMain::actToolsViewLastExecute()
{
    ShowLogView(this, ToQStringList(state_.lbLast.Lines()));
}

void TfrmMain::actToolsViewLogExecute()
{
    ShowLogView(this, ToQStringList(state_.lbLog.Lines()));
}

void TfrmMain::btnClearLogClick()
{
    // Only an explicit Yes clears: No, Escape and the close box keep the log.
    if (Ask("This will clear the log, are you sure?") != TAskResult::Yes)
        return;
    state_.lbLog.Clear();
    // The log is saved with the project, so emptying it is an unsaved change like an edit.
    state_.project.Dirty = true;
}

void TfrmMain::btnSaveLogClick()
{
    const QString path = Dialogs().SaveFileName(
        this, tr("Export Log to .log file..."), Q(DocumentFolder()),
        QtFilter(QStringLiteral("Log Files|*.txt;*.log")), QStringLiteral(".log"));
    if (path.isEmpty())
        return;
    const std::string text = JoinLines(state_.lbLog.Lines(), "\n");
    std::string reason;
    // The writer fills in the reason on failure, and the user sees it together with the path.
    if (!WriteFileAtomically(path.toStdString(), text, &reason, /*sync=*/true))
        ShowWarning(MessageCaption, "Cannot write the log to " + path.toStdString() + ": " + reason);
}

void TfrmMain::txtTitleButtonClick()
{
    const std::string& fileName = state_.project.FileName;
    // completeBaseName() cuts at the last dot only: "site.v2.mgproj" gives the title "site.v2". An
    // untitled project clears the box.
    txtTitle_->setText(fileName.empty() ? QString() : QFileInfo(Q(fileName)).completeBaseName());
}

void TfrmMain::txtAuthorButtonClick()
{
    txtAuthor_->setText(Q(state_.Settings.DefaultUser));
}

void TfrmMain::txtMaskButtonClick()
{
    // A cancelled editor hands back the text it was given, so no separate test for Cancel is
    // needed here.
    txtMask_->setText(EditMask(this, txtMask_->text()));
}

void TfrmMain::txtCopyMaskButtonClick()
{
    txtCopyMask_->setText(EditMask(this, txtCopyMask_->text()));
}

void TfrmMain::deSourceButtonClick()
{
    const QString folder = Dialogs().ExistingDirectory(
        this, tr("Select Source Directory Root"), deSource_->text());
    if (!folder.isEmpty())
        deSourceAcceptDirectory(folder);
}

void TfrmMain::deDestinationButtonClick()
{
    const QString folder = Dialogs().ExistingDirectory(
        this, tr("Select Destination Directory Root"), deDestination_->text());
    if (!folder.isEmpty())
        deDestinationAcceptDirectory(folder);
}

// Changes only the box and the dirty flag. SourceDir itself follows when CaptureProject copies the
// box into the project.
void TfrmMain::deSourceAcceptDirectory(const QString& directory)
{
    deSource_->setText(Q(WithBackslash(directory.toStdString())));
    state_.project.Dirty = true;
}

void TfrmMain::deDestinationAcceptDirectory(const QString& directory)
{
    deDestination_->setText(Q(WithBackslash(directory.toStdString())));
    state_.project.Dirty = true;
}

// Rebuilds the menu from nothing. The full path travels in each item's data, because the caption
// may lack the folder and has its ampersands doubled: "R&D.mgproj" is added as "R&&D.mgproj".
void TfrmMain::FillRecentMenu(QMenu* menu, const TStringList& paths, bool withFolder)
{
    menu->clear();
    const QIcon icon = AppIcon(QStringLiteral("x-office-document"), QStringLiteral("project"));
    for (const std::string& path : paths) {
        QString caption = withFolder ? Q(RecentProjectCaption(path)) : QFileInfo(Q(path)).fileName();
        // "&" is part of the name: shown as itself, not as the underline of the next letter.
        QAction* item = menu->addAction(icon, caption.replace(QLatin1Char('&'), QStringLiteral("&&")));
        item->setData(Q(path));
        item->setStatusTip(Q(path));
        item->setToolTip(Q(path));
    }
}

void TfrmMain::EnableRecentMenus()
{
    // This menu is filled ahead of time, so an empty one can be greyed out. popMRU_ is filled by
    // popMRUPopup and must stay enabled while empty, or it could not be opened to be filled.
    mnuRecent_->setEnabled(!running_ && !mnuRecent_->isEmpty());
    popMRU_->setEnabled(!running_);
    btnOpen_->setEnabled(!running_);
}

void TfrmMain::BuildRecentProjectsMenu()
{
    TStringList list;
    try {
        list = ReadRecentList(state_.SettingsFile, RecentProjectsSection);
    } catch (const TIniIoError&) {
        // An unreadable settings file: an empty menu, as before the first save.
    }
    FillRecentMenu(mnuRecent_, list, /*withFolder=*/true);
    // Must follow the filling, since the enabling looks at whether the menu has entries.
    EnableRecentMenus();
}

void TfrmMain::popMRUPopup()
{
    TStringList list;
    try {
        list = CleanRecentList(state_.SettingsFile, RecentProjectsSection);
    } catch (const TIniIoError&) {
        // An unreadable or unwritable settings file: the menu stays empty this time.
    }
    // Runs after a failed read as well, with an empty list, so entries from an earlier opening do
    // not linger.
    FillRecentMenu(popMRU_, list, /*withFolder=*/false);
}

void TfrmMain::mnuRecentItemClick(QAction* item)
{
    const QString path = item->data().toString();
    // The file may have gone since the menu was filled; such a click does nothing. The running
    // test backs up the disabled menus, so no project is loaded under a run.
    if (!running_ && !path.isEmpty() && QFileInfo::exists(path))
        LoadProject(state_, path.toStdString());
}

void TfrmMain::mnuMRUItemClick(QAction* item)
{
    mnuRecentItemClick(item);
}

} // namespace mivo
