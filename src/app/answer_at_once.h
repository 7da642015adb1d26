// The command lines answered without starting anything: --help, --version and usage errors.
#pragma once

#include "app/command_line.h"

namespace mivo {

// True when `commandLine` is answered by printing alone; `status` is then the exit status.
bool AnswerAtOnce(const TCommandLine& commandLine, int& status);

} // namespace mivo
