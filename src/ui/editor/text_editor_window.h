// The editor window: templates, include, setup and plate files in a code editor with
// highlighting, a recent list, the project's files, find and replace, and the plate panel for
// boiler-plate files. Creation, layout and the periodic update live in text_editor_window.cpp,
// the file commands and menus in text_editor_files.cpp, editing, highlighters and the main
// window's commands in text_editor_commands.cpp, find and replace in text_editor_find.cpp.
#pragma once

#include <QMainWindow>
#include <QString>
#include <array>
#include <cstddef>
#include <memory>
#include <string_view>

#include "ui/editor/editor_find.h"
#include "ui/editor/editor_links.h"

class QAction;
class QListWidget;
class QMenu;
class QSplitterHandle;
class QTimer;
class QToolBar;
class QToolButton;
class QWidget;
class QsciScintilla;

namespace mivo {

class TBoilerPlatePanel;
class TfrmFind;
class TfrmReplace;
class THeaderBar;
class TPreviewPane;
class TTagAssist;
class TInsertActions;
class TTextEditorInserts;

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

class TfrmTextEditor : public QMainWindow {
    Q_OBJECT
public:
    // The editor's markers: bookmarks 0 to 9, then the change bar's two kinds of line.
    static constexpr int ChangedMarker = 10;  // changed since the last save
    static constexpr int SavedMarker = 11;    // changed, and saved since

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

    QString CurrentFile() const { return currentFile_; }
    // Index in lbBoiler of the plate whose lines are in the editor; -1 when none.
    int CurrentPlate() const;
    const TFindState& FindState() const { return find_; }
    // The current highlighter's number, -1 for none.
    int Highlighter() const { return highlighter_; }
    QsciScintilla* Editor() const { return synEdit_; }
    TfrmFind* FindDialog() const { return dlgFind_; }
    TfrmReplace* ReplaceDialog() const { return dlgReplace_; }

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
    void actSearchFindExecute();
    void actSearchFindAndReplaceExecute();
    void actFindFindAgainExecute();
    void actHighClearExecute();
    void actHighBatExecute();
    void actHighCSSExecute();
    void actHighHTMLExecute();
    void actHighINIExecute();
    void actHighJScriptExecute();
    void actHighTeXExecute();
    void actHelpContentsExecute();
    void actHelpAboutExecute();
    void actBookmarkToggleExecute();
    void actBookmarkGotoExecute();
    void actFoldLevelExecute();

    void dlgFindFind();
    void dlgReplaceFind();
    void dlgReplaceReplace();

    void BuildRecentMenu();
    void popMRUPopup();
    void BuildProjectMenu();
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
    void synEditModified(int position, int modificationType, const char* text, int length,
                         int linesAdded, int line, int foldNow, int foldPrev, int token,
                         int annotationLinesAdded);
    void synEditLinesChanged();
    // The tag checks (text_editor_tags.cpp): the count in the header, and Ctrl+click on a file.
    void synEditProblemsChanged(int count);
    void synEditLinkFollowed(const QString& path);

private:
    // The insert actions and the plate panel reach the editor's text and the window's state
    // through it.
    friend class TTextEditorInserts;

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
    bool MayReplaceText();
    // New; false when its question was not answered Yes and nothing changed.
    bool NewFile();
    void ShowError(const QString& text);

    // The editor's text as the bytes the component holds, and replacing it.
    QByteArray EditorBytes() const;
    void SetEditorBytes(const QByteArray& bytes);
    // The same bytes where the component keeps them: valid until the text next changes.
    std::string_view EditorView() const;
    // The change bar: the lines changed since the last save turn to saved lines.
    void MarkChangesSaved();
    void ClearChangeBar();

    // The find step with the given texts; a failure shows "Text was not found!" when asked.
    bool FindStep(const QString& search, bool matchCase, bool reportNotFound);
    // Replaces the selection, leaving the next search right after the inserted text.
    bool ReplaceSelection(const QString& replacement);
    // Replace All after its first step: every match from the search position on, in one
    // pass; the number replaced.
    int ReplaceRest(const QString& search, const QString& replacement, bool matchCase);

    TEditorLinks links_;
    Project noProject_;
    QString currentFile_;
    TFindState find_;
    std::unique_ptr<TTextEditorInserts> inserts_;
    TInsertActions* insertActions_ = nullptr;
    std::array<QAction*, EditorActionCount> actions_{};
    TBoilerPlatePanel* platePanel_ = nullptr;
    int highlighter_ = -1;
    bool loading_ = false;  // the text is being replaced: no change bar marks
    bool closed_ = false;

    QsciScintilla* synEdit_ = nullptr;
    THeaderBar* hdrEditor_ = nullptr;
    QWidget* pnlBoiler_ = nullptr;
    QSplitterHandle* spltBoiler_ = nullptr;
    QToolBar* tbBoiler_ = nullptr;
    QListWidget* lbBoiler_ = nullptr;
    THeaderBar* hdrBoiler_ = nullptr;
    QToolBar* ToolBar1_ = nullptr;
    QToolButton* btnOpen_ = nullptr;
    QMenu* popMRU_ = nullptr;
    QMenu* popEdit_ = nullptr;
    QMenu* mnuRecent_ = nullptr;
    QMenu* mnuProject_ = nullptr;
    QMenu* mnuCust_ = nullptr;
    QMenu* mnuBoilerPlate_ = nullptr;
    QTimer* tmrUpdate_ = nullptr;
    TfrmFind* dlgFind_ = nullptr;
    TfrmReplace* dlgReplace_ = nullptr;
    TPreviewPane* pnlPreview_ = nullptr;
    TTagAssist* tagAssist_ = nullptr;
};

} // namespace mivo
