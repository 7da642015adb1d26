/*
 * Turns the presses of the dialog's three buttons into two argument-free signals. Each handler
 * sets the replace-all flag before it emits, because a directly connected receiver runs inside the
 * emit and has to find the flag for this press, not the last one.
 */
#include "ui/editor/replace_dialog.h"

#include <QLineEdit>
#include <QPushButton>

namespace mivo {

TfrmReplace::TfrmReplace(QWidget* parent)
    : QDialog(parent),
      parts_(SetUpSearchDialog(this, QStringLiteral("dlgReplace"), tr("Replace"),
                               {{tr("Re&place with:"), QStringLiteral("txtReplace")}},
                               {{tr("&Replace"), QStringLiteral("btnReplace")},
                                {tr("Replace &All"), QStringLiteral("btnReplaceAll")}}))
{
    connect(parts_.btnFindNext, &QPushButton::clicked, this, &TfrmReplace::btnFindNextClick);
    // The indexes follow the order of the button list passed above: 0 is Replace, 1 is Replace
    // All.
    connect(parts_.buttons[0], &QPushButton::clicked, this, &TfrmReplace::btnReplaceClick);
    connect(parts_.buttons[1], &QPushButton::clicked, this, &TfrmReplace::btnReplaceAllClick);
}

QString TfrmReplace::ReplaceText() const
{
    return parts_.boxes[0]->text();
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
