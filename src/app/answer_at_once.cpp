#include "app/answer_at_once.h"

#include <cstdio>
#include <string>

// Plain stdio: <iostream> would set up its streams (and a locale) at every start of the
// program, for the few runs that print one of these texts.

namespace mivo {

bool AnswerAtOnce(const TCommandLine& commandLine, int& status)
{
    switch (commandLine.action) {
    case TCommandLine::TAction::Help:
        std::fputs(UsageText().c_str(), stdout);
        status = 0;
        return true;
    case TCommandLine::TAction::Version:
        std::fputs("mivotextgen " MIVO_VERSION "\n", stdout);
        status = 0;
        return true;
    case TCommandLine::TAction::UsageError:
        std::fputs(("mivotextgen: " + commandLine.error + "\n" + UsageText()).c_str(), stderr);
        status = 2;
        return true;
    case TCommandLine::TAction::Window:
        break;
    }
    return false;
}

} // namespace mivo
