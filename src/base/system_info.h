// Questions put to the operating system. Each answer is empty when the system cannot answer.
#pragma once

#include <string>
#include <string_view>

namespace mivo {

// There is no Windows folder here: always empty.
std::string GetWindowsFolder();

// The temporary-files folder ($TMPDIR or /tmp) ending in "/".
std::string GetTempFolder();

// Login name of the user, whole.
std::string GetUserNameText();

// Host name of the machine, whole.
std::string GetComputerNameText();

// A named user folder ("AppData", "Personal", "Desktop", ...) ending in "/"; an unknown name
// gives a single "/".
std::string ShellFolder(std::string_view name);

} // namespace mivo
