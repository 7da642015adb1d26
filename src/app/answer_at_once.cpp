#include "app/answer_at_once.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

// Plain stdio: <iostream> would set up its streams (and a locale) at every start of the
// program, for the few runs that print one of these texts.

namespace mivo {

namespace {

// The whole text reaches standard output, or the program says why not (a full disk, a closed
// descriptor): a script that asked for it must not take an empty answer for a good one.
int Print(const std::string& text, const char* what)
{
    errno = 0;
    const bool written = std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
    if (written)
        return 0;
    const int reason = errno;
    std::fprintf(stderr, "mivotextgen: cannot write the %s to standard output: %s\n", what,
                 std::strerror(reason != 0 ? reason : EIO));
    return 1;
}

} // namespace

bool AnswerAtOnce(const TCommandLine& commandLine, int& status)
{
    switch (commandLine.action) {
    case TCommandLine::TAction::Help:
        status = Print(UsageText(), "help");
        return true;
    case TCommandLine::TAction::Version:
        status = Print("mivotextgen " MIVO_VERSION "\n", "version");
        return true;
    case TCommandLine::TAction::UsageError:
        std::fputs(("mivotextgen: " + commandLine.error + "\nTry 'mivotextgen --help'.\n").c_str(),
                   stderr);
        status = 2;
        return true;
    case TCommandLine::TAction::Window:
        break;
    }
    return false;
}

} // namespace mivo
