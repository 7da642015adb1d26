/*
 * Builds the shared controls of a modeless search dialog and hands them back as a set of pointers.
 * SetUpSearchDialog() gives the dialog ownership of the widgets, so the returned struct stays
 * usable only while that dialog lives. Cancel is wired here; Find Next and the extra buttons do
 * nothing until the caller connects them. The small accessors then read and fill the controls
 * through the same pointers.
 */
#include "ui/common/search_dialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace mivo {

QString TSearchDialogParts::FindText() const
{
    return txtFind->text();
}

void TSearchDialogParts::SetFindText(const QString& text)
{
    txtFind->setText(text);
    txtFind->selectAll();
}

bool TSearchDialogParts::MatchCase() const
{
    return chkMatchCase->isChecked();
}

TSearchDialogParts SetUpSearchDialog(QDialog* dialog, const QString& name, const QString& title,
                                     const std::vector<TSearchDialogItem>& boxes,
                                     const std::vector<TSearchDialogItem>& buttons)
{
    dialog->setObjectName(name);
    dialog->setWindowTitle(title);
    dialog->setModal(false);

    // Value initialisation nulls the raw pointers until each control is made.
    TSearchDialogParts parts{};
    parts.txtFind = new QLineEdit(dialog);
    parts.txtFind->setObjectName(QStringLiteral("txtFind"));
    parts.txtFind->setMinimumWidth(260);
    for (const TSearchDialogItem& item : boxes) {
        auto* box = new QLineEdit(dialog);
        box->setObjectName(item.name);
        parts.boxes.push_back(box);
    }
    parts.chkMatchCase = new QCheckBox(QDialog::tr("Match &case"), dialog);
    parts.chkMatchCase->setObjectName(QStringLiteral("chkMatchCase"));

    auto* column = new QDialogButtonBox(Qt::Vertical, dialog);
    // The action role neither accepts nor rejects, so pressing this button or an extra one leaves
    // the dialog open for the next search.
    parts.btnFindNext = column->addButton(QDialog::tr("&Find Next"), QDialogButtonBox::ActionRole);
    parts.btnFindNext->setObjectName(QStringLiteral("btnFindNext"));
    // As the default button it answers Enter while the focus is in one of the text boxes.
    parts.btnFindNext->setDefault(true);
    for (const TSearchDialogItem& item : buttons) {
        QPushButton* button = column->addButton(item.caption, QDialogButtonBox::ActionRole);
        button->setObjectName(item.name);
        parts.buttons.push_back(button);
    }
    parts.btnCancel = column->addButton(QDialogButtonBox::Cancel);
    parts.btnCancel->setObjectName(QStringLiteral("btnCancel"));
    QObject::connect(parts.btnCancel, &QPushButton::clicked, dialog, &QDialog::reject);

    auto* fields = new QFormLayout();
    // The mnemonic is N because F already belongs to the Find Next button.
    fields->addRow(QDialog::tr("Fi&nd what:"), parts.txtFind);
    // One box was pushed per item in the loop above, so index i names the same entry in both
    // lists.
    for (std::size_t i = 0; i < boxes.size(); ++i)
        fields->addRow(boxes[i].caption, parts.boxes[i]);
    // The empty caption keeps the check box in the column of the fields; added alone it would span
    // both columns.
    fields->addRow(QString(), parts.chkMatchCase);
    auto* layout = new QHBoxLayout(dialog);
    layout->addLayout(fields, 1);
    layout->addWidget(column);
    return parts;
}

} // namespace mivo
