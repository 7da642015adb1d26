/*
 * Edits a semicolon-separated file mask as a list with one entry per row. EditMask splits the
 * text, fills the dialog's list, runs the dialog and joins the list again on OK; on Cancel the
 * caller gets its own text back. Inside the dialog the edit box is the workplace: adding and
 * saving copy from it to the list, and clicking an entry copies the other way. Only the list makes
 * up the result, so text that was typed but neither added nor saved is dropped.
 */
#include "ui/main/mask_dialog.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/text_helpers.h"
#include "ui/common/dialog_placement.h"
#include "ui/common/dialog_seam.h"
#include "ui/common/tool_buttons.h"

namespace mivo {

namespace {

// Blanks and control characters off both ends (not Unicode spaces: masks are plain text).
QString TrimEntry(const QString& text)
{
    return QString::fromStdString(Trim(text.toStdString()));
}

} // namespace

// Blanks around the separators are dropped: "*.txt; *.md" gives "*.txt" and "*.md".
QStringList SplitMask(const QString& mask)
{
    TStringList parts;
    SplitText(parts, mask.toStdString(), ';');
    QStringList entries;
    for (const std::string& part : parts)
        entries << QString::fromStdString(Trim(part));
    return entries;
}

QString JoinMask(const QStringList& entries)
{
    QString joined;
    // Each entry brings its own separator and the last one is cut off afterwards: "*.txt " and
    // "*.md" build "*.txt;*.md;" and end as "*.txt;*.md". An empty list gives an empty mask.
    for (const QString& entry : entries)
        joined += TrimEntry(entry) + QLatin1Char(';');
    if (!joined.isEmpty())
        joined.chop(1);
    return TrimEntry(joined);
}

TfrmDLGMask::TfrmDLGMask(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmDLGMask"));
    setWindowTitle(QStringLiteral("File Mask Editor"));
    resize(361, 213);

    auto* caption = new QLabel(QStringLiteral("Mask : "), this);
    caption->setObjectName(QStringLiteral("Label1"));
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    caption->setFrameShape(QFrame::Panel);
    caption->setFrameShadow(QFrame::Sunken);
    caption->setAutoFillBackground(true);
    // The silver of a framed caption is the desktop's button face.
    caption->setBackgroundRole(QPalette::Button);
    caption->setForegroundRole(QPalette::ButtonText);

    // This box and the list are kept as members because the handlers read them. The other widgets
    // are needed only while connecting, and the dialog frees them all as their parent.
    txtMask_ = new QLineEdit(this);
    txtMask_->setObjectName(QStringLiteral("txtMask"));
    txtMask_->setPlaceholderText(QStringLiteral("Use format *.ext"));

    auto* btnAdd = new QToolButton(this);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnAdd->setAutoRaise(true);
    btnAdd->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    btnAdd->setToolTip(QStringLiteral("Add mask"));
    auto* btnAddFromExample = new QToolButton(this);
    btnAddFromExample->setObjectName(QStringLiteral("btnAddFromExample"));
    btnAddFromExample->setAutoRaise(true);
    btnAddFromExample->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    btnAddFromExample->setToolTip(QStringLiteral("Add mask using file as example for extension"));

    // Has no parent yet; addLayout below hands it over to the dialog's layout.
    auto* topRow = new QHBoxLayout;
    topRow->setSpacing(2);
    topRow->addWidget(caption);
    topRow->addWidget(txtMask_, 1);
    topRow->addWidget(btnAdd);
    topRow->addWidget(btnAddFromExample);

    auto* toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setIconSize(QSize(16, 16));
    QToolButton* toolButton1 =
        AddToolButton(toolBar, QStyle::SP_FileDialogNewFolder, QStringLiteral("ToolButton1"),
                      QStringLiteral("Add"));
    toolBar->addSeparator();
    QToolButton* btnEdit = AddToolButton(toolBar, QStyle::SP_FileDialogDetailedView,
                                         QStringLiteral("btnEdit"), QStringLiteral("Edit"));
    QToolButton* btnSave = AddToolButton(toolBar, QStyle::SP_DialogApplyButton,
                                         QStringLiteral("btnSave"), QStringLiteral("Save"));
    toolBar->addSeparator();
    QToolButton* btnDelete = AddToolButton(toolBar, QStyle::SP_TrashIcon,
                                           QStringLiteral("btnDelete"), QStringLiteral("Delete"));

    lbMask_ = new QListWidget(this);
    lbMask_->setObjectName(QStringLiteral("lbMask"));
    // Several rows can be selected for Delete, while Edit and Save work on the current row alone.
    lbMask_->setSelectionMode(QAbstractItemView::ExtendedSelection);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("ButtonPanel1"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    layout->addLayout(topRow);
    layout->addWidget(toolBar);
    layout->addWidget(lbMask_, 1);
    layout->addWidget(buttons);

    connect(btnAdd, &QToolButton::clicked, this, &TfrmDLGMask::btnAddClick);
    connect(toolButton1, &QToolButton::clicked, this, &TfrmDLGMask::btnAddClick);
    connect(btnAddFromExample, &QToolButton::clicked, this, &TfrmDLGMask::btnAddFromExampleClick);
    connect(btnEdit, &QToolButton::clicked, this, &TfrmDLGMask::btnEditClick);
    connect(btnSave, &QToolButton::clicked, this, &TfrmDLGMask::btnSaveClick);
    connect(btnDelete, &QToolButton::clicked, this, &TfrmDLGMask::btnDeleteClick);
    // A click on a row loads it into the edit box at once, replacing whatever was typed there.
    connect(lbMask_, &QListWidget::itemClicked, this, &TfrmDLGMask::btnEditClick);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TfrmDLGMask::keyPressEvent(QKeyEvent* event)
{
    // Enter in the edit box adds what was typed, as the add button does; elsewhere it is the
    // dialog's OK.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && focusWidget() == txtMask_) {
        btnAddClick();
        event->accept();
        // QDialog must not see this key: it would press the default button and close the dialog
        // while the user is still adding masks.
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmDLGMask::SetEntries(const QStringList& entries)
{
    lbMask_->clear();
    lbMask_->addItems(entries);
}

// Keeps the order of the rows, which becomes the order of the entries in the joined mask.
QStringList TfrmDLGMask::Entries() const
{
    QStringList entries;
    for (int i = 0; i < lbMask_->count(); ++i)
        entries << lbMask_->item(i)->text();
    return entries;
}

void TfrmDLGMask::btnAddClick()
{
    const QString text = txtMask_->text();
    // An entry that differs only in case counts as present: with "*.txt" in the list, "*.TXT" is
    // not added. The box keeps its text in either case.
    for (int i = 0; i < lbMask_->count(); ++i)
        if (lbMask_->item(i)->text().compare(text, Qt::CaseInsensitive) == 0)
            return;
    lbMask_->addItem(text);
}

void TfrmDLGMask::btnAddFromExampleClick()
{
    const QString fileName = Dialogs().OpenFileName(
        this, QStringLiteral("Select Example File"), QString(), QString());
    if (fileName.isEmpty())
        return;
    // The folders are cut off first, so a dot in a folder name is not taken for an extension. Qt
    // gives paths with forward slashes on every platform. "/docs/Read.Me.TXT" leaves
    // "Read.Me.TXT", whose last dot gives ".txt" and the mask "*.txt"; a name without a dot gives
    // "*".
    const QString name = fileName.section(QLatin1Char('/'), -1);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot >= 0 ? name.mid(dot).toLower() : QString();
    // Goes by way of the edit box because btnAddClick takes its text from there; the duplicate
    // test then applies here too.
    txtMask_->setText(QLatin1Char('*') + extension);
    btnAddClick();
}

void TfrmDLGMask::btnEditClick()
{
    if (QListWidgetItem* item = lbMask_->currentItem())
        txtMask_->setText(item->text());
}

void TfrmDLGMask::btnSaveClick()
{
    // Overwrites the current row in place, so the entry keeps its position in the mask. With no
    // current row nothing happens.
    if (QListWidgetItem* item = lbMask_->currentItem())
        item->setText(txtMask_->text());
}

void TfrmDLGMask::btnDeleteClick()
{
    // Counts down because taking a row moves the later ones up: going upwards, removing row 1
    // would bring row 2 into its place and the loop would step over it. takeItem gives up
    // ownership, so the item has to be deleted here.
    for (int i = lbMask_->count() - 1; i >= 0; --i)
        if (lbMask_->item(i)->isSelected())
            delete lbMask_->takeItem(i);
}

QString EditMask(QWidget* parent, const QString& mask)
{
    TfrmDLGMask dialog(parent);
    dialog.SetEntries(SplitMask(mask));
    // The parent may be a widget inside a window, so the dialog is centred over the whole window.
    CentreOver(dialog, parent ? parent->window() : nullptr);
    // Cancel returns the text exactly as it came, whereas OK also tidies an unchanged mask: "*.a ;
    // *.b" comes back as "*.a;*.b".
    if (Dialogs().ExecDialog(dialog) != QDialog::Accepted)
        return mask;
    return JoinMask(dialog.Entries());
}

} // namespace mivo
