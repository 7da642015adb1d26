// Starts the windowed program: the main window, or the editor alone for an editor file.
#pragma once

#include "app/command_line.h"

namespace mivo {

int RunMainWindow(int& argc, char** argv, const TCommandLine& commandLine);

} // namespace mivo
