// Relative file names for the editor's include and shell directives.
#pragma once

#include <string>
#include <string_view>

namespace mivo {

// The root folder of the file system (mount) that holds `path`, ending in "/"; for a path that
// does not exist yet, that of its nearest existing folder. Empty for an empty path.
std::string FileSystemRoot(std::string_view path);

// `file` as seen from the folder `baseFolder`: one "../" for every folder level of the base
// below the part both share, then the rest of the file's path, separated by "/". Both paths are
// cleaned of "." and ".." first and compared exactly, as the file system does. When the base is
// empty, or the file lies on another file system than the base (the counterpart of another
// drive), the result is the file's full path.
std::string RelativePath(std::string_view baseFolder, std::string_view file);

} // namespace mivo
