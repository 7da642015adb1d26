/*
 * Fits windows into a screen's available area and carries their size, corner and maximised state
 * from one run to the next in a settings file. Sizes are counted without the desktop's frame but
 * corners with it, as resize() and move() take them, so FrameOf supplies the difference. Restoring
 * and saving both identify the window by its object name, which has to be set beforehand and stay
 * the same. A settings file that cannot be read or written does not stop either of them.
 */
#include "ui/common/window_place.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "project/ini_store.h"
#include "project/window_places.h"

namespace mivo {

namespace {

// The frame the desktop draws around a window: known once the window has been shown; before
// that, room for a title bar and thin borders.
QMargins FrameOf(const QWidget& window)
{
    if (window.isVisible() && window.frameGeometry() != window.geometry()) {
        const QRect frame = window.frameGeometry();
        const QRect inner = window.geometry();
        return {inner.left() - frame.left(), inner.top() - frame.top(),
                frame.right() - inner.right(), frame.bottom() - inner.bottom()};
    }
    // This estimate makes a window 8 pixels wider and 36 higher than its inner size.
    return {4, 32, 4, 4};
}

} // namespace

// Null only when there is no screen at all, so callers check the result.
QScreen* ScreenOf(const QWidget& window)
{
    if (const QWidget* parent = window.parentWidget())
        if (QScreen* screen = parent->screen())
            return screen;
    return QGuiApplication::primaryScreen();
}

void FitInto(QWidget& window, const QRect& area)
{
    const QMargins frame = FrameOf(window);
    const QSize room = area.size().shrunkBy(frame);
    // The minimum size has the last word, even over the room. With an area of 1024 x 600 and the
    // estimated frame the room is 1016 x 564, so a window of 1200 x 500 becomes 1016 x 500.
    const QSize size = window.size().boundedTo(room).expandedTo(window.minimumSize());
    if (size != window.size())
        window.resize(size);
    // move() places the frame's corner.
    const QSize outer = size.grownBy(frame);
    QPoint corner = window.isVisible() ? window.frameGeometry().topLeft() : window.pos();
    // QRect's right() is the last pixel inside, hence the + 1: in an area from 0 to 1919 a window
    // 808 wide may start at 0 to 1112. The inner max keeps the upper limit from falling below the
    // lower one, which std::clamp does not allow; a window too wide for the area then starts at
    // its left edge.
    corner.setX(std::clamp(corner.x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width())));
    corner.setY(std::clamp(corner.y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height())));
    window.move(corner);
}

void RestoreWindowPlace(QWidget& window, const std::string& settingsFile, QSize defaultSize)
{
    QScreen* screen = ScreenOf(window);
    if (!screen) {
        window.resize(defaultSize);
        return;
    }
    const QRect area = screen->availableGeometry();
    std::optional<TWindowPlace> place;
    try {
        // Passes the full screen size, as SaveWindowPlace does, because the available area can
        // change with a task bar.
        place = ReadWindowPlace(settingsFile, window.objectName().toStdString(),
                                screen->size().width(), screen->size().height());
    } catch (const TIniIoError&) {
        // No place remembered.
    }
    if (place) {
        window.resize(place->width, place->height);
        window.move(place->x, place->y);
    } else {
        window.resize(defaultSize);
        // With an area of 1920 x 1040 at the origin, a window of 800 x 600 counts as 808 x 636
        // with the estimated frame and is placed at (555, 201).
        const QSize outer = window.size().boundedTo(area.size()).grownBy(FrameOf(window));
        window.move(area.center() - QPoint(outer.width() / 2, outer.height() / 2));
    }
    // A remembered place may no longer fit the available area, and a default size may be too large
    // for it.
    FitInto(window, area);
    // Maximising comes last, so that the size and corner set above are what the window goes back
    // to.
    if (place && place->maximised)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

void SaveWindowPlace(const QWidget& window, const std::string& settingsFile)
{
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    // A maximised window remembers the size it goes back to.
    const bool maximised = window.isMaximized();
    const QRect inner = maximised ? window.normalGeometry() : window.geometry();
    // normalGeometry() leaves out the frame, so the frame is taken off to get the corner move()
    // expects: an inner corner at (104, 132) with the estimated frame is stored as (100, 100).
    const QPoint corner = maximised ? inner.topLeft() - QPoint(FrameOf(window).left(),
                                                               FrameOf(window).top())
                                    : window.frameGeometry().topLeft();
    try {
        WriteWindowPlace(settingsFile, window.objectName().toStdString(), screen->size().width(),
                         screen->size().height(),
                         {corner.x(), corner.y(), inner.width(), inner.height(), maximised});
    } catch (const TIniIoError&) {
        // The window opens at its default place next time.
    }
}

} // namespace mivo
