/*
 * Passes each press of the shared search form's Find Next button on as Find; whoever listens does
 * the searching.
 */
#include "ui/editor/find_dialog.h"

#include <QPushButton>

namespace mivo {

TfrmFind::TfrmFind(QWidget* parent)
    : QDialog(parent),
      parts_(SetUpSearchDialog(this, QStringLiteral("dlgFind"), tr("Find"), {}, {}))
{
    connect(parts_.btnFindNext, &QPushButton::clicked, this, &TfrmFind::btnFindNextClick);
}

void TfrmFind::btnFindNextClick()
{
    Q_EMIT Find();
}

} // namespace mivo
