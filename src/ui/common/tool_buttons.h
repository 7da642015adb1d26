// Tool bars and their buttons: the windows' main tool bars and the dialogs' small ones.
#pragma once

#include <QString>
#include <QStyle>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;
class QToolButton;

namespace mivo {

// Adds a button with one of the style's standard icons and `hint` as its tip. The button is
// named `name` and its action "act" + `name`, so tests and screenshots can find both.
QToolButton* AddToolButton(QToolBar* bar, QStyle::StandardPixmap icon, const QString& name,
                           const QString& hint);

// A window's tool bar named `name`: fixed, with 22-pixel icons and no text.
QToolBar* AddWindowToolBar(QMainWindow* window, const QString& title, const QString& name);

// The tool bar's Open button "btnOpen": a click runs `open`, its arrow drops down `recent`.
QToolButton* AddOpenButton(QToolBar* bar, QAction* open, QMenu* recent);

} // namespace mivo
