#include "ui/editor/replace_dialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "ui/common/search_dialog.h"

namespace mivo {

TfrmReplace::TfrmReplace(QWidget* parent) : QDialog(parent)
{
    const TSearchDialogParts parts = SetUpSearchDialog(
        this, QStringLiteral("dlgReplace"), tr("Replace"),
        {{tr("Re&place with:"), QStringLiteral("txtReplace")}},
        {{tr("&Replace"), QStringLiteral("btnReplace")},
         {tr("Replace &All"), QStringLiteral("btnReplaceAll")}});
    txtFind_ = parts.txtFind;
    txtReplace_ = parts.boxes[0];
    chkMatchCase_ = parts.chkMatchCase;
    btnFindNext_ = parts.btnFindNext;
    btnReplace_ = parts.buttons[0];
    btnReplaceAll_ = parts.buttons[1];
    btnCancel_ = parts.btnCancel;
    connect(btnFindNext_, &QPushButton::clicked, this, &TfrmReplace::btnFindNextClick);
    connect(btnReplace_, &QPushButton::clicked, this, &TfrmReplace::btnReplaceClick);
    connect(btnReplaceAll_, &QPushButton::clicked, this, &TfrmReplace::btnReplaceAllClick);
}

QString TfrmReplace::FindText() const
{
    return txtFind_->text();
}

void TfrmReplace::SetFindText(const QString& text)
{
    txtFind_->setText(text);
    txtFind_->selectAll();
}

QString TfrmReplace::ReplaceText() const
{
    return txtReplace_->text();
}

bool TfrmReplace::MatchCase() const
{
    return chkMatchCase_->isChecked();
}

void TfrmReplace::btnFindNextClick()
{
    replaceAll_ = false;
    Q_EMIT Find();
}

void TfrmReplace::btnReplaceClick()
{
    replaceAll_ = false;
    Q_EMIT Replace();
}

void TfrmReplace::btnReplaceAllClick()
{
    replaceAll_ = true;
    Q_EMIT Replace();
}

} // namespace mivo
