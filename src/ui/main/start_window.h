// The windowed program: the main window until it closes. The application object exists.
#pragma once

#include "app/command_line.h"

namespace mivo {

int RunMainWindow(const TCommandLine& commandLine);

} // namespace mivo
