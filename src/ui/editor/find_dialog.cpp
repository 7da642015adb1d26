#include "ui/editor/find_dialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "ui/common/search_dialog.h"

namespace mivo {

TfrmFind::TfrmFind(QWidget* parent) : QDialog(parent)
{
    const TSearchDialogParts parts =
        SetUpSearchDialog(this, QStringLiteral("dlgFind"), tr("Find"), {}, {});
    txtFind_ = parts.txtFind;
    chkMatchCase_ = parts.chkMatchCase;
    btnFindNext_ = parts.btnFindNext;
    btnCancel_ = parts.btnCancel;
    connect(btnFindNext_, &QPushButton::clicked, this, &TfrmFind::btnFindNextClick);
}

QString TfrmFind::FindText() const
{
    return txtFind_->text();
}

void TfrmFind::SetFindText(const QString& text)
{
    txtFind_->setText(text);
    txtFind_->selectAll();
}

bool TfrmFind::MatchCase() const
{
    return chkMatchCase_->isChecked();
}

void TfrmFind::btnFindNextClick()
{
    Q_EMIT Find();
}

} // namespace mivo
