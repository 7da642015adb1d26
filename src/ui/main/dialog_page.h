// The pages of the options and properties dialogs: a centred bold heading, then rows of a bold,
// right-aligned caption beside its control.
#pragma once

#include <QColor>
#include <QString>
#include <Qt>

class QGridLayout;
class QLineEdit;
class QVBoxLayout;
class QWidget;

namespace mivo {

struct TDialogPage {
    QWidget* page;
    QVBoxLayout* column;
    QGridLayout* rows;
};

// A page named `name` whose heading label is named `headingName`.
TDialogPage NewDialogPage(const QString& name, const QString& heading, const QString& headingName,
                          const QColor& headingColour);
// A caption at the top (Qt::AlignTop) sits level with the first line of a tall control.
void AddDialogRow(const TDialogPage& page, const QString& caption, QWidget* control,
                  Qt::Alignment captionAlignment = Qt::AlignVCenter);
QLineEdit* NewNamedEdit(const QString& name);

} // namespace mivo
