// The main window: the workspace of the one open project. It owns the project state, shows
// the mirrored fields as editable boxes, carries every command as an action, and hosts the run.
#pragma once

#include <QElapsedTimer>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/run_host.h"
#include "project/project_state.h"
#include "ui/main/project_trust.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QMenu;
class QProgressBar;
class QTimer;
class QToolBar;
class QToolButton;

namespace mivo {

class TLogModel;
class TWindowWatch;

// The window's commands, one per entry of its action table; each QAction's objectName is the
// enumerator's name.
enum class TMainAction {
    actApplicationExit,
    actApplicationSettings,
    actFileNew,
    actFileOpen,
    actFileSave,
    actFileSaveAs,
    actFileProperties,
    actFileExport,
    actHelpAbout,
    actHelpContents,
    actToolsTextEditor,
    actFileNewBlank,
    actExeGo,
    actExeStop,
    actFileNewWithTemplate,
    actFileSaveAsTemplate,
    actToolsViewLast,
    actToolsViewLog,
    actLogClear,
    actLogSaveAs,
    actToolsViewDestination,
    actToolsViewSource,
    actExePreviewRun,
    actExeWatch,
    actExePreviewInBrowser,
};
inline constexpr std::size_t MainActionCount = std::size_t(TMainAction::actExePreviewInBrowser) + 1;

class TfrmMain : public QMainWindow, public TProjectView, public TRunHost {
    Q_OBJECT
public:
    // `arguments` are the command line's files: the first is loaded at the first showing.
    // `shell` opens documents and folders (help, the source, the output); without one nothing
    // is opened.
    explicit TfrmMain(std::vector<std::string> arguments = {}, TShellServices* shell = nullptr,
                      QWidget* parent = nullptr);
    ~TfrmMain() override;

    TProjectState& State() { return state_; }
    // The application title (task-bar text): the project's file name, "mivoTXTGen" untitled.
    QString ApplicationTitle() const { return appTitle_; }
    bool Running() const { return running_; }
    QAction* Action(TMainAction action) const { return actions_[std::size_t(action)]; }

    // The project's window side.
    void ShowProject() override;
    void CaptureProject() override;
    void SetCaption(const std::string& caption, const std::string& appTitle) override;
    void SetStatusText(const std::string& text) override;
    void RecentProjectsChanged() override;
    void ShowWarning(const std::string& title, const std::string& text) override;
    void SetStopEnabled(bool enabled) override;

    // The run's host.
    void SetProgressMaximum(TProgressBar bar, int maximum) override;
    void SetProgressPosition(TProgressBar bar, int position) override;
    void SetProgressVisible(TProgressBar bar, bool visible) override;
    void SetRunning(bool running) override;
    void SetUpdateTimerActive(bool active) override;
    TAskResult Ask(const std::string& question) override;
    bool InputBox(const std::string& caption, const std::string& prompt,
                  std::string& answer) override;
    bool PromptFile(const std::string& title, const std::string& filter,
                    std::string& path) override;
    bool OpenDocument(const std::string& path) override;
    bool MayStart(const std::string& command) override;
    void FileRead(const std::string& path) override;

public Q_SLOTS:
    // Every showing; only the first one looks at the command line.
    void FormShow();
    void tmrUpdateTimer();

    void actApplicationExitExecute();
    void actApplicationSettingsExecute();
    void actFileNewExecute();
    void actFileNewBlankExecute();
    void actFileNewWithTemplateExecute();
    void actFileOpenExecute();
    void actFileSaveExecute();
    void actFileSaveAsExecute();
    void actFileSaveAsTemplateExecute();
    void actFilePropertiesExecute();
    void actFileExportExecute();
    void actHelpAboutExecute();
    void actHelpContentsExecute();
    void actToolsTextEditorExecute();
    void actToolsViewLastExecute();
    void actToolsViewLogExecute();
    void actToolsViewDestinationExecute();
    void actToolsViewSourceExecute();
    void actExeGoExecute();
    void actExeStopExecute();
    // A dry run of the project; its log and the files it would write go to the log viewer.
    void actExePreviewRunExecute();
    // Ticked: the project runs again on every change of its files.
    void actExeWatchExecute();
    // Serves the destination with live reload, turns on Watch and opens the site's page in
    // the desktop's browser.
    void actExePreviewInBrowserExecute();
    // The same for the page made from `source`.
    void PreviewInBrowser(const std::string& source);
    void btnClearLogClick();
    void btnSaveLogClick();

    void txtTitleChange();
    void txtTitleButtonClick();
    void txtAuthorButtonClick();
    void txtMaskButtonClick();
    void txtCopyMaskButtonClick();
    void deSourceButtonClick();
    void deDestinationButtonClick();
    void deSourceAcceptDirectory(const QString& directory);
    void deDestinationAcceptDirectory(const QString& directory);

    void BuildRecentProjectsMenu();
    void popMRUPopup();
    void mnuRecentItemClick(QAction* item);
    void mnuMRUItemClick(QAction* item);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void ProcessEvents() override;

private Q_SLOTS:
    void popLogPopup(const QPoint& position);
    void ScrollLogToEnd();

private:
    // Building the window, in the order of its creation.
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void CreateRows();
    void CreateLogArea();
    void CreateRunBar();

    // Enables an action unless the window it opens is not there yet.
    void EnableAction(TMainAction action, bool enabled);
    // The columns of the action table: what a run switches off, what the update switches.
    void EnableActionsForRun(bool running);
    void EnableActionsForProject(bool titled, bool changed);
    // One item per recent project, captioned "folder/file" or with the file name alone.
    void FillRecentMenu(QMenu* menu, const std::vector<std::string>& paths, bool withFolder);
    // The recent menus load projects: off while a run goes on, mnuRecent also while empty.
    void EnableRecentMenus();
    // Closing: the save question, then the session's close. False only when the save the
    // user asked for failed, so the changes are not lost by closing.
    bool FormCloseQuery();
    bool SaveAs();
    void SetOutputExtensions(const QStringList& extensions);
    QStringList OutputExtensionList() const;
    std::string DocumentFolder() const;
    // The desktop services the window was given; one that opens nothing when it was given none.
    TShellServices& Desktop();
    QProgressBar* Bar(TProgressBar bar) const;
    // Hands a waiting position to its bar.
    void ApplyProgress(TProgressBar bar);
    void ApplyProgress();

    TProjectState state_;
    std::vector<std::string> arguments_;
    QString appTitle_;
    bool showing_ = false;       // ShowProject fills the boxes: their change events do not dirty
    bool running_ = false;
    bool closeAfterRun_ = false;  // closed during a run: close once the run has returned
    TProjectTrust trust_;
    std::array<QAction*, MainActionCount> actions_{};
    int pendingPosition_[2] = {-1, -1};  // pbar, pbarBoil; -1: nothing waiting
    QElapsedTimer barsMoved_;  // since the bars last took their waiting positions

    TShellServices* desktop_ = nullptr;
    QTimer* tmrUpdate_ = nullptr;
    QLineEdit* txtTitle_ = nullptr;
    QLineEdit* txtAuthor_ = nullptr;
    QLineEdit* deSource_ = nullptr;
    QLineEdit* deDestination_ = nullptr;
    QLineEdit* txtMask_ = nullptr;
    QLineEdit* txtCopyMask_ = nullptr;
    QComboBox* txtOutEXT_ = nullptr;
    QListWidget* lbOptions_ = nullptr;
    QLabel* lblLogHint_ = nullptr;
    QListView* lbLog_ = nullptr;
    QListView* lbLast_ = nullptr;
    TLogModel* logModel_ = nullptr;
    TLogModel* lastModel_ = nullptr;
    QToolButton* btnGo_ = nullptr;
    QToolButton* btnStop_ = nullptr;
    QProgressBar* pbar_ = nullptr;
    QProgressBar* pbarBoil_ = nullptr;
    QLabel* sbarText_ = nullptr;
    QToolBar* tbMain_ = nullptr;
    QToolButton* btnOpen_ = nullptr;
    QMenu* mnuRecent_ = nullptr;
    QMenu* popMRU_ = nullptr;
    QMenu* popLog_ = nullptr;
    TWindowWatch* watch_ = nullptr;
};

} // namespace mivo
