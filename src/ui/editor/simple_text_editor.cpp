/*
 * Builds a window around one plain-text box and lets the user load, save and edit its lines. One
 * set of actions feeds the menus and the tool bar, and their slots work on the text box directly.
 * The file name and line end are the state the file commands share: Open sets both, New resets
 * both, and Save As changes the name alone. EditText wraps the window in a modal call and copies
 * the lines in before it and out after it, so the caller's list changes on OK only.
 */
#include "ui/editor/simple_text_editor.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include "ui/common/app_icons.h"
#include "ui/common/ask_dialog.h"
#include "ui/common/dialog_placement.h"
#include "ui/common/dialog_seam.h"
#include "ui/common/memo_lines.h"
#include "ui/common/text_file.h"

namespace mivo {

namespace {

// Qt's form of "Text Documents (*.txt)|*.txt|Any File (*.*)|*.*".
const QString TextFilter = QStringLiteral("Text Documents (*.txt);;Any File (*)");
const QString BuiltInAbout = QStringLiteral("mivoTextGen Simple Text Editor");

} // namespace

// The build order matters. The text box comes first because FormCreate reads its wrap mode, and
// the actions come before the menus and the tool bar, which would otherwise be handed null
// pointers. The layout follows once the parts it places exist.
TfrmDLGTextEditor::TfrmDLGTextEditor(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmDLGTextEditor"));
    setWindowTitle(QStringLiteral("Text Editor"));
    resize(802, 635);

    memEdit_ = new QPlainTextEdit(this);
    memEdit_->setObjectName(QStringLiteral("memEdit"));
    memEdit_->setFrameShape(QFrame::NoFrame);
    memEdit_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The Tab key types a tab character here instead of moving on to the buttons.
    memEdit_->setTabChangesFocus(false);

    CreateActions();
    CreateMenus();
    CreateToolBar();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("ButtonPanel1"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
    // Enter types a line break in the text; it must not close the window.
    buttons->button(QDialogButtonBox::Ok)->setAutoDefault(false);
    buttons->button(QDialogButtonBox::Cancel)->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->setSpacing(0);
    // The menu bar is given to the layout as such, so it sits across the top and is not counted
    // among the stacked widgets.
    layout->setMenuBar(mnuTextEditor_);
    layout->addWidget(tbTextEditor_);
    // The stretch of 1 gives the text box the spare height when the window grows; the tool bar and
    // the buttons keep theirs.
    layout->addWidget(memEdit_, 1);
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(6, 6, 6, 0);
    bottom->addWidget(buttons);
    layout->addLayout(bottom);

    FormCreate();
    memEdit_->setFocus();
}

// Makes an action owned by the window and registers it there. An empty `bundledIcon` means that
// the theme is the sole source of the picture. The shortcut belongs to the action, so the menu
// entry and the tool button share it.
QAction* TfrmDLGTextEditor::NewAction(const char* name, const QString& caption,
                                      const QKeySequence& shortcut, const QString& themeIcon,
                                      const QString& bundledIcon)
{
    // Without a picture of our own the desktop theme's is used, and without one of those the
    // tool button shows the caption.
    const QIcon icon =
        bundledIcon.isEmpty() ? QIcon::fromTheme(themeIcon) : AppIcon(themeIcon, bundledIcon);
    auto* action = new QAction(icon, caption, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    // Qt reads "&" in a caption as the mnemonic mark, which has no place in a tooltip: "Cu&t"
    // becomes "Cut".
    action->setToolTip(QString(caption).remove(QLatin1Char('&')));
    addAction(action);  // shortcuts work wherever the focus is in the window
    return action;
}

void TfrmDLGTextEditor::CreateActions()
{
    actFileNew_ = NewAction("actFileNew", tr("&New"), QKeySequence(Qt::CTRL | Qt::Key_N),
                            QStringLiteral("document-new"), QStringLiteral("new"));
    actFileOpen_ = NewAction("actFileOpen", tr("&Open"), QKeySequence(Qt::CTRL | Qt::Key_O),
                             QStringLiteral("document-open"), QStringLiteral("open"));
    actFileSave_ = NewAction("actFileSave", tr("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S),
                             QStringLiteral("document-save"), QStringLiteral("save"));
    actFileSaveAs_ = NewAction("actFileSaveAs", tr("Save &As..."), QKeySequence(Qt::Key_F12),
                               QStringLiteral("document-save-as"), QStringLiteral("save_as"));
    actEditCut_ = NewAction("actEditCut", tr("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X),
                            QStringLiteral("edit-cut"), QString());
    actEditCopy_ = NewAction("actEditCopy", tr("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C),
                             QStringLiteral("edit-copy"), QString());
    actEditPaste_ = NewAction("actEditPaste", tr("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V),
                              QStringLiteral("edit-paste"), QString());
    actSettingsWordWrap_ =
        NewAction("actSettingsWordWrap", tr("&Word Wrap"), QKeySequence(Qt::CTRL | Qt::Key_W),
                  QStringLiteral("format-justify-left"), QString());
    // A checkable action flips its own mark when it is triggered, before its slot runs;
    // actSettingsWordWrapExecute then sets the mark from the text box.
    actSettingsWordWrap_->setCheckable(true);
    actHelpAbout_ = NewAction("actHelpAbout", tr("&About"), QKeySequence(Qt::CTRL | Qt::Key_F1),
                              QStringLiteral("help-about"), QStringLiteral("about"));

    // The slots hang on `triggered`, which setChecked does not emit. The mark can therefore be set
    // from code without running the word wrap command again.
    connect(actFileNew_, &QAction::triggered, this, &TfrmDLGTextEditor::actFileNewExecute);
    connect(actFileOpen_, &QAction::triggered, this, &TfrmDLGTextEditor::actFileOpenExecute);
    connect(actFileSave_, &QAction::triggered, this, &TfrmDLGTextEditor::actFileSaveExecute);
    connect(actFileSaveAs_, &QAction::triggered, this, &TfrmDLGTextEditor::actFileSaveAsExecute);
    connect(actEditCut_, &QAction::triggered, this, &TfrmDLGTextEditor::actEditCutExecute);
    connect(actEditCopy_, &QAction::triggered, this, &TfrmDLGTextEditor::actEditCopyExecute);
    connect(actEditPaste_, &QAction::triggered, this, &TfrmDLGTextEditor::actEditPasteExecute);
    connect(actSettingsWordWrap_, &QAction::triggered, this,
            &TfrmDLGTextEditor::actSettingsWordWrapExecute);
    connect(actHelpAbout_, &QAction::triggered, this, &TfrmDLGTextEditor::actHelpAboutExecute);
}

// The menus take the actions already made, so CreateActions must have run.
void TfrmDLGTextEditor::CreateMenus()
{
    mnuTextEditor_ = new QMenuBar(this);
    mnuTextEditor_->setObjectName(QStringLiteral("mnuTextEditor"));
    QMenu* file = mnuTextEditor_->addMenu(tr("&File"));
    file->addAction(actFileNew_);
    file->addSeparator();
    file->addAction(actFileOpen_);
    file->addSeparator();
    file->addAction(actFileSave_);
    file->addAction(actFileSaveAs_);
    QMenu* edit = mnuTextEditor_->addMenu(tr("&Edit"));
    edit->addAction(actEditCut_);
    edit->addAction(actEditCopy_);
    edit->addAction(actEditPaste_);
    QMenu* settings = mnuTextEditor_->addMenu(tr("&Settings"));
    settings->addAction(actSettingsWordWrap_);
    QMenu* help = mnuTextEditor_->addMenu(tr("&Help"));
    help->addAction(actHelpAbout_);
}

// These are the same action objects as in the menus, so the word wrap mark shows alike in both
// places and a press runs the same slot.
void TfrmDLGTextEditor::CreateToolBar()
{
    tbTextEditor_ = new QToolBar(this);
    tbTextEditor_->setObjectName(QStringLiteral("tbTextEditor"));
    tbTextEditor_->setIconSize(QSize(22, 22));
    tbTextEditor_->addAction(actFileNew_);
    tbTextEditor_->addSeparator();
    tbTextEditor_->addAction(actFileOpen_);
    tbTextEditor_->addSeparator();
    tbTextEditor_->addAction(actFileSave_);
    tbTextEditor_->addAction(actFileSaveAs_);
    tbTextEditor_->addSeparator();
    tbTextEditor_->addAction(actEditCut_);
    tbTextEditor_->addAction(actEditCopy_);
    tbTextEditor_->addAction(actEditPaste_);
    tbTextEditor_->addSeparator();
    tbTextEditor_->addAction(actSettingsWordWrap_);
    tbTextEditor_->addSeparator();
    tbTextEditor_->addAction(actHelpAbout_);
}

// Takes the first state of the mark from the text box, so the wrap mode chosen in the constructor
// is stated in one place.
void TfrmDLGTextEditor::FormCreate()
{
    actSettingsWordWrap_->setChecked(memEdit_->lineWrapMode() != QPlainTextEdit::NoWrap);
}

QStringList TfrmDLGTextEditor::Lines() const
{
    return MemoLines(memEdit_);
}

void TfrmDLGTextEditor::SetLines(const QStringList& lines)
{
    SetMemoLines(memEdit_, lines);
}

// Asks on every call, whether or not the text was changed, and any answer other than Yes leaves
// everything as it was.
void TfrmDLGTextEditor::actFileNewExecute()
{
    if (Ask(this, QStringLiteral("Are you sure, any unsaved progress will be lost?")) !=
        TAskResult::Yes)
        return;
    // With no name the next Save asks for one, so the new text cannot overwrite the file opened
    // before.
    textFileName_.clear();
    lineEnd_.assign(1, '\n');
    memEdit_->clear();
}

// Reads into a local file object first. A cancelled dialog or a failed read returns before any
// member changes, so the text, the name and the line end still belong together.
void TfrmDLGTextEditor::actFileOpenExecute()
{
    const QString path = Dialogs().OpenFileName(this, tr("Open"), QString(), TextFilter);
    if (path.isEmpty())
        return;
    TTextFile file;
    std::string error;
    if (!ReadTextFile(path.toStdString(), file, error)) {
        ReportError(error);
        return;
    }
    textFileName_ = path;
    // Kept because the text box holds lines without their ends; SaveTo needs it to write the file
    // back in its own style.
    lineEnd_ = file.lineEnd;
    SetMemoLines(memEdit_, ToQLines(file.lines));
}

// Text without a file name takes the Save As route, which then supplies the name for later saves.
void TfrmDLGTextEditor::actFileSaveExecute()
{
    if (textFileName_.isEmpty())
        actFileSaveAsExecute();
    else
        SaveTo(textFileName_);
}

// Proposes the current name, which is empty for new text. An empty answer means that the dialog
// was cancelled.
void TfrmDLGTextEditor::actFileSaveAsExecute()
{
    const QString path =
        Dialogs().SaveFileName(this, tr("Save As"), textFileName_, TextFilter, QStringLiteral(".txt"));
    if (path.isEmpty())
        return;
    // The name is taken over after a successful write only. If the write fails, Save still goes to
    // the earlier file, or asks again when there was none.
    if (SaveTo(path))
        textFileName_ = path;
}

// Both save commands end here. The line end is that of the file opened last, so Save As under
// another name keeps it too: a CRLF file stays CRLF.
bool TfrmDLGTextEditor::SaveTo(const QString& path)
{
    std::string error;
    if (WriteTextFile(path.toStdString(), ToStdLines(Lines()), lineEnd_, error))
        return true;
    ReportError(error);
    return false;
}

void TfrmDLGTextEditor::ReportError(const std::string& message)
{
    Dialogs().Message(this, windowTitle(), QString::fromStdString(message));
}

void TfrmDLGTextEditor::actEditCutExecute()
{
    memEdit_->cut();
}

void TfrmDLGTextEditor::actEditCopyExecute()
{
    memEdit_->copy();
}

void TfrmDLGTextEditor::actEditPasteExecute()
{
    memEdit_->paste();
}

// Decides from the text box's mode, not from the mark, which has already flipped when the user
// triggers the action. From WidgetWidth `wrap` is false, so the mode becomes NoWrap and the mark
// is cleared; the next call reverses both. The slot therefore also works when it is called
// directly.
void TfrmDLGTextEditor::actSettingsWordWrapExecute()
{
    const bool wrap = memEdit_->lineWrapMode() == QPlainTextEdit::NoWrap;
    memEdit_->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    actSettingsWordWrap_->setChecked(wrap);
}

void TfrmDLGTextEditor::actHelpAboutExecute()
{
    // An about text left unset or set to an empty string falls back to the built-in one.
    Dialogs().Message(this, windowTitle(), aboutText_.isEmpty() ? BuiltInAbout : aboutText_);
}

// The editor lives on the stack for the length of the call, and the caller's list is not touched
// while it is open. With null `lines` the window starts empty, and the result still tells OK from
// Cancel.
bool EditText(QWidget* parent, QStringList* lines, const QString& aboutText,
              const QString& caption)
{
    TfrmDLGTextEditor editor(parent);
    editor.setWindowTitle(caption);
    editor.SetAboutText(aboutText);
    if (lines)
        editor.SetLines(*lines);
    CentreOnScreen(editor);
    editor.setWindowState(Qt::WindowMaximized);
    if (Dialogs().ExecDialog(editor) != QDialog::Accepted)
        return false;
    // Reached after OK only. It replaces the whole list, including text that came from a file
    // opened in the window.
    if (lines)
        *lines = editor.Lines();
    return true;
}

} // namespace mivo
