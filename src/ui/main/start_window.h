// The windowed program: the main window until it closes. The application object exists.
#pragma once

#include <string>
#include <vector>

namespace mivo {

// `files`: the command line's files; the first is loaded at the first showing.
int RunMainWindow(const std::vector<std::string>& files);

} // namespace mivo
