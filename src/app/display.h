// Whether the program has a screen to draw on, and opening it for the windows.
#pragma once

#include <QApplication>
#include <memory>

#include "app/has_display.h"

namespace mivo {

// The application object of the windowed program, or null when no display can be reached
// (none named, or the one named does not answer). The offscreen and minimal platforms named
// in QT_QPA_PLATFORM are taken as chosen.
std::unique_ptr<QApplication> OpenDisplay(int& argc, char** argv);

} // namespace mivo
