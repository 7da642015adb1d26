// The program's command line.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace mivo {

struct TCommandLine {
    enum class TAction { Window, Help, Version, UsageError };
    TAction action = TAction::Window;
    std::vector<std::string> files;  // positional arguments: FILE [-comp]
    bool unattended = false;         // second argument "-comp", any letter case
    // --answer "QUESTION=VALUE": answers for #PROMPT= (and PROMPTFILE under "PROMPTFILE").
    std::vector<std::pair<std::string, std::string>> answers;
    bool dryRun = false;  // --dry-run: the whole run without writing anything
    bool quiet = false;   // --quiet: print only warnings, errors and the closing summary
    bool watch = false;   // --watch: run again on every change until stopped
    bool serve = false;   // --serve[=PORT]: watch, and serve the destination with live reload
    int servePort = 0;    // 0: the default port or the next free one
    std::string error;  // for UsageError
};

TCommandLine ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

} // namespace mivo
