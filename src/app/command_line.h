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
    bool trust = false;   // --trust: the project may start programs and open things
    std::string error;  // for UsageError
};

TCommandLine ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

} // namespace mivo
