#include "ui/editor/replace_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace mivo {

TfrmReplace::TfrmReplace(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgReplace"));
    setWindowTitle(tr("Replace"));
    setModal(false);

    txtFind_ = new QLineEdit(this);
    txtFind_->setObjectName(QStringLiteral("txtFind"));
    txtFind_->setMinimumWidth(260);
    txtReplace_ = new QLineEdit(this);
    txtReplace_->setObjectName(QStringLiteral("txtReplace"));
    chkMatchCase_ = new QCheckBox(tr("Match &case"), this);
    chkMatchCase_->setObjectName(QStringLiteral("chkMatchCase"));

    auto* buttons = new QDialogButtonBox(Qt::Vertical, this);
    btnFindNext_ = buttons->addButton(tr("&Find Next"), QDialogButtonBox::ActionRole);
    btnFindNext_->setObjectName(QStringLiteral("btnFindNext"));
    btnFindNext_->setDefault(true);
    btnReplace_ = buttons->addButton(tr("&Replace"), QDialogButtonBox::ActionRole);
    btnReplace_->setObjectName(QStringLiteral("btnReplace"));
    btnReplaceAll_ = buttons->addButton(tr("Replace &All"), QDialogButtonBox::ActionRole);
    btnReplaceAll_->setObjectName(QStringLiteral("btnReplaceAll"));
    btnCancel_ = buttons->addButton(QDialogButtonBox::Cancel);
    btnCancel_->setObjectName(QStringLiteral("btnCancel"));

    auto* fields = new QFormLayout();
    fields->addRow(tr("Fi&nd what:"), txtFind_);
    fields->addRow(tr("Re&place with:"), txtReplace_);
    fields->addRow(QString(), chkMatchCase_);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addWidget(buttons);

    connect(btnFindNext_, &QPushButton::clicked, this, &TfrmReplace::btnFindNextClick);
    connect(btnReplace_, &QPushButton::clicked, this, &TfrmReplace::btnReplaceClick);
    connect(btnReplaceAll_, &QPushButton::clicked, this, &TfrmReplace::btnReplaceAllClick);
    connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);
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
