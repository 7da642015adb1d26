// The screenshot tools: tests run by hand that save pictures of windows. Each is skipped
// unless its variable names where the pictures go.
#pragma once

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QTest>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>

// Declares `target`, read from the variable, or skips the tool when the variable is unset.
#define MIVO_SCREENSHOT_TARGET(target, variable, what)                                        \
    const QString target = qEnvironmentVariable(variable);                                   \
    if (target.isEmpty())                                                                     \
    GTEST_SKIP() << "set " variable " to " what

namespace mivo::test {

// The offscreen pointer rests over the tool bar: no button is drawn as hovered.
inline void ClearHover(QWidget& window)
{
    for (QToolButton* button : window.findChildren<QToolButton*>()) {
        button->setAttribute(Qt::WA_UnderMouse, false);
        button->update();
    }
}

// The widget as drawn, into a PNG file; the file's folder is made on the way.
inline bool SaveGrab(QWidget& widget, const QString& file)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    return widget.grab().save(file);
}

// The screen within the rectangle (all of it when empty), for popups and tool tips that are
// windows of their own.
inline bool SaveScreen(const QString& file, QScreen* screen = nullptr, const QRect& area = {})
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QPixmap shot = area.isEmpty()
                             ? screen->grabWindow(0)
                             : screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    return shot.save(file);
}

}  // namespace mivo::test
