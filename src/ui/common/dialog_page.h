// The options and properties dialogs: a selector of pages on the left, the pages beside it,
// OK and Cancel below. A page is a centred bold heading, then rows of a bold, right-aligned
// caption beside its control.
#pragma once

#include <QColor>
#include <QString>
#include <QStyle>
#include <Qt>
#include <vector>

class QDialog;
class QGridLayout;
class QLineEdit;
class QStackedWidget;
class QTreeWidget;
class QVBoxLayout;
class QWidget;

namespace mivo {

struct TDialogPage {
    QWidget* page;
    QVBoxLayout* column;
    QGridLayout* rows;
};

// A page named `name` whose heading label is named `headingName`; the heading is drawn in
// `headingColour`, or the nearest colour to it that reads on the dialog's background.
TDialogPage NewDialogPage(const QString& name, const QString& heading, const QString& headingName,
                          const QColor& headingColour);
// A caption at the top (Qt::AlignTop) sits level with the first line of a tall control.
void AddDialogRow(const TDialogPage& page, const QString& caption, QWidget* control,
                  Qt::Alignment captionAlignment = Qt::AlignVCenter);
QLineEdit* NewNamedEdit(const QString& name);

// The dialog is drawn like the page of a text field (the palette's Base and Text): white with
// black text on a light desktop, dark with light text on a dark one.
void PaintDialogAsPage(QDialog* dialog);

struct TSelectorEntry {
    QString caption;
    QStyle::StandardPixmap icon;
};

// The tree "tvSelector" with one node per entry, each keeping the index of the page it shows
// (Qt::UserRole). It is `minimumWidth` pixels wide, or as wide as its longest caption needs in
// the desktop's font.
QTreeWidget* NewPageSelector(QWidget* parent, const std::vector<TSelectorEntry>& entries,
                             int iconSize, int minimumWidth);

// OK ("btnOK") and Cancel ("btnCancel") in "ButtonPanel1" below the selector and its pages.
void LayOutSelectorDialog(QDialog* dialog, QTreeWidget* selector, QStackedWidget* pages);

} // namespace mivo
