// Where the small dialogs appear: centred, and always within the screen's available area.
#pragma once

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "ui/common/window_place.h"

namespace mivo {

// Centres a window on the screen it will show on (the parent's, else the primary one),
// shrunk to fit when the screen is smaller. Moving it first also keeps Qt from centring it
// over its parent instead.
inline void CentreOnScreen(QWidget& window)
{
    QScreen* screen = ScreenOf(window);
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    FitInto(window, area);
    QRect frame = window.frameGeometry();
    frame.moveCenter(area.center());
    window.move(frame.topLeft());
    FitInto(window, area);
}

// Centres a window over another (the owner), falling back to the screen; it stays within the
// owner's screen.
inline void CentreOver(QWidget& window, const QWidget* owner)
{
    if (!owner || !owner->isVisible()) {
        CentreOnScreen(window);
        return;
    }
    QRect frame = window.frameGeometry();
    frame.moveCenter(owner->frameGeometry().center());
    window.move(frame.topLeft());
    if (QScreen* screen = owner->screen())
        FitInto(window, screen->availableGeometry());
}

} // namespace mivo
