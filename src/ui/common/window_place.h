// Windows on small screens: every window opens within the available area of its screen, and the
// main windows open where the user left them on a screen of that size.
#pragma once

#include <QRect>
#include <QSize>
#include <string>

class QScreen;
class QWidget;

namespace mivo {

// The screen `window` will show on: its parent's, else the primary one; null without a screen.
QScreen* ScreenOf(const QWidget& window);

// Shrinks `window` (no smaller than its minimum size) and moves it so that it lies within
// `area`, its frame included.
void FitInto(QWidget& window, const QRect& area);

// Opens `window` (named by its objectName) where it was left on a screen of this size, else
// at `defaultSize` in the middle of the screen; always within the screen's available area.
// An unreadable settings file counts as no place remembered.
void RestoreWindowPlace(QWidget& window, const std::string& settingsFile, QSize defaultSize);
// Remembers where `window` is now, for its next opening on a screen of this size. A settings
// file that cannot be written keeps the old place: nothing else depends on it.
void SaveWindowPlace(const QWidget& window, const std::string& settingsFile);

} // namespace mivo
