// The editor window: templates, include, setup and plate files in a code editor with
// highlighting, a recent list, the project's files, and the plate panel for boiler-plate files.
// It puts together parts that each do one thing: the document (the text and its file, with the
// change bar), find and replace, the bookmarks, the insert actions, the plate panel, the preview
// and the tag help. Creation, layout and the periodic update live in text_editor_window.cpp,
// the file commands and menus in text_editor_files.cpp, editing, highlighters and the main
// window's commands in text_editor_commands.cpp.
#pragma once

#include <QMainWindow>
#include <QString>
#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "ui/editor/editor_links.h"
#include "ui/editor/plate_host.h"

class QAction;
class QMenu;
class QSplitterHandle;
class QTimer;
class QToolBar;
class QWidget;
class QsciScintilla;

namespace mivo {

class TBoilerPlatePanel;
class TEditorDocument;
class TEditorSearch;
class THeaderBar;
class TPreviewPane;
class TInsertActions;

// The editor window's commands, one per entry of its action table; each QAction's objectName
// is the enumerator's name.
enum class TEditorAction {
    actFileNew,
    actFileOpen,
    actFileSave,
    actFileSaveAs,
    actFileNewWithTemplate,
    actFileSaveAsTemplate,
    actApplicationClose,
    actApplicationSettings,
    actToolsProjectProperties,
    actEditCut,
    actEditCopy,
    actEditPaste,
    actEditUndo,
    actEditRedo,
    actSearchFind,
    actSearchFindAndReplace,
    actFindFindAgain,
    actHighClear,
    actHighBat,
    actHighCSS,
    actHighHTML,
    actHighINI,
    actHighJScript,
    actHighTeX,
    actHelpContents,
    actHelpAbout,
    actToolsPreviewInBrowser,
};
inline constexpr std::size_t EditorActionCount =
    std::size_t(TEditorAction::actToolsPreviewInBrowser) + 1;

// The highlighter actions in the order of their numbers, "Clear" first (-1).
inline constexpr TEditorAction HighlighterActions[] = {
    TEditorAction::actHighClear,
    TEditorAction::actHighBat,
    TEditorAction::actHighCSS,
    TEditorAction::actHighHTML,
    TEditorAction::actHighINI,
    TEditorAction::actHighJScript,
    TEditorAction::actHighTeX,
};

class TfrmTextEditor : public QMainWindow, private TPlateHost {
    Q_OBJECT
public:
    explicit TfrmTextEditor(TEditorLinks links, QWidget* parent = nullptr);
    ~TfrmTextEditor() override;

    // Shows the window modally and returns once it has closed.
    void Exec();

    // Opens `path`: a boiler-plate file (".mgboiler") lists its plates in the plate panel,
    // any other existing file becomes the editor's text.
    void LoadFile(const QString& path);
    // Writes the editor's file under `path` and records the highlighter for its extension.
    // False when nothing was written (the reason was shown).
    bool SaveFile(const QString& path);
    void AddRecentFile(const QString& path);

    QString CurrentFile() const;
    // Index in lbBoiler of the plate whose lines are in the editor; -1 when none.
    int CurrentPlate() const;
    // The current highlighter's number, -1 for none.
    int Highlighter() const { return highlighter_; }
    QsciScintilla* Editor() const { return synEdit_; }
    TEditorSearch& Search() const { return *search_; }

public Q_SLOTS:
    void tmrUpdateTimer();

    void actFileNewExecute();
    void actFileNewWithTemplateExecute();
    void actFileOpenExecute();
    void actFileSaveExecute();
    void actFileSaveAsExecute();
    void actFileSaveAsTemplateExecute();
    void actApplicationCloseExecute();
    void actApplicationSettingsExecute();
    void actToolsProjectPropertiesExecute();
    // The page made from the file being edited, served with live reload, in the browser.
    void actToolsPreviewInBrowserExecute();
    void actEditCutExecute();
    void actEditCopyExecute();
    void actEditPasteExecute();
    void actEditUndoExecute();
    void actEditRedoExecute();
    void actHighClearExecute();
    void actHighBatExecute();
    void actHighCSSExecute();
    void actHighHTMLExecute();
    void actHighINIExecute();
    void actHighJScriptExecute();
    void actHighTeXExecute();
    void actHelpContentsExecute();
    void actHelpAboutExecute();
    void actFoldLevelExecute();

    void BuildRecentMenu();
    void popMRUPopup();
    void BuildProjectMenu() override;
    void BuildCustomTagsMenu();
    void mnuMRUItemClick(QAction* item);
    void mnuProjectItemClick(QAction* item);
    void mnuCustItemClick(QAction* item);
    // The plate switch: stores the plate on screen into the file, shows the selected one.
    void lbBoilerClick();
    // Refreshes the caret's column and row at once.
    void synEditClick();

Q_SIGNALS:
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private Q_SLOTS:
    void popEditPopup(const QPoint& position);
    void synEditLinesChanged();
    // The tag checks (text_editor_tags.cpp): the count in the header, and Ctrl+click on a file.
    void synEditProblemsChanged(int count);
    void synEditLinkFollowed(const QString& path);

private:
    // Building the window, in the order of its creation.
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void CreateEditor();
    void CreateBoilerPanel();
    void CreatePreviewPane();
    void CreateTagAssist();
    void FormCreate();
    // Refills `menu` with the recent editor files (the File menu's and the Open button's).
    void FillRecentMenu(QMenu* menu);

    QAction* Action(TEditorAction action) const { return actions_[std::size_t(action)]; }
    const Project& CurrentProject() const;
    bool BoilerMode() const;
    void ShowBoilerPanel(bool visible);
    void SetHighlighter(int number);
    void SetCaption(const QString& fileName);
    // Save and Save As; false when cancelled or nothing was written.
    bool Save();
    bool SaveAs();
    // The close question; false keeps the window open because the save asked for failed.
    bool FormCloseQuery();
    // Before other text takes the editor's place: modified text is saved or given up only on
    // the user's word. False keeps the text (the question was closed, or the save failed).
    bool MayReplaceText() override;
    // The plate panel's steps of New Boiler Plate File.
    void OpenFile(const std::string& path) override;
    void ShowPlatePanel() override;
    // New; false when its question was not answered Yes and nothing changed.
    bool NewFile();
    void ShowError(const QString& text);

    TEditorLinks links_;
    Project noProject_;
    std::array<QAction*, EditorActionCount> actions_{};
    int highlighter_ = -1;
    bool closed_ = false;

    // The parts.
    std::unique_ptr<TEditorDocument> document_;
    TEditorSearch* search_ = nullptr;
    TInsertActions* insertActions_ = nullptr;
    TBoilerPlatePanel* platePanel_ = nullptr;
    TPreviewPane* pnlPreview_ = nullptr;

    QsciScintilla* synEdit_ = nullptr;
    THeaderBar* hdrEditor_ = nullptr;
    QWidget* pnlBoiler_ = nullptr;
    QSplitterHandle* spltBoiler_ = nullptr;
    THeaderBar* hdrBoiler_ = nullptr;
    QToolBar* ToolBar1_ = nullptr;
    QMenu* popMRU_ = nullptr;
    QMenu* popEdit_ = nullptr;
    QMenu* mnuRecent_ = nullptr;
    QMenu* mnuProject_ = nullptr;
    QMenu* mnuCust_ = nullptr;
    QMenu* mnuBoilerPlate_ = nullptr;
    QTimer* tmrUpdate_ = nullptr;
};

} // namespace mivo
