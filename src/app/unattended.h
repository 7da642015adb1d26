// The unattended run: PROJECT -comp.
#pragma once

#include <string>

#include "app/command_line.h"

namespace mivo {

class TConsolePrompts;

// Holds the project (project/project_lock.h), loads it, runs it, saves project and settings.
// Exit status: 0 finished, 1 could not start or ended with an error, 3 interrupted, 4 finished
// with errors logged when commandLine.strict. The application object exists; `prompts` shows
// prompts on a display, and is null without one (and with --no-input).
int RunUnattended(const TCommandLine& commandLine, TConsolePrompts* prompts);

// Why the project file at `path` cannot be run, or "" when it can be opened: a missing file,
// a folder, or the system's reason (a link loop, a folder on the way without permission).
std::string WhyNoProjectFile(const std::string& path);

} // namespace mivo
