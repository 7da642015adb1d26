// The main window's creation: its settings and folders, its actions, menus, tool bar, rows,
// log area and run bar. The handlers live in main_window_actions.cpp, the project's window
// side in main_window_view.cpp and the run's host in main_window_run.cpp.
#include "ui/main/main_window.h"

#include <QAction>
#include <QComboBox>
#include <QCompleter>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

#include "project/session.h"
#include "ui/common/action_table.h"
#include "ui/common/tool_buttons.h"
#include "ui/common/window_place.h"
#include "ui/common/app_icons.h"
#include "ui/common/colour_contrast.h"
#include "ui/common/readable_colour.h"
#include "ui/main/log_model.h"
#include "ui/main/log_problems.h"

namespace mivo {

namespace {

// Builds the main window from one constant table and then starts the session in it. Each row of
// menuRows describes a menu, an action or a further place for an action; CreateActions turns the
// action rows into QActions kept by id, and the menus, tool bar and buttons all share those
// objects. The same rows carry the rules by which EnableActionsForRun and EnableActionsForProject
// switch actions. The constructor fixes the order: actions, menus, tool bar, central layout with
// its rows, log area and run bar, and then the session, which writes into these controls.
// TLogModel objects connect the logs held in state_ to the list views, so the destructor removes
// them before state_ goes.
constexpr int WindowWidth = 897;
constexpr int WindowHeight = 693;
constexpr int CaptionWidth = 152;
constexpr int RunButtonWidth = 120;
constexpr int UpdateInterval = 150;

// The run's progress bar: a single border, navy on the text field's paper (or the nearest
// colour that stands out from a dark one).
QString RunBarStyle(const QPalette& palette)
{
    // The colours are written into the sheet as text when this is called, so the result fits only
    // the palette passed in and must be made anew for another one.
    const QColor paper = palette.color(QPalette::Base);
    return QStringLiteral("QProgressBar { border: 1px solid %1; background: %2; }"
                          "QProgressBar::chunk { background: %3; }")
        .arg(palette.color(QPalette::Mid).name(), paper.name(),
             ReadableOn(QColor(0, 0, 128), paper, GraphicContrast).name());
}

// What the periodic update does with an action.
enum class TOnUpdate {
    // EnableActionsForProject skips such a row, so its state is the one it was created with or the
    // one EnableActionsForRun last gave it.
    Untouched,
    Enabled,        // always on
    Titled,         // on when the project has a file name
    TitledChanged,  // on when the project has a file name and unsaved changes
};

// What the run and the periodic update do with an action.
struct TRunRule {
    // Off while a run goes on (SetRunning); actExeStop is the one action on only then.
    bool offWhileRunning;
    // Both rules write the same enabled flag and the last writer wins. With a titled project,
    // applying this rule in the middle of a run would switch actExeGo, which the run had turned
    // off, back on.
    TOnUpdate onUpdate;
};

// The actions and menus, in the order the menus show them.
using TRow = TActionRow<TMainAction, TfrmMain, TRunRule>;

// The entry of an action begins with its id and its name, spelled once.
#define ACTION(id) TMainAction::id, #id
// The value lands in offWhileRunning, which is why Off is true and On is false. On means only that
// a run does not switch the action off; it does not switch it on.
constexpr bool Off = true;  // off while a run goes on
constexpr bool On = false;
constexpr char MenuBar[] = "mnuMain";

// Every TMainAction needs exactly one action row here. A missing row leaves a null pointer in
// actions_, and a second row for the same id would replace the first action there. To show an
// action in another menu, add a Place row with its name, as popLog does with actLogClear, so that
// both menus share one QAction and its state.
const TRow menuRows[] = {
    TRow::Menu(MenuBar, "mnuFile", "&File"),
    TRow::Menu("mnuFile", "mnuFileNew", "&New", "document-new", "new"),
    {ACTION(actFileNewBlank), "mnuFileNew", "File", "&New", QKeySequence(Qt::CTRL | Qt::Key_N),
     &TfrmMain::actFileNewBlankExecute, "document-new", "new", {Off, TOnUpdate::Untouched}},
    {ACTION(actFileNewWithTemplate), "-mnuFileNew", "File", "New with &Template",
     QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_N), &TfrmMain::actFileNewWithTemplateExecute,
     "x-office-document-template", "new_template", {Off, TOnUpdate::Untouched}},
    {ACTION(actFileOpen), "-mnuFile", "File", "&Open", QKeySequence(Qt::CTRL | Qt::Key_O),
     &TfrmMain::actFileOpenExecute, "document-open", "open", {Off, TOnUpdate::Untouched}},
    TRow::Menu("-mnuFile", "mnuRecent", "&Recent Projects", "document-open-recent", "recent"),
    {ACTION(actFileSave), "-mnuFile", "File", "&Save", QKeySequence(Qt::CTRL | Qt::Key_S),
     &TfrmMain::actFileSaveExecute, "document-save", "save", {Off, TOnUpdate::TitledChanged}},
    TRow::Menu("mnuFile", "mnuFileSaveAs", "Save &As...", "document-save-as", "save_as"),
    {ACTION(actFileSaveAs), "mnuFileSaveAs", "File", "Save &As...", QKeySequence(Qt::Key_F12),
     &TfrmMain::actFileSaveAsExecute, "document-save-as", "save_as", {Off, TOnUpdate::Untouched}},
    {ACTION(actFileSaveAsTemplate), "-mnuFileSaveAs", "File", "Save As T&emplate",
     QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F12), &TfrmMain::actFileSaveAsTemplateExecute,
     "document-save-as-template", "save_template", {Off, TOnUpdate::Titled}},
    {ACTION(actFileExport), "-mnuFile", "File", "E&xport", QKeySequence(Qt::CTRL | Qt::Key_F12),
     &TfrmMain::actFileExportExecute, "text-html", "export", {Off, TOnUpdate::Titled}},
    {ACTION(actFileProperties), "-mnuFile", "File", "Properties", QKeySequence(Qt::Key_F10),
     &TfrmMain::actFilePropertiesExecute, "document-properties", "properties",
     {Off, TOnUpdate::Titled}},
    {ACTION(actApplicationExit), "-mnuFile", "Application", "E&xit",
     QKeySequence(Qt::ALT | Qt::Key_F4), &TfrmMain::actApplicationExitExecute, "application-exit",
     "exit", {Off, TOnUpdate::Untouched}},

    TRow::Menu(MenuBar, "mnuExecution", "&Execution"),
    {ACTION(actExeGo), "mnuExecution", "Execution", "&Go", QKeySequence(Qt::Key_F9),
     &TfrmMain::actExeGoExecute, "media-playback-start", "go", {Off, TOnUpdate::Titled}},
    {ACTION(actExePreviewRun), "mnuExecution", "Execution", "&Preview Run",
     QKeySequence(Qt::SHIFT | Qt::Key_F9), &TfrmMain::actExePreviewRunExecute,
     "document-print-preview", "view_log", {Off, TOnUpdate::Titled}},
    {ACTION(actExeWatch), "mnuExecution", "Execution", "&Watch", QKeySequence(),
     &TfrmMain::actExeWatchExecute, "view-refresh", "recent", {On, TOnUpdate::Titled}},
    {ACTION(actExePreviewInBrowser), "mnuExecution", "Execution", "Preview in &Browser",
     QKeySequence(), &TfrmMain::actExePreviewInBrowserExecute, "internet-web-browser", "view_log",
     {On, TOnUpdate::Titled}},
    {ACTION(actExeStop), "-mnuExecution", "Execution", "&Stop",
     QKeySequence(Qt::CTRL | Qt::Key_Escape), &TfrmMain::actExeStopExecute, "media-playback-stop",
     "stop", {On, TOnUpdate::Untouched}},

    TRow::Menu(MenuBar, "mnuLog", "&Log"),
    {ACTION(actLogClear), "mnuLog", "Log", "&Clear", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C),
     &TfrmMain::btnClearLogClick, "edit-clear", "clear", {On, TOnUpdate::Untouched}},
    {ACTION(actLogSaveAs), "-mnuLog", "Log", "Save Log As...",
     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::ALT | Qt::Key_S), &TfrmMain::btnSaveLogClick,
     "document-save-as", "save_log", {On, TOnUpdate::Untouched}},

    TRow::Menu(MenuBar, "mnuTools", "&Tools"),
    {ACTION(actApplicationSettings), "mnuTools", "Application", "&Settings",
     QKeySequence(Qt::Key_F11), &TfrmMain::actApplicationSettingsExecute, "preferences-system",
     "settings", {Off, TOnUpdate::Untouched}},
    {ACTION(actToolsTextEditor), "-mnuTools", "Tools", "&Text Editor", QKeySequence(Qt::Key_F2),
     &TfrmMain::actToolsTextEditorExecute, "accessories-text-editor", "editor",
     {Off, TOnUpdate::Enabled}},
    {ACTION(actToolsViewLast), "-mnuTools", "Tools", "View Last Processing Log",
     QKeySequence(Qt::Key_F3), &TfrmMain::actToolsViewLastExecute, "document-open-recent",
     "view_last", {Off, TOnUpdate::Titled}},
    {ACTION(actToolsViewLog), "mnuTools", "Tools", "View Log", QKeySequence(Qt::Key_F4),
     &TfrmMain::actToolsViewLogExecute, "text-x-generic", "view_log", {Off, TOnUpdate::Titled}},
    {ACTION(actToolsViewDestination), "-mnuTools", "Tools", "View &Destination Folder",
     QKeySequence(Qt::Key_F5), &TfrmMain::actToolsViewDestinationExecute, "folder-open",
     "folder_destination", {On, TOnUpdate::Untouched}},
    {ACTION(actToolsViewSource), "mnuTools", "Tools", "View &Source Folder",
     QKeySequence(Qt::Key_F6), &TfrmMain::actToolsViewSourceExecute, "folder", "folder_source",
     {On, TOnUpdate::Untouched}},

    TRow::Menu(MenuBar, "mnuHelp", "&Help"),
    {ACTION(actHelpContents), "mnuHelp", "Help", "&Contents", QKeySequence(Qt::Key_F1),
     &TfrmMain::actHelpContentsExecute, "help-contents", "help", {Off, TOnUpdate::Untouched}},
    {ACTION(actHelpAbout), "-mnuHelp", "Help", "A&bout", QKeySequence(Qt::CTRL | Qt::Key_F1),
     &TfrmMain::actHelpAboutExecute, "help-about", "about", {Off, TOnUpdate::Untouched}},

    // In no menu: its shortcut and its tool button.
    {ACTION(actFileNew), "", "File", "&New", QKeySequence(), &TfrmMain::actFileNewExecute,
     "document-new", "new", {Off, TOnUpdate::Untouched}},

    TRow::Menu("", "popLog", ""),
    TRow::Place("popLog", "actLogClear"),
    TRow::Place("-popLog", "actLogSaveAs"),
    TRow::Place("-popLog", "actToolsViewLast"),
    TRow::Place("popLog", "actToolsViewLog"),
    TRow::Menu("", "popMRU", ""),
};
#undef ACTION

// Actions that answer to a second key, which is the one their menu shows. A key the X server
// keeps for itself never reaches the program (Ctrl+Alt+F12 switches to a text console), and
// Linux desktops quit with Ctrl+Q.
struct TSecondKey {
    TMainAction id;
    QKeySequence key;
};

const TSecondKey secondKeys[] = {
    {TMainAction::actFileSaveAsTemplate, QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F12)},
    {TMainAction::actApplicationExit, QKeySequence(Qt::CTRL | Qt::Key_Q)},
};

// These repeat the captions CreateRows passes to NewRow and serve for measuring only. A new or
// longer caption has to be entered in both places, or the column may be too narrow for it.
const char* const rowCaptions[] = {
    "Title : ", "Author : ", "Source Directory : ", "Destination Directory : ", "File Mask : ",
    "Copy Only File Mask : ", "Template File Output Ext : ", "Other Options : "};

// The caption column: 152 pixels, wider when the desktop's bold font needs more room for the
// longest caption.
int CaptionColumnWidth(const QFont& font)
{
    QFont bold = font;
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // The constant is the lower limit. If the widest caption measures 130 pixels, 142 is needed
    // and the column stays at 152; if it measures 160, the column becomes 172. Measuring the whole
    // list for each row gives all rows the same width, so their controls line up.
    int width = CaptionWidth;
    for (const char* caption : rowCaptions)
        width = std::max(width, metrics.horizontalAdvance(QString::fromLatin1(caption)) + 12);
    return width;
}

// One labelled row: a bold, right-aligned, framed caption and the control filling the rest.
QFrame* NewRow(QWidget* parent, const QString& caption, QWidget* control,
               QWidget* extra = nullptr)
{
    auto* row = new QFrame(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(2);
    auto* label = new QLabel(caption, row);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    // The width comes from the parent's font, not from the label's. All rows are made with the
    // same parent and therefore agree on the width.
    label->setFixedWidth(CaptionColumnWidth(parent->font()));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    label->setBuddy(control);
    layout->addWidget(label);
    // The layout makes the row the parent of the control, although the control was created under
    // the central widget. The stretch of 1 gives it the width that the caption and the extra
    // button leave over.
    layout->addWidget(control, 1);
    if (extra)
        layout->addWidget(extra);
    return row;
}

QLineEdit* NewEditBox(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

// The button inside an edit box.
QAction* AddEditButton(QLineEdit* edit, const QIcon& icon, const QString& hint)
{
    QAction* button = edit->addAction(icon, QLineEdit::TrailingPosition);
    // The name is derived from the box's own, so the box must be named first, as NewEditBox does:
    // txtTitle gives txtTitleButton.
    button->setObjectName(edit->objectName() + QStringLiteral("Button"));
    button->setToolTip(hint);
    return button;
}

} // namespace

TfrmMain::TfrmMain(std::vector<std::string> arguments, TShellServices* shell, QWidget* parent)
    : QMainWindow(parent), TRunHost(shell), arguments_(std::move(arguments)),
      desktop_(shell)
{
    setObjectName(QStringLiteral("frmMain"));
    // The view is set before StartSession runs, because the session shows its project through this
    // window. The state keeps this pointer until the destructor clears it.
    state_.SetView(this);

    // This comes first because the menus, the tool bar, the rows and the run bar fetch their
    // actions with Action(), which returns null until the table has been worked through.
    CreateActions();
    CreateMenus();
    // This follows CreateMenus because the Open button takes popMRU_, which is created there.
    CreateToolBar();

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("pnlMain"));
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The three calls below find their parent through centralWidget() and append to its layout, so
    // both must be in place by now. The order of the calls is the order from top to bottom in the
    // window.
    setCentralWidget(central);
    CreateRows();
    CreateLogArea();
    CreateRunBar();

    auto* sbar = new QStatusBar(this);
    sbar->setObjectName(QStringLiteral("sbar"));
    sbar->setSizeGripEnabled(true);
    sbarText_ = new QLabel(sbar);
    sbarText_->setObjectName(QStringLiteral("sbarText"));
    sbar->addWidget(sbarText_, 1);
    setStatusBar(sbar);

    setWindowIcon(AppIcon(QStringLiteral("mivotextgen"), QStringLiteral("mivotextgen")));

    tmrUpdate_ = new QTimer(this);
    tmrUpdate_->setObjectName(QStringLiteral("tmrUpdate"));
    tmrUpdate_->setInterval(UpdateInterval);
    connect(tmrUpdate_, &QTimer::timeout, this, &TfrmMain::tmrUpdateTimer);

    // The session's start ends with the reset, which shows the project in the controls.
    QStringList outputExtensions;
    for (const std::string& extension : StartSession(state_))
        outputExtensions << QString::fromStdString(extension);
    // This runs after the reset has filled the boxes. SetOutputExtensions replaces only the list,
    // so the extension the project has just put in the box stays.
    SetOutputExtensions(outputExtensions);
    // The settings file is known once the session has started.
    RestoreWindowPlace(*this, state_.SettingsFile, QSize(WindowWidth, WindowHeight));
    tmrUpdateTimer();  // the enabling rules hold from the start, not only after 150 ms
    tmrUpdate_->start();
}

TfrmMain::~TfrmMain()
{
    // The models listen to the logs of state_, which outlives them only until here.
    delete logModel_;
    // Waiting for Qt's clean-up of child objects would be too late: members such as state_ are
    // destroyed right after this body, the child widgets only later in the base class. The views
    // still exist here and let go of a model when it is destroyed.
    delete lastModel_;
    logModel_ = lastModel_ = nullptr;
    // state_ lives on until this body has ended, so it must not keep a pointer to a window that is
    // being taken apart.
    state_.SetView(nullptr);
}

void TfrmMain::CreateActions()
{
    for (const TRow& row : menuRows) {
        if (row.kind != TRowKind::Action)
            continue;
        QAction* action = NewAction(row, this, this, AppIcon);
        // The enumerator's value is the index: actFileNew is 2 and goes to slot 2, although its
        // row stands near the end of the table. The array's size is derived from
        // actExePreviewInBrowser, so a new enumerator has to go before that one, or
        // MainActionCount has to be changed with it.
        actions_[std::size_t(row.id)] = action;
        addAction(action);  // shortcuts work even for actions in no menu (actFileNew)
    }
    // This catches an enumerator without a row, but only in builds where Q_ASSERT is active.
    // Elsewhere the null pointer would first show when Action() is used.
    Q_ASSERT(std::find(actions_.begin(), actions_.end(), nullptr) == actions_.end());
    // Qt flips the tick of a checkable action before it emits triggered, so a handler of that
    // signal finds the new state in isChecked().
    Action(TMainAction::actExeWatch)->setCheckable(true);
    for (const TSecondKey& second : secondKeys) {
        QAction* action = Action(second.id);
        // Menus show the first shortcut of the list, so the second key goes in front and the
        // table's key stays as the other one. actApplicationExit ends up with Ctrl+Q, then Alt+F4.
        // This has to follow the loop above, which creates the action with its first key.
        action->setShortcuts({second.key, action->shortcut()});
    }
}

void TfrmMain::EnableAction(TMainAction id, bool enabled)
{
    Action(id)->setEnabled(enabled);
}

void TfrmMain::EnableActionsForRun(bool running)
{
    // With running false, this turns on every action marked Off, even one the project's rule would
    // keep off, such as actFileSave without unsaved changes. The next EnableActionsForProject
    // narrows them down again.
    for (const TRow& row : menuRows)
        if (row.kind == TRowKind::Action && row.extra.offWhileRunning)
            EnableAction(row.id, !running);
    // Stop is marked On in the table, so the loop passes it by and it gets the opposite value
    // here.
    Action(TMainAction::actExeStop)->setEnabled(running);
}

void TfrmMain::EnableActionsForProject(bool titled, bool changed)
{
    for (const TRow& row : menuRows) {
        if (row.kind != TRowKind::Action)
            continue;
        // For a titled project without changes, actExeGo goes on and actFileSave off; for an
        // untitled one both are off, while actToolsTextEditor is on either way. The switch has no
        // default, so a compiler can warn when a new TOnUpdate value is not handled.
        switch (row.extra.onUpdate) {
        case TOnUpdate::Untouched: break;
        case TOnUpdate::Enabled: EnableAction(row.id, true); break;
        case TOnUpdate::Titled: EnableAction(row.id, titled); break;
        // Changes in an untitled project do not enable Save, because there is no file name to save
        // to. Save As is marked Untouched and does not depend on the title.
        case TOnUpdate::TitledChanged: EnableAction(row.id, titled && changed); break;
        }
    }
}

void TfrmMain::CreateMenus()
{
    menuBar()->setObjectName(QString::fromLatin1(MenuBar));
    TMenuBuilder menus(this);
    // The rows name their parent menu by text, so the menu bar has to be known under its name
    // before Build reads the first row.
    menus.AddRoot(QString::fromLatin1(MenuBar), menuBar());
    // The lambda hands out the actions CreateActions has already made, so the menu entries are the
    // same objects the tool bar and the buttons use.
    menus.Build(menuRows, [this](const TRow& row) { return Action(row.id); }, AppIcon);

    mnuRecent_ = menus.Menu(QStringLiteral("mnuRecent"));
    mnuRecent_->setEnabled(false);  // until the first load or save fills it
    // One connection serves the whole menu, since triggered passes the chosen item. The items can
    // be replaced without connecting each of them again.
    connect(mnuRecent_, &QMenu::triggered, this, &TfrmMain::mnuRecentItemClick);
    popLog_ = menus.Menu(QStringLiteral("popLog"));
    popMRU_ = menus.Menu(QStringLiteral("popMRU"));
    // aboutToShow comes just before the menu appears, which lets popMRUPopup prepare it each time
    // it is opened.
    connect(popMRU_, &QMenu::aboutToShow, this, &TfrmMain::popMRUPopup);
    connect(popMRU_, &QMenu::triggered, this, &TfrmMain::mnuMRUItemClick);
}

void TfrmMain::CreateToolBar()
{
    tbMain_ = AddWindowToolBar(this, tr("Main"), QStringLiteral("tbMain"));
    // The tool bar holds the menus' own QActions, so enabling or disabling one shows in both
    // places with no further code.
    tbMain_->addAction(Action(TMainAction::actFileNewBlank));
    tbMain_->addSeparator();
    btnOpen_ = AddOpenButton(tbMain_, Action(TMainAction::actFileOpen), popMRU_);
    tbMain_->addAction(Action(TMainAction::actFileSave));
    tbMain_->addSeparator();
    tbMain_->addAction(Action(TMainAction::actFileSaveAs));
    tbMain_->addSeparator();
    tbMain_->addAction(Action(TMainAction::actFileProperties));
    tbMain_->addSeparator();
    tbMain_->addAction(Action(TMainAction::actToolsTextEditor));
    tbMain_->addSeparator();
    tbMain_->addAction(Action(TMainAction::actApplicationSettings));
    tbMain_->addSeparator();
    tbMain_->addAction(Action(TMainAction::actHelpContents));
    tbMain_->addAction(Action(TMainAction::actHelpAbout));
    tbMain_->addSeparator();
    tbMain_->addAction(Action(TMainAction::actApplicationExit));
}

void TfrmMain::CreateRows()
{
    QWidget* central = centralWidget();
    // The cast is unchecked and relies on the constructor having given the central widget a
    // QVBoxLayout. CreateLogArea and CreateRunBar rely on it too.
    auto* layout = static_cast<QVBoxLayout*>(central->layout());
    const QIcon fillIcon = AppIcon(QStringLiteral("edit-find-replace"), QStringLiteral("fill"));
    const QIcon maskIcon = AppIcon(QStringLiteral("view-filter"), QStringLiteral("mask"));
    const QIcon folderIcon = AppIcon(QStringLiteral("folder-open"), QStringLiteral("browse"));

    txtTitle_ = NewEditBox(central, "txtTitle");
    connect(AddEditButton(txtTitle_, fillIcon, tr("Use the project file's name")),
            &QAction::triggered, this, &TfrmMain::txtTitleButtonClick);
    // All six edit boxes report to this one slot. textChanged also fires when code sets the text,
    // not only when the user types, which is why ShowProject needs the showing_ flag while it
    // fills the boxes.
    connect(txtTitle_, &QLineEdit::textChanged, this, &TfrmMain::txtTitleChange);
    layout->addWidget(NewRow(central, tr("Title : "), txtTitle_));

    txtAuthor_ = NewEditBox(central, "txtAuthor");
    connect(AddEditButton(txtAuthor_, fillIcon, tr("Use the default author")),
            &QAction::triggered, this, &TfrmMain::txtAuthorButtonClick);
    connect(txtAuthor_, &QLineEdit::textChanged, this, &TfrmMain::txtTitleChange);
    layout->addWidget(NewRow(central, tr("Author : "), txtAuthor_));

    deSource_ = NewEditBox(central, "deSource");
    connect(AddEditButton(deSource_, folderIcon, tr("Select Source Directory Root")),
            &QAction::triggered, this, &TfrmMain::deSourceButtonClick);
    connect(deSource_, &QLineEdit::textChanged, this, &TfrmMain::txtTitleChange);
    auto* viewSource = new QToolButton(central);
    viewSource->setObjectName(QStringLiteral("btnViewSource"));
    // The button takes its icon, tool tip and enabled state from the action and triggers it when
    // clicked, so it needs no connection of its own.
    viewSource->setDefaultAction(Action(TMainAction::actToolsViewSource));
    viewSource->setAutoRaise(true);
    layout->addWidget(NewRow(central, tr("Source Directory : "), deSource_, viewSource));

    deDestination_ = NewEditBox(central, "deDestination");
    connect(AddEditButton(deDestination_, folderIcon, tr("Select Destination Directory Root")),
            &QAction::triggered, this, &TfrmMain::deDestinationButtonClick);
    connect(deDestination_, &QLineEdit::textChanged, this, &TfrmMain::txtTitleChange);
    auto* viewDestination = new QToolButton(central);
    viewDestination->setObjectName(QStringLiteral("btnViewDestination"));
    viewDestination->setDefaultAction(Action(TMainAction::actToolsViewDestination));
    viewDestination->setAutoRaise(true);
    layout->addWidget(
        NewRow(central, tr("Destination Directory : "), deDestination_, viewDestination));

    txtMask_ = NewEditBox(central, "txtMask");
    // The default is set before textChanged is connected, so building the window does not look
    // like an edit. The copy mask below is handled the same way.
    txtMask_->setText(QStringLiteral("*.txt;*.html;*.htm;*.lst"));
    connect(AddEditButton(txtMask_, maskIcon, tr("Click to use filter builder")),
            &QAction::triggered, this, &TfrmMain::txtMaskButtonClick);
    connect(txtMask_, &QLineEdit::textChanged, this, &TfrmMain::txtTitleChange);
    layout->addWidget(NewRow(central, tr("File Mask : "), txtMask_));

    txtCopyMask_ = NewEditBox(central, "txtCopyMask");
    txtCopyMask_->setText(QStringLiteral("*.jpg;*.bmp;*.jpeg"));
    connect(AddEditButton(txtCopyMask_, maskIcon, tr("Click to use filter builder")),
            &QAction::triggered, this, &TfrmMain::txtCopyMaskButtonClick);
    connect(txtCopyMask_, &QLineEdit::textChanged, this, &TfrmMain::txtTitleChange);
    layout->addWidget(NewRow(central, tr("Copy Only File Mask : "), txtCopyMask_));

    // Free text completed from the extensions used before; no change event: a new
    // extension does not make the project dirty.
    txtOutEXT_ = new QComboBox(central);
    txtOutEXT_->setObjectName(QStringLiteral("txtOutEXT"));
    // This must come before completer() is used: only an editable combo box has a completer,
    // otherwise the calls below would go through a null pointer.
    txtOutEXT_->setEditable(true);
    // Pressing Enter does not add the typed text to the list. The entries come from
    // SetOutputExtensions.
    txtOutEXT_->setInsertPolicy(QComboBox::NoInsert);
    txtOutEXT_->setCurrentText(QStringLiteral(".txt"));
    txtOutEXT_->completer()->setCompletionMode(QCompleter::PopupCompletion);
    txtOutEXT_->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    // This promises the completer a list already sorted without regard to case; it does not sort
    // anything. The extensions passed to SetOutputExtensions must come in that order, or the
    // completer can miss matches.
    txtOutEXT_->completer()->setModelSorting(QCompleter::CaseInsensitivelySortedModel);
    layout->addWidget(NewRow(central, tr("Template File Output Ext : "), txtOutEXT_));

    lbOptions_ = new QListWidget(central);
    lbOptions_->setObjectName(QStringLiteral("lbOptions"));
    for (const QString& text : {tr("Recursively Search Source Directory ? "),
                                tr("Maintain Directory Structure ? "),
                                tr("Overwrite Files in Destination Directory ? ")}) {
        // Giving the list as parent both appends the item and hands it over to the list, which
        // deletes it.
        auto* item = new QListWidgetItem(text, lbOptions_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Checked);
    }
    // The height fits exactly the three options, without scrolling: with rows of 18 pixels and a
    // frame of 1 it is 54 + 2 + 4 = 60. The 3 has to follow the number of items above, and the row
    // can be measured only once an item exists.
    lbOptions_->setFixedHeight(3 * lbOptions_->sizeHintForRow(0) + 2 * lbOptions_->frameWidth() + 4);
    layout->addWidget(NewRow(central, tr("Other Options : "), lbOptions_));
}

void TfrmMain::CreateLogArea()
{
    QWidget* central = centralWidget();
    auto* layout = static_cast<QVBoxLayout*>(central->layout());

    auto* area = new QFrame(central);
    area->setObjectName(QStringLiteral("pnlLog"));
    auto* areaLayout = new QVBoxLayout(area);
    areaLayout->setContentsMargins(2, 2, 2, 2);
    areaLayout->setSpacing(1);

    lblLogHint_ = new QLabel(tr("Log: Right Click For Menu"), area);
    lblLogHint_->setObjectName(QStringLiteral("lblLogHint"));
    KeepReadable(lblLogHint_, QPalette::WindowText, QColor(0, 0, 128), QPalette::Window);
    lblLogHint_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lblLogHint_, &QLabel::customContextMenuRequested, this, &TfrmMain::popLogPopup);
    auto* hintRow = new QHBoxLayout();
    // The stretch pushes whatever is added later to the right edge. The problems box joins this
    // row further down, because it needs lbLog_, which does not exist yet.
    hintRow->addWidget(lblLogHint_, 1);
    areaLayout->addLayout(hintRow);

    auto* lists = new QHBoxLayout();
    lists->setSpacing(0);
    lbLog_ = new QListView(area);
    lbLog_->setObjectName(QStringLiteral("lbLog"));
    lbLog_->setFrameShape(QFrame::NoFrame);
    // The view then takes one line's size for all of them instead of measuring each, which matters
    // for a long log. It requires that every line has the same height.
    lbLog_->setUniformItemSizes(true);
    lbLog_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lbLog_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lbLog_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The model reads the log inside state_ and is given no parent here, so the destructor deletes
    // it explicitly. The same holds for lastModel_.
    logModel_ = new TLogModel(state_.lbLog);
    lbLog_->setModel(logModel_);
    connect(logModel_, &TLogModel::LinesAppended, this, &TfrmMain::ScrollLogToEnd);
    connect(lbLog_, &QListView::customContextMenuRequested, this, &TfrmMain::popLogPopup);
    lists->addWidget(lbLog_, 1);
    hintRow->addWidget(new TLogProblemsBox(lbLog_, area));

    // The last run's log is data for the project file and the viewer; its list stays hidden.
    lbLast_ = new QListView(area);
    lbLast_->setObjectName(QStringLiteral("lbLast"));
    lbLast_->setFocusPolicy(Qt::NoFocus);
    lbLast_->setUniformItemSizes(true);
    lastModel_ = new TLogModel(state_.lbLast);
    lbLast_->setModel(lastModel_);
    lbLast_->hide();
    lists->addWidget(lbLast_);
    areaLayout->addLayout(lists, 1);

    // Of the widgets in the central layout, only the log area has a stretch, so it takes the extra
    // height when the window grows.
    layout->addWidget(area, 1);
}

void TfrmMain::CreateRunBar()
{
    QWidget* central = centralWidget();
    auto* layout = static_cast<QVBoxLayout*>(central->layout());

    auto* bar = new QFrame(central);
    bar->setObjectName(QStringLiteral("pnlRun"));
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(2, 2, 2, 2);
    barLayout->setSpacing(4);

    btnGo_ = new QToolButton(bar);
    btnGo_->setObjectName(QStringLiteral("btnGo"));
    btnGo_->setDefaultAction(Action(TMainAction::actExeGo));
    btnGo_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btnGo_->setFixedWidth(RunButtonWidth);
    barLayout->addWidget(btnGo_);

    pbar_ = new QProgressBar(bar);
    pbar_->setObjectName(QStringLiteral("pbar"));
    pbar_->setTextVisible(false);
    // A range of 0 to 1 at value 0 shows an empty bar. A range of 0 to 0 would make Qt show its
    // busy animation instead.
    pbar_->setRange(0, 1);
    pbar_->setValue(0);
    // A style sheet keeps the widget from the palette's changes: the window sets it again.
    FollowPalette(this, [this] { pbar_->setStyleSheet(RunBarStyle(palette())); });
    barLayout->addWidget(pbar_, 1);

    btnStop_ = new QToolButton(bar);
    btnStop_->setObjectName(QStringLiteral("btnStop"));
    btnStop_->setDefaultAction(Action(TMainAction::actExeStop));
    btnStop_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btnStop_->setFixedWidth(RunButtonWidth);
    barLayout->addWidget(btnStop_);
    layout->addWidget(bar);

    pbarBoil_ = new QProgressBar(central);
    pbarBoil_->setObjectName(QStringLiteral("pbarBoil"));
    pbarBoil_->setTextVisible(false);
    pbarBoil_->setFixedHeight(8);
    pbarBoil_->setRange(0, 1);
    pbarBoil_->setValue(0);
    // These colours are fixed and the background is transparent, so unlike pbar_ this bar does not
    // have to follow the palette.
    pbarBoil_->setStyleSheet(QStringLiteral(
        "QProgressBar { border: none; background: transparent; }"
        "QProgressBar::chunk { background: rgb(79, 97, 255); }"));
    // A hidden widget takes no room in the layout, so the run bar sits at the bottom until this
    // bar is shown.
    pbarBoil_->hide();
    layout->addWidget(pbarBoil_);
}

void TfrmMain::SetOutputExtensions(const QStringList& extensions)
{
    // The list changes, the text the user typed does not.
    const QString text = txtOutEXT_->currentText();
    // Clearing also empties the edit field, and filling an empty box selects its first entry. With
    // ".htm" typed and a new list of ".html" and ".txt", the field would show ".html" until the
    // saved text is put back.
    txtOutEXT_->clear();
    txtOutEXT_->addItems(extensions);
    txtOutEXT_->setCurrentText(text);
}

QStringList TfrmMain::OutputExtensionList() const
{
    // Only the entries of the list are returned, in their order. Text that was typed but is not in
    // the list is left out; for that, currentText() has to be read.
    QStringList list;
    for (int i = 0; i < txtOutEXT_->count(); ++i)
        list << txtOutEXT_->itemText(i);
    return list;
}

} // namespace mivo
