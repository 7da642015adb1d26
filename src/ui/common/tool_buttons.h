// Tool buttons of the dialogs' small tool bars.
#pragma once

#include <QString>
#include <QStyle>

class QToolBar;
class QToolButton;

namespace mivo {

// Adds a button with one of the style's standard icons and `hint` as its tip. The button is
// named `name` and its action "act" + `name`, so tests and screenshots can find both.
QToolButton* AddToolButton(QToolBar* bar, QStyle::StandardPixmap icon, const QString& name,
                           const QString& hint);

} // namespace mivo
