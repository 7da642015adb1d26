// What the program does once the command line is understood: the unattended run, the editor
// alone, or the main window.
#pragma once

#include <string>

#include "app/command_line.h"

namespace mivo {

int StartUp(int& argc, char** argv, const TCommandLine& commandLine);

// A file the editor opens rather than the main window: ".mgtemplate", ".mginc", ".mgboiler",
// ".mgcfg" or ".mgplate", in any letter case.
bool IsEditorFile(const std::string& path);

} // namespace mivo
