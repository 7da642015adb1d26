// Which file of the served folder a request target names. Nothing outside the folder is ever
// named: a target that could climb out (a "..", escaped or not, a backslash, a NUL, an empty
// segment that reads as an absolute path) is refused before the disk is asked, and a file
// reached through a symbolic link that leads out of the folder is refused after.
#pragma once

#include <string>
#include <string_view>

namespace mivo {

struct TSiteFile {
    enum class TKind {
        File,        // `path` is the file to send
        AddSlash,    // a folder named without its closing "/": `path` is the target to send to
        NotFound,
        Forbidden,
        BadRequest,  // a broken percent escape
    };
    TKind kind = TKind::NotFound;
    std::string path;
};

// `root` is the served folder; `target` the request target as sent (a query is ignored). A
// folder's page is its index.html; a folder without one is not found (no listings).
TSiteFile ResolveSitePath(const std::string& root, std::string_view target);

} // namespace mivo
