/*
 * Lets the user tick names in a sorted list and hands back the ticked ones. The list widget holds
 * the only copy of the names and their ticks: SetNames fills it, the three tool buttons change the
 * ticks in place, and TickedNames reads them. Closing the dialog imports nothing by itself; the
 * caller sets the names first, and reads the ticks once the dialog was accepted.
 */
#include "ui/main/tag_names_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/common/dialog_page.h"
#include "ui/common/readable_colour.h"
#include "ui/common/tool_buttons.h"

namespace mivo {

// The list starts empty, so TickedNames returns nothing until SetNames has been called.
TfrmDLGTagNames::TfrmDLGTagNames(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmDLGTagNames"));
    setWindowTitle(QStringLiteral("Select Tags To Import"));
    resize(360, 400);
    PaintDialogAsPage(this);

    auto* hint = new QLabel(
        QStringLiteral("Please check the tags to import into your project.  This will not "
                       "overwrite any existing tags with the same name (Case Insensitive)!"),
        this);
    hint->setObjectName(QStringLiteral("lblHint"));
    hint->setWordWrap(true);
    hint->setAlignment(Qt::AlignCenter);
    QFont italic = hint->font();
    italic.setItalic(true);
    hint->setFont(italic);
    KeepReadable(hint, QPalette::WindowText, Qt::blue, QPalette::Window);

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("tbTags"));
    bar->setIconSize(QSize(16, 16));
    QToolButton* tickAll = AddToolButton(bar, QStyle::SP_DialogApplyButton,
                                         QStringLiteral("ToolButton1"), QStringLiteral("Check All"));
    bar->addSeparator();
    QToolButton* untickAll = AddToolButton(bar, QStyle::SP_DialogCancelButton,
                                           QStringLiteral("ToolButton3"),
                                           QStringLiteral("Uncheck All"));
    QToolButton* invert = AddToolButton(bar, QStyle::SP_BrowserReload,
                                        QStringLiteral("ToolButton4"),
                                        QStringLiteral("Invert Checks"));

    lbTags_ = new QListWidget(this);
    lbTags_->setObjectName(QStringLiteral("lbTags"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("ButtonPanel1"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    layout->addWidget(bar);
    // The stretch of 1 gives the list the spare height when the dialog grows; the other rows have
    // none.
    layout->addWidget(lbTags_, 1);
    layout->addWidget(buttons);

    connect(tickAll, &QToolButton::clicked, this, &TfrmDLGTagNames::ToolButton1Click);
    connect(untickAll, &QToolButton::clicked, this, &TfrmDLGTagNames::ToolButton3Click);
    connect(invert, &QToolButton::clicked, this, &TfrmDLGTagNames::ToolButton4Click);
    // OK and Cancel differ only in the dialog's result. Cancel leaves the ticks as they are, so a
    // caller must check the result before it uses TickedNames.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TfrmDLGTagNames::SetNames(const QStringList& names)
{
    QStringList sorted = names;
    // The stable sort keeps names that differ only in case in the order given: `b`, `A`, `a`
    // becomes `A`, `a`, `b`. Duplicates are kept, each with its own row.
    std::stable_sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    // Clearing deletes the old items, so ticks from an earlier call are lost and item pointers
    // from before are invalid.
    lbTags_->clear();
    for (const QString& name : sorted) {
        // Giving the list as parent appends the item and makes the list its owner.
        auto* item = new QListWidgetItem(name, lbTags_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Needed for more than the default: an item shows a check box only once it has a check
        // state.
        item->setCheckState(Qt::Checked);
    }
}

QStringList TfrmDLGTagNames::TickedNames() const
{
    QStringList names;
    // Walks the rows from top to bottom, so the result keeps the sorted order, and the names keep
    // their own letter case.
    for (int i = 0; i < lbTags_->count(); ++i)
        if (lbTags_->item(i)->checkState() == Qt::Checked)
            names << lbTags_->item(i)->text();
    return names;
}

void TfrmDLGTagNames::ToolButton1Click()
{
    for (int i = 0; i < lbTags_->count(); ++i)
        lbTags_->item(i)->setCheckState(Qt::Checked);
}

void TfrmDLGTagNames::ToolButton3Click()
{
    for (int i = 0; i < lbTags_->count(); ++i)
        lbTags_->item(i)->setCheckState(Qt::Unchecked);
}

void TfrmDLGTagNames::ToolButton4Click()
{
    for (int i = 0; i < lbTags_->count(); ++i) {
        QListWidgetItem* item = lbTags_->item(i);
        // Each row is flipped on its own: ticked, unticked, ticked becomes unticked, ticked,
        // unticked, and a second click restores the first state.
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

} // namespace mivo
