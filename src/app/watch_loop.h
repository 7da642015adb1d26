// PROJECT -comp --watch and --serve: the unattended run, then again on every change until a
// signal stops it. Each run prints its log as a single run does and the project is saved
// after each, so a kill loses at most the current run's log. With --serve the destination is
// served with live reload.
#pragma once

#include "app/command_line.h"

namespace mivo {

class TConsolePrompts;

// Exit status: 0 when stopped by SIGINT or SIGTERM (the current run stops at its next stop
// point and is saved), 1 when the watch could not start; a second signal ends the program at
// once with 3.
int RunWatching(const TCommandLine& commandLine, TConsolePrompts* prompts);

} // namespace mivo
