// The one start of both programs: the command line, the answers given at once, and the
// unattended run without a display, which needs nothing beyond QtCore. What needs the windows
// is left to `startWindows`: the windowed program opens them, the program users start hands the
// command line to the windowed program beside it.
#pragma once

#include "app/command_line.h"

namespace mivo {

using TStartWindows = int (*)(int& argc, char** argv, const TCommandLine& commandLine);

int ProgramMain(int argc, char** argv, TStartWindows startWindows);

} // namespace mivo
