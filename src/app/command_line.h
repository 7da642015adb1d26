// The program's command line.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace mivo {

struct TCommandLine {
    enum class TAction { Window, Help, Version, UsageError };
    TAction action = TAction::Window;
    std::vector<std::string> files;  // the operands: at most one, the FILE or PROJECT
    bool unattended = false;         // "-comp" (any letter case): run PROJECT unattended
    // --answer "QUESTION=VALUE": answers for #PROMPT= (and PROMPTFILE under "PROMPTFILE").
    std::vector<std::pair<std::string, std::string>> answers;
    bool dryRun = false;   // --dry-run: the whole run without writing anything
    bool quiet = false;    // --quiet: print only warnings, errors and the closing summary
    bool strict = false;   // --strict: a run that logged an error ends with status 4
    bool noInput = false;  // --no-input: no prompt dialog, even with a display
    bool trust = false;    // --trust: the project's programs (RUN, SHELL) may run
    bool clean = false;    // --clean: remove the outputs of earlier runs no source makes any more
    bool watch = false;    // --watch: run again on every change until stopped
    bool serve = false;    // --serve[=PORT]: watch, and serve the destination with live reload
    int servePort = 0;     // 0: the default port or the next free one
    std::string error;     // for UsageError: one line, without the program's name
};

TCommandLine ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

} // namespace mivo
