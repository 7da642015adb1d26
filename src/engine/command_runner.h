// The command runner behind the boiler plates' RUN command: starts a program directly (never
// through a shell), waits for it and captures its standard output.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/text_helpers.h"

namespace mivo {

// Splits parameters into arguments the way a shell splits words: blanks and tabs separate,
// single or double quotes group (and are dropped), nothing else is interpreted - no variables,
// no globbing, no escapes, no redirection. An unclosed quote runs to the end of the text.
TStringList SplitShellWords(std::string_view text);

struct TCommandResult {
    bool ok = false;             // started and ended normally (the exit code is not examined)
    bool timedOut = false;       // killed after the time limit
    bool stopped = false;        // killed because the caller asked to stop
    std::string output;          // standard output, as bytes
};

// Runs `program` with `arguments` in the folder `workingDirectory` (empty: the program's own),
// standard input closed, and waits for the end, at most `timeoutMs` milliseconds. While
// waiting, `whileWaiting` is called every few milliseconds; when it returns false the program
// is killed with SIGKILL (a stop request).
TCommandResult RunCommand(const std::string& program, const TStringList& arguments,
                          const std::string& workingDirectory, int timeoutMs,
                          const std::function<bool()>& whileWaiting);

} // namespace mivo
