/*
 * Starts the windowed program around the main window or around a lone editor, with the objects
 * each window borrows held on the starting function's stack. By default both ways open files
 * through the desktop's services, with a launcher behind them for other verbs. The lone editor
 * gets its Help and About actions from a small helper object through its links. The links are
 * filled before the editor is built, and the helper learns of the window afterwards.
 */
#include "ui/main/start_window.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include "base/help_location.h"
#include "base/shell_services.h"
#include "project/caption.h"
#include "project/project_state.h"
#include "project/settings.h"
#include "ui/about/about_dialog.h"
#include "ui/common/dialog_seam.h"
#include "ui/common/warning_dialog.h"
#include "ui/editor/text_editor_window.h"
#include "ui/main/main_window.h"

namespace mivo {

namespace {

// With a window on the desktop, files and folders open through the desktop's own services;
// verbs other than opening keep the default (lp for printing).
class TDesktopShellServices : public TShellServices {
public:
    // Only a reference is kept, so `fallback` must outlive this object.
    explicit TDesktopShellServices(TShellServices& fallback) : fallback_(fallback) {}

    bool OpenDocument(const std::string& path) override
    {
        const QString target = QString::fromStdString(path);
        // An existing path becomes a file URL directly, so a `#` or `%` in its name stays part of
        // the name. Text that names no existing file is read as an address typed by a user.
        const QUrl url = QFileInfo::exists(target) ? QUrl::fromLocalFile(target)
                                                   : QUrl::fromUserInput(target);
        return QDesktopServices::openUrl(url);
    }

    bool RunShellVerb(const std::string& verb, const std::string& file) override
    {
        return fallback_.RunShellVerb(verb, file);
    }

private:
    TShellServices& fallback_;
};

// Help and About for the editor alone, where no main window lends them its actions.
class TEditorAloneCommands : public QObject {
public:
    TEditorAloneCommands(const TProjectState& state, TShellServices& shell)
        : state_(state), shell_(shell), actHelpContents_(new QAction(this)),
          actHelpAbout_(new QAction(this))
    {
        // Connecting by member pointer works without Q_OBJECT in this class. The actions are
        // children of this object and are deleted with it.
        connect(actHelpContents_, &QAction::triggered, this, &TEditorAloneCommands::HelpContents);
        connect(actHelpAbout_, &QAction::triggered, this, &TEditorAloneCommands::HelpAbout);
    }

    void Lend(TEditorLinks& links) const
    {
        links.actHelpContents = actHelpContents_;
        links.actHelpAbout = actHelpAbout_;
    }
    // The window the messages and the About dialog belong to.
    void SetWindow(QWidget* window) { window_ = window; }

private:

    void HelpContents()
    {
        const std::string path = HelpFilePath();
        if (path.empty())
            Dialogs().Message(window_, QString::fromLatin1(MessageCaption),
                              QStringLiteral("Help File Missing!"));
        else if (!shell_.OpenDocument(path))
            ShowWarning(window_, QString::fromLatin1(MessageCaption),
                        QStringLiteral("Could not open \"%1\": no program of the desktop was "
                                       "found to open it.").arg(QString::fromStdString(path)));
    }

    void HelpAbout() { ShowAboutDialog(window_, state_, shell_); }

    const TProjectState& state_;
    TShellServices& shell_;
    QAction* actHelpContents_;
    QAction* actHelpAbout_;
    // Null until SetWindow: the editor needs the links, and so this object's actions, before it
    // can be built.
    QWidget* window_ = nullptr;
};

} // namespace

int RunMainWindow(const std::vector<std::string>& files)
{
    TLauncherShellServices launcher;
    TDesktopShellServices desktop(launcher);
    TfrmMain frmMain(files, &desktop);
    frmMain.show();
    return QApplication::exec();
}

int RunTextEditorAlone(const std::string& path, TShellServices* shell)
{
    TLauncherShellServices launcher;
    TDesktopShellServices desktop(launcher);
    TProjectState state;
    // Comes before the links are filled, so they take the settings file and templates folder as
    // this call leaves them.
    FixFolders(state);
    TEditorLinks links;
    links.project = &state.project;
    links.SettingsFile = state.SettingsFile;
    links.TemplatesFolder = state.TemplatesFolder;
    TEditorAloneCommands commands(state, shell ? *shell : desktop);
    commands.Lend(links);

    // Declared last and so destroyed first: its links point into `state` and carry actions owned
    // by `commands`.
    TfrmTextEditor frmTextEditor(links);
    commands.SetWindow(&frmTextEditor);
    // A relative path is resolved against the working directory: `notes.txt` with `/work` as that
    // directory loads `/work/notes.txt`.
    frmTextEditor.LoadFile(QFileInfo(QString::fromStdString(path)).absoluteFilePath());
    frmTextEditor.Exec();
    return 0;
}

} // namespace mivo
