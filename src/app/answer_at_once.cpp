#include "app/answer_at_once.h"

#include <iostream>

namespace mivo {

bool AnswerAtOnce(const TCommandLine& commandLine, int& status)
{
    switch (commandLine.action) {
    case TCommandLine::TAction::Help:
        std::cout << UsageText();
        status = 0;
        return true;
    case TCommandLine::TAction::Version:
        std::cout << "mivotextgen " << MIVO_VERSION << "\n";
        status = 0;
        return true;
    case TCommandLine::TAction::UsageError:
        std::cerr << "mivotextgen: " << commandLine.error << "\n" << UsageText();
        status = 2;
        return true;
    case TCommandLine::TAction::Window:
        break;
    }
    return false;
}

} // namespace mivo
