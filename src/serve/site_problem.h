// An error of the last run as the served pages show it: the file it concerns (empty when the
// line names none) and the log's message.
#pragma once

#include <string>

namespace mivo {

struct TSiteProblem {
    std::string file;
    std::string message;
};

} // namespace mivo
