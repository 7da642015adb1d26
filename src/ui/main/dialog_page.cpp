/*
 * Builds the pages of a form and fills them row by row. NewDialogPage makes the heading and an
 * empty two-column grid and hands back the pointers that AddDialogRow later needs to append a
 * caption and its control. The new page has no parent, so the caller has to place it in a dialog
 * or delete it.
 */
#include "ui/main/dialog_page.h"

#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QVBoxLayout>
#include <QWidget>

namespace mivo {

TDialogPage NewDialogPage(const QString& name, const QString& heading, const QString& headingName,
                          const QColor& headingColour)
{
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
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, headingColour);
    label->setPalette(palette);
    column->addWidget(label);
    auto* rows = new QGridLayout;
    // Only the control column stretches; the captions keep the width of the widest one.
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
    // An empty QGridLayout already reports one row, so the first caption lands in row 1, the
    // second in row 2, and row 0 stays empty.
    const int row = page.rows->rowCount();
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

} // namespace mivo
