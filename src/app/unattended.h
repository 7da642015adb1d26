// The unattended run: PROJECT -comp.
#pragma once

#include "app/command_line.h"

namespace mivo {

// Loads the project, runs it, saves project and settings. Exit status: 0 finished, 1 could not
// start or ended with an error, 3 interrupted. The application object exists; `display` tells
// whether it is a QApplication on a display, where prompts can be shown.
int RunUnattended(const TCommandLine& commandLine, bool display);

} // namespace mivo
