// What the program does once the command line is understood: the unattended run, the editor
// alone, or the main window.
#pragma once

#include "app/command_line.h"

namespace mivo {

int StartUp(int& argc, char** argv, const TCommandLine& commandLine);

} // namespace mivo
