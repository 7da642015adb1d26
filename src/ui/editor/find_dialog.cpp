#include "ui/editor/find_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mivo {

TfrmFind::TfrmFind(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgFind"));
    setWindowTitle(tr("Find"));
    setModal(false);

    txtFind_ = new QLineEdit(this);
    txtFind_->setObjectName(QStringLiteral("txtFind"));
    txtFind_->setMinimumWidth(260);
    chkMatchCase_ = new QCheckBox(tr("Match &case"), this);
    chkMatchCase_->setObjectName(QStringLiteral("chkMatchCase"));

    auto* buttons = new QDialogButtonBox(Qt::Vertical, this);
    btnFindNext_ = buttons->addButton(tr("&Find Next"), QDialogButtonBox::ActionRole);
    btnFindNext_->setObjectName(QStringLiteral("btnFindNext"));
    btnFindNext_->setDefault(true);
    btnCancel_ = buttons->addButton(QDialogButtonBox::Cancel);
    btnCancel_->setObjectName(QStringLiteral("btnCancel"));

    auto* fields = new QFormLayout();
    fields->addRow(tr("Fi&nd what:"), txtFind_);
    fields->addRow(QString(), chkMatchCase_);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addWidget(buttons);

    connect(btnFindNext_, &QPushButton::clicked, this, &TfrmFind::btnFindNextClick);
    connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);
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
