/*
 * Builds the common parts of dialogs that show pages beside a selector. NewDialogPage makes a page
 * with a heading and an empty grid, AddDialogRow fills that grid row by row, and NewPageSelector
 * makes the list of pages. LayOutSelectorDialog comes last: it joins the selector and the page
 * stack, adds OK and Cancel, and gives the dialog its layout.
 */
#include "ui/common/dialog_page.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

#include "ui/common/readable_colour.h"

namespace mivo {

TDialogPage NewDialogPage(const QString& name, const QString& heading, const QString& headingName,
                          const QColor& headingColour)
{
    // Made without a parent: the page belongs to the caller until it is put into a stack or layout
    // that adopts it.
    auto* page = new QWidget;
    page->setObjectName(name);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(8, 8, 8, 8);
    auto* label = new QLabel(heading, page);
    label->setObjectName(headingName);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.25);
    label->setFont(font);
    KeepReadable(label, QPalette::WindowText, headingColour, QPalette::Window);
    column->addWidget(label);
    auto* rows = new QGridLayout;
    // Spare width goes to the controls in column 1, while the captions keep their natural width.
    rows->setColumnStretch(1, 1);
    column->addLayout(rows);
    return {page, column, rows};
}

void AddDialogRow(const TDialogPage& page, const QString& caption, QWidget* control,
                  Qt::Alignment captionAlignment)
{
    auto* label = new QLabel(caption);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignRight | captionAlignment);
    label->setBuddy(control);
    // An empty QGridLayout already reports one row, so the first caption lands in row 1 and row 0
    // stays empty.
    const int row = page.rows->rowCount();
    // Beside a tall control the caption is pinned to the top of its cell; otherwise the label
    // fills the cell and its own alignment places the text. Adding them to the grid also makes the
    // page the parent of both widgets.
    page.rows->addWidget(label, row, 0,
                         captionAlignment == Qt::AlignTop ? Qt::AlignTop : Qt::Alignment());
    page.rows->addWidget(control, row, 1);
}

QLineEdit* NewNamedEdit(const QString& name)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    return edit;
}

void PaintDialogAsPage(QDialog* dialog)
{
    dialog->setAutoFillBackground(true);
    KeepColourOf(dialog, QPalette::Window, QPalette::Base);
    KeepColourOf(dialog, QPalette::WindowText, QPalette::Text);
}

QTreeWidget* NewPageSelector(QWidget* parent, const std::vector<TSelectorEntry>& entries,
                             int iconSize, int minimumWidth)
{
    auto* selector = new QTreeWidget(parent);
    selector->setObjectName(QStringLiteral("tvSelector"));
    selector->setHeaderHidden(true);
    selector->setRootIsDecorated(false);
    selector->setEditTriggers(QAbstractItemView::NoEditTriggers);
    selector->setIconSize(QSize(iconSize, iconSize));
    // Captions are measured in the selector's present font: a widest caption of 120 pixels gives a
    // width of 176, unless minimumWidth is larger.
    int widest = 0;
    int page = 0;
    for (const TSelectorEntry& entry : entries) {
        auto* node = new QTreeWidgetItem(selector, QStringList(entry.caption));
        // The icons come from the parent's style, so `parent` must not be null.
        node->setIcon(0, parent->style()->standardIcon(entry.icon));
        // Nodes are numbered from 0 in the order of `entries`, so reordering the entries changes
        // the number each caption carries.
        node->setData(0, Qt::UserRole, page++);
        widest = std::max(widest, selector->fontMetrics().horizontalAdvance(entry.caption));
    }
    // 56 pixels hold the icon and the node's margins.
    selector->setFixedWidth(std::max(minimumWidth, widest + 56));
    return selector;
}

void LayOutSelectorDialog(QDialog* dialog, QTreeWidget* selector, QStackedWidget* pages)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->setObjectName(QStringLiteral("ButtonPanel1"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);

    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    body->addWidget(selector);
    body->addWidget(pages, 1);
    // Qt does not replace an existing layout, so the dialog must not have one yet.
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->addLayout(body, 1);
    auto* bottom = new QHBoxLayout;
    // The outer layout has no side margins, which lets the body reach the dialog's edges; the
    // button row brings its own.
    bottom->setContentsMargins(6, 0, 6, 0);
    bottom->addWidget(buttons);
    layout->addLayout(bottom);
}

} // namespace mivo
