// The unattended run: PROJECT -comp.
#pragma once

#include "app/command_line.h"

namespace mivo {

class TConsolePrompts;

// Holds the project (project/project_lock.h), loads it, runs it, saves project and settings.
// Exit status: 0 finished, 1 could not start or ended with an error, 3 interrupted, 4 finished
// with errors logged when commandLine.strict. The application object exists; `prompts` shows
// prompts on a display, and is null without one (and with --no-input).
int RunUnattended(const TCommandLine& commandLine, TConsolePrompts* prompts);

} // namespace mivo
