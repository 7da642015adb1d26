// Where the help page is: the program runs from its build folder or a copied folder (help
// beside it) as well as from an installed prefix (help below share/).
#pragma once

#include <string>

namespace mivo {

// "Help/index.html" in programDir when it exists, else
// "../share/mivotextgen/Help/index.html" relative to programDir when that exists (the layout
// of `cmake --install` and of the package); empty when neither exists. Paths are absolute and
// clean (no "..").
std::string HelpFilePath(const std::string& programDir);

// The same for the running program's own folder.
std::string HelpFilePath();

} // namespace mivo
