// Where the small dialogs appear.
#pragma once

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace mivo {

// Centres a window of fixed size on the screen it will show on (the parent's, else the
// primary one). Moving it first also keeps Qt from centring it over its parent instead.
inline void CentreOnScreen(QWidget& window)
{
    QScreen* screen = window.parentWidget() ? window.parentWidget()->screen()
                                            : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

// Centres a window over another (the owner), falling back to the screen.
inline void CentreOver(QWidget& window, const QWidget* owner)
{
    if (!owner || !owner->isVisible()) {
        CentreOnScreen(window);
        return;
    }
    QRect frame = window.frameGeometry();
    frame.moveCenter(owner->frameGeometry().center());
    window.move(frame.topLeft());
}

} // namespace mivo
