// Whether the program has a screen to draw on. QtCore only: the unattended program asks it
// before it decides whether it needs the windowed one.
#pragma once

namespace mivo {

// A display the program can show a dialog on: not the offscreen or minimal platform, and a
// window system named by the environment.
bool HasDisplay();

} // namespace mivo
