/*
 * Offers file paths as icons with short names and hands back the path of the selected one. The
 * constructor builds the list, the icon the items share and the buttons; paths are added
 * afterwards, before the dialog is run. OK and a double-click both end in OKButtonClick, which
 * accepts only with a path chosen. The selection outlives a Cancel, so a caller has to look at the
 * dialog's result before using ChosenPath.
 */
#include "ui/common/template_dialog.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/common/app_icons.h"

namespace mivo {

namespace {

// The item's "first sub-item": the template's full path.
constexpr int PathRole = Qt::UserRole;

} // namespace

TfrmDLGTemplate::TfrmDLGTemplate(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint)
{
    setObjectName(QStringLiteral("frmDLGTemplate"));
    setWindowTitle(QStringLiteral("mivoGen :: Template Selector"));
    resize(652, 445);

    lvTemplate_ = new QListWidget(this);
    lvTemplate_->setObjectName(QStringLiteral("lvTemplate"));
    lvTemplate_->setViewMode(QListView::IconMode);
    lvTemplate_->setIconSize(QSize(32, 32));
    // A cell is 72 pixels high, which leaves 40 below a 32-pixel icon for the wrapped name and the
    // spacing.
    lvTemplate_->setGridSize(QSize(120, 72));
    lvTemplate_->setResizeMode(QListView::Adjust);
    // Icon mode would otherwise let the user drag the items about.
    lvTemplate_->setMovement(QListView::Static);
    lvTemplate_->setWordWrap(true);
    lvTemplate_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvTemplate_->setSelectionMode(QAbstractItemView::SingleSelection);
    lvTemplate_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvTemplate_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lvTemplate_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The selection stays plainly visible when the list loses the focus.
    QPalette palette = lvTemplate_->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    lvTemplate_->setPalette(palette);
    connect(lvTemplate_, &QListWidget::itemDoubleClicked, this,
            &TfrmDLGTemplate::lvTemplateDblClick);

    // ilTemplate's image 0, the template icon, drawn at 32 x 32 from the larger picture.
    const QIcon templateIcon = AppIcon(QStringLiteral("x-office-document-template"),
                                       QStringLiteral("new_template"));
    // Keeping the aspect ratio means a picture of 64 x 48 ends up as 32 x 24, not stretched to a
    // square.
    ilTemplate_ = QIcon(templateIcon.pixmap(QSize(64, 64))
                            .scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));

    ButtonPanel1_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ButtonPanel1_->setObjectName(QStringLiteral("ButtonPanel1"));
    ButtonPanel1_->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKButton"));
    ButtonPanel1_->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelButton"));
    // Not connected to accept() directly, so that OK without a selection leaves the dialog open.
    connect(ButtonPanel1_, &QDialogButtonBox::accepted, this, &TfrmDLGTemplate::OKButtonClick);
    connect(ButtonPanel1_, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvTemplate_, 1);
    layout->addWidget(ButtonPanel1_);
}

// Only the last extension is dropped from the name: "plan.v2.mgDOT" shows as "plan.v2". The full
// path goes into the item's data and tip, so equal names from different folders can still be told
// apart.
void TfrmDLGTemplate::AddTemplate(const QString& path)
{
    auto* item = new QListWidgetItem(ilTemplate_, QFileInfo(path).completeBaseName(), lvTemplate_);
    item->setData(PathRole, path);
    item->setToolTip(path);
    // The item's constructor has already put it in the list, so a count of 1 means it is the
    // first. Later items leave the selection alone.
    if (lvTemplate_->count() == 1)
        lvTemplate_->setCurrentItem(item);
}

// Asks for the selection, not the current item, since an item can be current without being
// selected. Single selection makes the first entry the whole answer.
QString TfrmDLGTemplate::ChosenPath() const
{
    const QList<QListWidgetItem*> selected = lvTemplate_->selectedItems();
    return selected.isEmpty() ? QString() : selected.constFirst()->data(PathRole).toString();
}

void TfrmDLGTemplate::OKButtonClick()
{
    if (!ChosenPath().isEmpty())
        accept();
}

// Clicking the button in code takes the same way as a real click, through the button box to
// OKButtonClick, so the check and the accept stay in one place.
void TfrmDLGTemplate::lvTemplateDblClick()
{
    if (!lvTemplate_->selectedItems().isEmpty())
        ButtonPanel1_->button(QDialogButtonBox::Ok)->click();
}

} // namespace mivo
