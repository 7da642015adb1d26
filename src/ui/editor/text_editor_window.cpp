// The editor window's creation: actions, menus, tool bar, the plate panel and the editor with
// its gutter, and the periodic update of caption and status.
#include "ui/editor/text_editor_window.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include "ui/editor/qsci.h"

#include "base/text_helpers.h"
#include "ui/common/action_table.h"
#include "ui/common/tool_buttons.h"
#include "ui/common/window_place.h"
#include "ui/editor/boiler_plate_panel.h"
#include "ui/editor/bookmarks.h"
#include "ui/editor/editor_colours.h"
#include "ui/editor/editor_document.h"
#include "ui/editor/editor_icons.h"
#include "ui/editor/editor_search.h"
#include "ui/editor/header_bar.h"
#include "ui/editor/insert_actions.h"
#include "ui/editor/preview_pane.h"

namespace mivo {

namespace {

// Default size of the area below the menu bar and tool bar. The constructor adds the height hints
// of those two bars to ClientHeight before it restores the window's place.
constexpr int ClientWidth = 1136;
constexpr int ClientHeight = 800;
// Milliseconds between two runs of tmrUpdateTimer, so caption, status and command states lag a
// change by about this long at most while the event loop is running.
constexpr int UpdateInterval = 150;
constexpr int BoilerPanelWidth = 225;
constexpr int SplitterWidth = 5;
constexpr int RightMargin = 120;
// Works out to 9.75 points. EditorFont passes it to setPointSizeF because an integer point size
// would lose the fraction.
constexpr double FontPoints = 13 * 72.0 / 96;  // 13 pixels high at the standard 96 dpi

// Gutter margins and the markers they show.
constexpr int BookmarkMargin = 0;
// The margin numbers run from 0 to 3 and have to stay below the count that CreateEditor passes to
// setMargins.
constexpr int LineNumberMargin = 1;
constexpr int ChangeMargin = 2;
constexpr int FoldMargin = 3;

// Ends in a space because SetCaption appends the file name directly to it.
constexpr char Caption[] = "mivoTextGen :: Text Editor :: ";

using TRow = TActionRow<TEditorAction, TfrmTextEditor>;

// The entry of an action begins with its id and its name, spelled once.
#define ACTION(id) TEditorAction::id, #id
// Serves both as the parent name in the top-level menu rows and as the menu bar's object name.
// CreateMenus registers the bar under it, so the rows and the root have to keep using the same
// text.
constexpr char MenuBar[] = "mnuTextEditor";

// The menus in the order they show. The insert actions fill Selection, Insert, Built-in Tags and
// Boiler Plate from their own table.
const TRow menuRows[] = {
    TRow::Menu(MenuBar, "mnuFile", "&File"),
    TRow::Menu("mnuFile", "mnuFileNew", "&New", "document-new", "new"),
    {ACTION(actFileNew), "mnuFileNew", "File", "&New", QKeySequence(Qt::CTRL | Qt::Key_N),
     &TfrmTextEditor::actFileNewExecute, "document-new", "new"},
    TRow::Place("-mnuFileNew", "actFileNewBoiler"),
    {ACTION(actFileNewWithTemplate), "-mnuFileNew", "File", "New with &Template",
     QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_N), &TfrmTextEditor::actFileNewWithTemplateExecute,
     "x-office-document-template", "new_template"},
    {ACTION(actFileOpen), "-mnuFile", "File", "&Open", QKeySequence(),
     &TfrmTextEditor::actFileOpenExecute, "document-open", "open"},
    TRow::Menu("-mnuFile", "mnuRecent", "&Recent Files", "document-open-recent", "recent"),
    TRow::Menu("mnuFile", "mnuProject", "&Project", "folder", "project"),
    {ACTION(actFileSave), "-mnuFile", "File", "&Save", QKeySequence(Qt::CTRL | Qt::Key_S),
     &TfrmTextEditor::actFileSaveExecute, "document-save", "save"},
    TRow::Menu("mnuFile", "mnuFileSaveAs", "Save &As...", "document-save-as", "save_as"),
    {ACTION(actFileSaveAs), "mnuFileSaveAs", "File", "Save &As...", QKeySequence(Qt::Key_F12),
     &TfrmTextEditor::actFileSaveAsExecute, "document-save-as", "save_as"},
    {ACTION(actFileSaveAsTemplate), "-mnuFileSaveAs", "File", "Save As Template",
     QKeySequence(Qt::ALT | Qt::Key_F12), &TfrmTextEditor::actFileSaveAsTemplateExecute,
     "document-save-as-template", "save_template"},
    {ACTION(actApplicationClose), "-mnuFile", "Application", "&Close Editor",
     QKeySequence(Qt::CTRL | Qt::Key_Q), &TfrmTextEditor::actApplicationCloseExecute,
     "window-close", "exit"},

    TRow::Menu(MenuBar, "mnuEdit", "&Edit"),
    {ACTION(actEditCut), "mnuEdit", "Edit", "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X),
     &TfrmTextEditor::actEditCutExecute, "edit-cut", "cut"},
    {ACTION(actEditCopy), "mnuEdit", "Edit", "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C),
     &TfrmTextEditor::actEditCopyExecute, "edit-copy", "copy"},
    {ACTION(actEditPaste), "mnuEdit", "Edit", "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V),
     &TfrmTextEditor::actEditPasteExecute, "edit-paste", "paste"},
    {ACTION(actEditUndo), "-mnuEdit", "Edit", "&Undo", QKeySequence(Qt::CTRL | Qt::Key_Z),
     &TfrmTextEditor::actEditUndoExecute, "edit-undo", "undo"},
    {ACTION(actEditRedo), "mnuEdit", "Edit", "&Redo", QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_Z),
     &TfrmTextEditor::actEditRedoExecute, "edit-redo", "redo"},

    TRow::Menu(MenuBar, "mnuSelection", "Se&lection"),
    TRow::Menu(MenuBar, "mnuInsert", "&Insert"),

    // Find and replace is a part of its own: the window connects these three to it.
    TRow::Menu(MenuBar, "mnuSearch", "&Search"),
    {ACTION(actSearchFind), "mnuSearch", "Search", "&Find", QKeySequence(Qt::CTRL | Qt::Key_F),
     nullptr, "edit-find", "find"},
    {ACTION(actFindFindAgain), "mnuSearch", "Search", "Find &Again", QKeySequence(Qt::Key_F3),
     nullptr, "go-down-search", "find_again"},
    {ACTION(actSearchFindAndReplace), "-mnuSearch", "Search", "Find and &Replace",
     QKeySequence(Qt::CTRL | Qt::Key_H), nullptr, "edit-find-replace", "replace"},

    TRow::Menu(MenuBar, "mnuHighlighters", "Hi&ghlighters"),
    {ACTION(actHighClear), "mnuHighlighters", "Highlighters", "Clear", QKeySequence(),
     &TfrmTextEditor::actHighClearExecute, "", ""},
    {ACTION(actHighBat), "-mnuHighlighters", "Highlighters", "BAT/CMD File", QKeySequence(),
     &TfrmTextEditor::actHighBatExecute, "", ""},
    {ACTION(actHighCSS), "mnuHighlighters", "Highlighters", "CSS", QKeySequence(),
     &TfrmTextEditor::actHighCSSExecute, "", ""},
    {ACTION(actHighHTML), "mnuHighlighters", "Highlighters", "HTML", QKeySequence(),
     &TfrmTextEditor::actHighHTMLExecute, "", ""},
    {ACTION(actHighINI), "mnuHighlighters", "Highlighters", "INI/CFG File", QKeySequence(),
     &TfrmTextEditor::actHighINIExecute, "", ""},
    {ACTION(actHighJScript), "mnuHighlighters", "Highlighters", "JScript", QKeySequence(),
     &TfrmTextEditor::actHighJScriptExecute, "", ""},
    {ACTION(actHighTeX), "mnuHighlighters", "Highlighters", "TeX File", QKeySequence(),
     &TfrmTextEditor::actHighTeXExecute, "", ""},

    TRow::Menu(MenuBar, "mnuTools", "T&ools"),
    {ACTION(actApplicationSettings), "mnuTools", "Application", "Settings",
     QKeySequence(Qt::Key_F11), &TfrmTextEditor::actApplicationSettingsExecute,
     "preferences-system", "settings"},
    {ACTION(actToolsProjectProperties), "-mnuTools", "Tools", "Project Properties",
     QKeySequence(Qt::CTRL | Qt::Key_F5), &TfrmTextEditor::actToolsProjectPropertiesExecute,
     "document-properties", "properties"},
    {ACTION(actToolsPreviewInBrowser), "mnuTools", "Tools", "Preview in &Browser", QKeySequence(),
     &TfrmTextEditor::actToolsPreviewInBrowserExecute, "internet-web-browser", "view_log"},
    TRow::Place("-mnuTools", "actViewPreview"),

    TRow::Menu(MenuBar, "mnuTags", "Built-in &Tags"),
    TRow::Menu(MenuBar, "mnuBoilerPlate", "&Boiler Plate"),

    TRow::Menu(MenuBar, "mnuHelp", "&Help"),
    {ACTION(actHelpContents), "mnuHelp", "Help", "&Contents", QKeySequence(Qt::Key_F1),
     &TfrmTextEditor::actHelpContentsExecute, "help-contents", "help"},
    {ACTION(actHelpAbout), "-mnuHelp", "Help", "&About", QKeySequence(Qt::CTRL | Qt::Key_F1),
     &TfrmTextEditor::actHelpAboutExecute, "help-about", "about"},

    TRow::Menu("", "popEdit", ""),
    TRow::Place("popEdit", "actEditCut"),
    TRow::Place("popEdit", "actEditCopy"),
    TRow::Place("popEdit", "actEditPaste"),
    TRow::Place("-popEdit", "actEditUndo"),
    TRow::Place("popEdit", "actEditRedo"),
    TRow::Place("-popEdit", "actSearchFind"),
    TRow::Place("popEdit", "actSearchFindAndReplace"),
    TRow::Place("-popEdit", "actFindFindAgain"),
    TRow::Menu("", "popMRU", ""),
};
#undef ACTION


// Courier New is not on Linux: the desktop's fixed-width face stands in for it, 13 pixels
// high and drawn without anti-aliasing. The editor component sizes its styles in points.
QFont EditorFont()
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    // Checks the installed families first, since Qt would otherwise silently substitute another
    // face, which need not be fixed-width.
    if (!QFontDatabase::families().contains(font.family()))
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Set after the fallback, so the desktop's fixed font gets this size too instead of keeping
    // the one from the system settings.
    font.setPointSizeF(FontPoints);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

} // namespace

// Builds the window in dependency order, restores its place, and then runs one update by hand
// before the timer starts. The parts are created as members first and only afterwards put into the
// splitter, which takes over as their parent widget.
TfrmTextEditor::TfrmTextEditor(TEditorLinks links, QWidget* parent)
    : QMainWindow(parent), links_(std::move(links))
{
    setObjectName(QStringLiteral("frmTextEditor"));
    setWindowTitle(QString::fromLatin1(Caption));

    // The order of these six calls matters. CreateEditor makes synEdit_ and document_, which the
    // actions, the plate panel and the preview pane use. The preview pane also dereferences
    // platePanel_. The menus place actions that the earlier steps have added, and the tool bar's
    // open button needs popMRU_ from CreateMenus.
    CreateEditor();
    CreateActions();
    CreateBoilerPanel();
    CreatePreviewPane();
    CreateMenus();
    CreateToolBar();

    auto* client = new QSplitter(Qt::Horizontal, this);
    client->setObjectName(QStringLiteral("pnlClient"));
    client->setHandleWidth(SplitterWidth);
    // Keeps a drag of the handle from shrinking the plate panel or the editor to nothing. Hiding
    // the panel is left to ShowBoilerPanel.
    client->setChildrenCollapsible(false);
    client->addWidget(pnlBoiler_);
    auto* Panel1 = new QWidget(client);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* panelLayout = new QVBoxLayout(Panel1);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(0);
    // The stretch of 1 gives all spare height to the editor, so the header bar below it keeps its
    // own height.
    panelLayout->addWidget(synEdit_, 1);
    panelLayout->addWidget(hdrEditor_);
    client->addWidget(Panel1);
    // Index 1 is the editor side. It takes the extra width when the window grows, while the plate
    // panel at index 0 keeps its width.
    client->setStretchFactor(1, 1);
    // A splitter's handle 1 lies between its widgets 0 and 1, so it can be fetched only after both
    // have been added. It is kept in a member so that ShowBoilerPanel can hide it together with
    // the panel.
    spltBoiler_ = client->handle(1);
    spltBoiler_->setObjectName(QStringLiteral("spltBoiler"));
    setCentralWidget(client);
    // The window starts without the plate panel. This needs pnlBoiler_ and spltBoiler_ to be set
    // already.
    ShowBoilerPanel(false);

    // Needs document_ and hdrEditor_, because it writes an initial count of 0 into the header's
    // problems section.
    CreateTagAssist();

    setWindowIcon(EditorIcon("accessories-text-editor", "editor"));
    // The size given here is for the whole window, so the heights of the menu bar and tool bar are
    // added to the 800 pixels meant for the contents. Both bars have to be filled by now for their
    // size hints to be right.
    RestoreWindowPlace(*this, links_.SettingsFile,
                       QSize(ClientWidth, ClientHeight + menuBar()->sizeHint().height() +
                                              ToolBar1_->sizeHint().height()));

    tmrUpdate_ = new QTimer(this);
    tmrUpdate_->setObjectName(QStringLiteral("tmrUpdate"));
    tmrUpdate_->setInterval(UpdateInterval);
    connect(tmrUpdate_, &QTimer::timeout, this, &TfrmTextEditor::tmrUpdateTimer);

    // Fills the menus that CreateMenus made, so it cannot run before that call.
    FormCreate();
    // Runs once directly so that the caption and the enabled states are right before the window is
    // shown, not only after the first interval.
    tmrUpdateTimer();
    tmrUpdate_->start();
}

// Defaulted here and not in the header, since this file includes editor_document.h and so knows
// the complete type that document_ has to destroy.
TfrmTextEditor::~TfrmTextEditor() = default;

// Shows the window as application-modal and returns only when it has closed. A local event loop
// does the waiting, and the Closed signal from closeEvent ends it.
void TfrmTextEditor::Exec()
{
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    // Connected before show, so a close that happens early cannot go unnoticed by the loop.
    connect(this, &TfrmTextEditor::Closed, &loop, &QEventLoop::quit);
    show();
    // Calling quit on a loop that is not yet running has no effect. If the window closed during
    // show, entering the loop would wait for a signal that has already been sent, so closed_ is
    // checked first.
    if (!closed_)
        loop.exec();
}

// Makes the window's own actions from menuRows, then the helpers that bring further actions. The
// menus are not built here; CreateMenus later looks the actions up by id.
void TfrmTextEditor::CreateActions()
{
    for (const TRow& row : menuRows) {
        // The table also holds menu rows and place rows. These carry no action of their own and
        // are handled by the menu builder.
        if (row.kind != TRowKind::Action)
            continue;
        QAction* action = NewAction(row, this, this, EditorIcon);
        // The id is used directly as the index, which is how Action finds the object again. Two
        // rows with the same id would leave only the later action reachable.
        actions_[std::size_t(row.id)] = action;
        // Attaches the action to the window itself, so its shortcut works without depending on a
        // menu or tool bar that shows it.
        addAction(action);
    }
    // Every id needs an action row in menuRows. In debug builds an id added to the enum without a
    // row stops here, before some later lookup returns null.
    Q_ASSERT(std::find(actions_.begin(), actions_.end(), nullptr) == actions_.end());

    auto* highlighters = new QActionGroup(this);
    // Exactly one highlighter stays checked: checking another one unchecks the previous, and
    // clicking the checked one leaves it checked.
    highlighters->setExclusive(true);
    for (const TEditorAction id : HighlighterActions) {
        QAction* action = Action(id);
        action->setCheckable(true);
        highlighters->addAction(action);
    }
    // Gives the exclusive group its starting choice. setChecked emits toggled but not triggered,
    // so slots connected to triggered do not run.
    Action(TEditorAction::actHighClear)->setChecked(true);

    // The three search rows in menuRows have a null handler, so their actions do nothing until
    // they are connected here. closeEvent uses search_ again to close its dialogs.
    search_ = new TEditorSearch(*document_, this);
    connect(Action(TEditorAction::actSearchFind), &QAction::triggered, search_,
            &TEditorSearch::actSearchFindExecute);
    connect(Action(TEditorAction::actSearchFindAndReplace), &QAction::triggered, search_,
            &TEditorSearch::actSearchFindAndReplaceExecute);
    connect(Action(TEditorAction::actFindFindAgain), &QAction::triggered, search_,
            &TEditorSearch::actFindFindAgainExecute);

    // The tags, directives, plate commands and selection transforms of the editor's menus.
    insertActions_ = new TInsertActions(*document_, links_.project, this);
    // Adds these to the window as well, so their shortcuts do not depend on a menu being visible.
    // The plate menu, for one, is hidden unless a plate file is open.
    addActions(insertActions_->Actions());

    // Alt+Shift and the digit folds every block from that depth on; 0 unfolds all. The fold
    // levels, like the bookmarks, are in no menu.
    for (int digit = 0; digit <= 9; ++digit) {
        // Qt's key codes for the digits are consecutive, so digit 3 gives Key_0 + 3, which is
        // Key_3.
        const auto key = static_cast<Qt::Key>(Qt::Key_0 + digit);
        QAction* fold = AddDigitAction(this, tr("Fold Level %1"), QStringLiteral("actFoldLevel%1"),
                                       digit, QKeySequence(Qt::ALT | Qt::SHIFT | key));
        // All ten actions share this one slot, and the digit is part of what AddDigitAction
        // receives for each action.
        connect(fold, &QAction::triggered, this, &TfrmTextEditor::actFoldLevelExecute);
    }
}

// Builds every menu from menuRows, lets the insert actions fill theirs, and keeps pointers to the
// menus whose contents or state change later.
void TfrmTextEditor::CreateMenus()
{
    menuBar()->setObjectName(QString::fromLatin1(MenuBar));
    TMenuBuilder menus(this);
    // The menu bar has to be registered before Build, because the top-level rows name it as their
    // parent.
    menus.AddRoot(QString::fromLatin1(MenuBar), menuBar());
    // The builder asks for an action by its row through this lambda, so the menus show the objects
    // made in CreateActions and not copies. Enabling or checking one is therefore seen in every
    // place that shows it.
    menus.Build(menuRows, [this](const TRow& row) { return Action(row.id); },
                EditorIcon);
    // Runs after Build, which creates these four menus. The custom tags menu is fetched from
    // insertActions_ only after this call.
    insertActions_->FillMenus(menus.Menu(QStringLiteral("mnuTags")),
                              menus.Menu(QStringLiteral("mnuInsert")),
                              menus.Menu(QStringLiteral("mnuBoilerPlate")),
                              menus.Menu(QStringLiteral("mnuSelection")));

    // The braced list also assigns the two members, so the loop sets up both menus while their
    // pointers are being stored.
    for (QMenu* files : {mnuRecent_ = menus.Menu(QStringLiteral("mnuRecent")),
                         mnuProject_ = menus.Menu(QStringLiteral("mnuProject"))}) {
        // A QMenu does not show the tool tips of its entries unless told to.
        files->setToolTipsVisible(true);
        // Both start disabled, as they have no entries at this point.
        files->setEnabled(false);
    }
    // Connecting the menu's own signal, which passes the chosen action, covers entries added later
    // without a connection for each of them.
    connect(mnuRecent_, &QMenu::triggered, this, &TfrmTextEditor::mnuMRUItemClick);
    connect(mnuProject_, &QMenu::triggered, this, &TfrmTextEditor::mnuProjectItemClick);
    mnuCust_ = insertActions_->CustomTagsMenu();
    connect(mnuCust_, &QMenu::triggered, this, &TfrmTextEditor::mnuCustItemClick);
    mnuBoilerPlate_ = menus.Menu(QStringLiteral("mnuBoilerPlate"));
    // Hiding the menu's action removes its title from the menu bar. tmrUpdateTimer shows and
    // enables the menu while the open file is a plate file.
    mnuBoilerPlate_->menuAction()->setVisible(false);
    mnuBoilerPlate_->setEnabled(false);

    popEdit_ = menus.Menu(QStringLiteral("popEdit"));
    popMRU_ = menus.Menu(QStringLiteral("popMRU"));
    popMRU_->setToolTipsVisible(true);
    // Runs each time just before the popup opens, so it can be brought up to date at that moment.
    connect(popMRU_, &QMenu::aboutToShow, this, &TfrmTextEditor::popMRUPopup);
    // Same slot as for the File menu's recent list, so an entry acts alike in both places.
    connect(popMRU_, &QMenu::triggered, this, &TfrmTextEditor::mnuMRUItemClick);
}

// Reuses the actions from the menus, so the buttons follow their enabled state. popMRU_ has to
// exist already, as it is handed to the open button.
void TfrmTextEditor::CreateToolBar()
{
    ToolBar1_ = AddWindowToolBar(this, tr("Editor"), QStringLiteral("ToolBar1"));
    ToolBar1_->addAction(Action(TEditorAction::actFileNew));
    ToolBar1_->addSeparator();
    AddOpenButton(ToolBar1_, Action(TEditorAction::actFileOpen), popMRU_);
    ToolBar1_->addSeparator();
    ToolBar1_->addAction(Action(TEditorAction::actFileSave));
    ToolBar1_->addAction(Action(TEditorAction::actFileSaveAs));
    ToolBar1_->addSeparator();
    ToolBar1_->addAction(Action(TEditorAction::actEditCut));
    ToolBar1_->addAction(Action(TEditorAction::actEditCopy));
    ToolBar1_->addAction(Action(TEditorAction::actEditPaste));
    ToolBar1_->addSeparator();
    ToolBar1_->addAction(Action(TEditorAction::actSearchFind));
    ToolBar1_->addAction(Action(TEditorAction::actSearchFindAndReplace));
    ToolBar1_->addAction(Action(TEditorAction::actFindFindAgain));
    ToolBar1_->addSeparator();
    ToolBar1_->addAction(Action(TEditorAction::actHelpContents));
    ToolBar1_->addAction(Action(TEditorAction::actHelpAbout));
}

// Sets up the editor component, its gutter, the document object and the header bar below the text.
// It runs first in the constructor because nearly every other part works on synEdit_ or document_.
void TfrmTextEditor::CreateEditor()
{
    synEdit_ = new QsciScintilla(this);
    synEdit_->setObjectName(QStringLiteral("synEdit"));
    synEdit_->setUtf8(true);
    synEdit_->setFrameShape(QFrame::NoFrame);
    synEdit_->setEolMode(QsciScintilla::EolUnix);  // new text starts with LF
    const QFont font = EditorFont();
    synEdit_->setFont(font);
    // The margins have a font of their own. It is set before the line number margin is sized,
    // since that width is measured from text in the margin font.
    synEdit_->setMarginsFont(font);

    // Margins 0 to 3, matching BookmarkMargin to FoldMargin.
    synEdit_->setMargins(4);
    new TBookmarks(synEdit_, BookmarkMargin, this);

    synEdit_->setMarginType(LineNumberMargin, QsciScintilla::NumberMargin);
    // A mask of 0 lets no marker show in this margin, so bookmarks and change marks stay out of
    // the line numbers.
    synEdit_->setMarginMarkerMask(LineNumberMargin, 0);
    // Called directly for the first width, because linesChanged is connected only further down.
    synEditLinesChanged();

    document_ = std::make_unique<TEditorDocument>(synEdit_, ChangeMargin);

    synEdit_->setFolding(QsciScintilla::BoxedTreeFoldStyle, FoldMargin);
    KeepEditorColours(synEdit_);

    // Scroll bars as needed: the horizontal one follows the longest line shown so far.
    synEdit_->SendScintilla(QsciScintillaBase::SCI_SETSCROLLWIDTH, 1L);
    // Tracking only widens the scroll width and does not shrink it. That is why it starts from 1
    // pixel: Scintilla's larger default width would offer a scroll bar even for short lines.
    synEdit_->SendScintilla(QsciScintillaBase::SCI_SETSCROLLWIDTHTRACKING, 1L);
    synEdit_->setEdgeMode(QsciScintilla::EdgeLine);
    synEdit_->setEdgeColumn(RightMargin);
    // Sloppy matching also considers a brace just after the caret, not only the one before it.
    synEdit_->setBraceMatching(QsciScintilla::SloppyBraceMatch);
    synEdit_->SendScintilla(QsciScintillaBase::SCI_STYLESETBOLD, QsciScintillaBase::STYLE_BRACELIGHT,
                            1L);
    // Turns off the component's built-in menu and sends a signal instead, which popEditPopup
    // answers.
    synEdit_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(synEdit_, &QWidget::customContextMenuRequested, this, &TfrmTextEditor::popEditPopup);
    connect(synEdit_, &QsciScintilla::cursorPositionChanged, this, &TfrmTextEditor::synEditClick);
    connect(synEdit_, &QsciScintilla::linesChanged, this, &TfrmTextEditor::synEditLinesChanged);

    // The order of the sections is fixed by their writers: synEditClick fills 0 and 1 with column
    // and row, tmrUpdateTimer fills 2 with the modified mark, and synEditProblemsChanged fills 3.
    hdrEditor_ = new THeaderBar(QStringLiteral("hdrEditor"),
                                {{150, Qt::AlignLeft}, {150, Qt::AlignLeft}, {75, Qt::AlignHCenter},
                                 {150, Qt::AlignLeft}},
                                this);
}

// Makes the plate panel's widgets from top to bottom: buttons, list and header. The object that
// works them comes last, since it takes the finished list and tool bar.
void TfrmTextEditor::CreateBoilerPanel()
{
    pnlBoiler_ = new QWidget(this);
    pnlBoiler_->setObjectName(QStringLiteral("pnlBoiler"));
    // The same value is the width at which ShowBoilerPanel opens the panel, so the user can drag
    // it wider but not narrower.
    pnlBoiler_->setMinimumWidth(BoilerPanelWidth);
    auto* layout = new QVBoxLayout(pnlBoiler_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The plate panel connects the buttons.
    auto* tbBoiler = new QToolBar(pnlBoiler_);
    tbBoiler->setObjectName(QStringLiteral("tbBoiler"));
    tbBoiler->setIconSize(QSize(22, 22));
    const struct {
        const char* name;
        const char* hint;
        const char* themeIcon;
        const char* bundledIcon;
    } buttons[] = {{"btnAddBoiler", "Add plate", "list-add", "plate_add"},
                   {"btnDeleteBoiler", "Delete plate", "list-remove", "plate_delete"},
                   {"btnSaveBoiler", "Store plate", "document-save", "save"}};
    for (const auto& button : buttons) {
        if (!tbBoiler->actions().isEmpty())
            tbBoiler->addSeparator();
        QAction* action = tbBoiler->addAction(EditorIcon(button.themeIcon, button.bundledIcon),
                                               tr(button.hint));
        // The action and its button get different names: for the first entry the action is
        // actbtnAddBoiler and the button is btnAddBoiler.
        action->setObjectName(QStringLiteral("act") + QString::fromLatin1(button.name));
        tbBoiler->widgetForAction(action)->setObjectName(QString::fromLatin1(button.name));
    }
    layout->addWidget(tbBoiler);

    auto* lbBoiler = new QListWidget(pnlBoiler_);
    lbBoiler->setObjectName(QStringLiteral("lbBoiler"));
    // The list keeps the order in which its items are added.
    lbBoiler->setSortingEnabled(false);
    layout->addWidget(lbBoiler, 1);

    hdrBoiler_ = new THeaderBar(QStringLiteral("hdrBoiler"), {{200, Qt::AlignHCenter}}, pnlBoiler_);
    layout->addWidget(hdrBoiler_);

    platePanel_ = new TBoilerPlatePanel(lbBoiler, tbBoiler, *document_, *this, this);
    addAction(platePanel_->NewBoilerAction());
}

int TfrmTextEditor::CurrentPlate() const
{
    return platePanel_->CurrentPlate();
}

// An empty result stands for text without a file, which tmrUpdateTimer shows as Untitled.
QString TfrmTextEditor::CurrentFile() const
{
    return document_->FileName();
}

// The preview pane, hidden until its action (under Tools) shows it. The dock's own toggle is the
// action, so it stays checked exactly while the pane is shown, however the pane was closed.
void TfrmTextEditor::CreatePreviewPane()
{
    // Dereferences document_ and platePanel_, so both CreateEditor and CreateBoilerPanel have to
    // run before this.
    pnlPreview_ = new TPreviewPane(this, *document_, *platePanel_, links_.project);
    addDockWidget(Qt::RightDockWidgetArea, pnlPreview_);
    pnlPreview_->hide();
    QAction* actViewPreview = pnlPreview_->toggleViewAction();
    // This is the name that the Tools row in menuRows places, so the two have to match, and it has
    // to be set before CreateMenus runs.
    actViewPreview->setObjectName(QStringLiteral("actViewPreview"));
    actViewPreview->setText(tr("&Preview"));
    actViewPreview->setShortcut(QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_P));
    actViewPreview->setShortcutContext(Qt::WindowShortcut);
    addAction(actViewPreview);
}

void TfrmTextEditor::FormCreate()
{
    BuildCustomTagsMenu();
    BuildRecentMenu();
    if (!CurrentProject().FileName.empty())
        BuildProjectMenu();
}

// Gives callers a valid reference even when no project is linked, by falling back to noProject_.
// They test for an empty FileName instead of a null pointer.
const Project& TfrmTextEditor::CurrentProject() const
{
    return links_.project ? *links_.project : noProject_;
}

bool TfrmTextEditor::BoilerMode() const
{
    return document_->IsPlateFile();
}

void TfrmTextEditor::ShowBoilerPanel(bool visible)
{
    pnlBoiler_->setVisible(visible);
    spltBoiler_->setVisible(visible);
    if (visible) {
        // The splitter sits at the panel's right edge.
        auto* client = static_cast<QSplitter*>(centralWidget());
        // With a client 1136 pixels wide the sizes are 225 and 911. The max keeps the editor's
        // share at 1 or more when the splitter is narrower than the panel, for instance before it
        // has been laid out.
        const int total = client->width();
        client->setSizes({BoilerPanelWidth, std::max(total - BoilerPanelWidth, 1)});
    }
}

void TfrmTextEditor::SetCaption(const QString& fileName)
{
    setWindowTitle(QString::fromLatin1(Caption) + fileName);
}

// Polls the state of the document and the main window instead of relying on change signals, so it
// has to stay cheap and harmless to repeat.
void TfrmTextEditor::tmrUpdateTimer()
{
    const bool modified = synEdit_->isModified();
    const QString marker = modified ? QStringLiteral(" - *") : QString();
    if (!CurrentFile().isEmpty()) {
        // Only the last part of the path is shown: a modified /work/page.html gives "page.html -
        // *" after the fixed caption.
        SetCaption(QFileInfo(CurrentFile()).fileName() + marker);
        const bool boiler = BoilerMode();
        mnuBoilerPlate_->menuAction()->setVisible(boiler);
        mnuBoilerPlate_->setEnabled(boiler);
        if (boiler)
            hdrBoiler_->SetSection(0, platePanel_->HeaderText());
    } else {
        SetCaption(QStringLiteral("Untitled") + marker);
    }

    // The main window's commands work only while it offers them.
    auto mirror = [this](TEditorAction id, const QAction* link, bool allowed) {
        // The link is tested before it is used, so a command that the main window did not supply
        // is simply disabled.
        Action(id)->setEnabled(allowed && link && link->isEnabled());
    };
    // Needs an open project as well as the main window's consent; the other three commands pass
    // true and depend on the link alone.
    mirror(TEditorAction::actToolsProjectProperties, links_.actFileProperties,
           !CurrentProject().FileName.empty());
    mirror(TEditorAction::actApplicationSettings, links_.actApplicationSettings, true);
    mirror(TEditorAction::actHelpContents, links_.actHelpContents, true);
    mirror(TEditorAction::actHelpAbout, links_.actHelpAbout, true);
    // There is no main window action to mirror here, so the state depends on previewInBrowser
    // being set and on a project with a file name.
    Action(TEditorAction::actToolsPreviewInBrowser)
        ->setEnabled(links_.previewInBrowser && !CurrentProject().FileName.empty());

    synEditClick();
    // An empty text clears the section once the document is no longer modified.
    hdrEditor_->SetSection(2, modified ? QStringLiteral("MODIFIED") : QString());
}

// Shows the caret position, counted from 1. It runs on every caret move and also from
// tmrUpdateTimer.
void TfrmTextEditor::synEditClick()
{
    int line = 0;
    int index = 0;
    synEdit_->getCursorPosition(&line, &index);
    // The index from getCursorPosition counts characters and is not used. SCI_GETCOLUMN expands
    // tabs: with tabs eight wide, a caret after one leading tab is at column 8 and is shown as 9.
    const long position = synEdit_->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    const long column = synEdit_->SendScintilla(QsciScintillaBase::SCI_GETCOLUMN, position);
    hdrEditor_->SetSection(0, QStringLiteral("COL: ") +
                                  QString::fromStdString(FormatCount(column + 1)));
    hdrEditor_->SetSection(1, QStringLiteral("ROW: ") +
                                  QString::fromStdString(FormatCount(line + 1)));
}

void TfrmTextEditor::synEditLinesChanged()
{
    // Line numbers from 1, at least two digits wide.
    const int digits = std::max(2, static_cast<int>(QString::number(synEdit_->lines()).size()));
    // The width is that of a sample text with one extra digit as padding. For 7 lines it is "999",
    // from the minimum of two digits, and for 1234 lines "99999".
    synEdit_->setMarginWidth(LineNumberMargin, QString(digits + 1, QLatin1Char('9')));
}

void TfrmTextEditor::popEditPopup(const QPoint& position)
{
    // The signal gives the position within the editor widget, while popup expects screen
    // coordinates.
    popEdit_->popup(synEdit_->mapToGlobal(position));
}

// Closes only if FormCloseQuery agrees, then saves the window's place and stops what still runs
// for it. Announcing the close comes last, because it lets Exec return to its caller.
void TfrmTextEditor::closeEvent(QCloseEvent* event)
{
    if (!FormCloseQuery()) {
        // Refusing the event keeps the window open, with the timer and the search dialogs
        // untouched.
        event->ignore();
        return;
    }
    event->accept();
    SaveWindowPlace(*this, links_.SettingsFile);
    tmrUpdate_->stop();
    search_->CloseDialogs();
    // Set before the signal, so Exec sees the close even if its loop has not started yet.
    closed_ = true;
    Q_EMIT Closed();
}

} // namespace mivo
