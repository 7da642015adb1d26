// Outputs of earlier runs that no source makes any more: a source was deleted or renamed, and
// the file it gave stays in the destination. A run's log names every output it wrote or left
// unchanged and every copy it made, with the time; what the earlier logs name, this run's log
// does not, and nobody changed since the line that named it, is stale. Nothing else is: not a
// file no run of the project wrote, not one outside the destination, not one edited since.
#pragma once

#include <string>
#include <vector>

#include "project/log_lines.h"

namespace mivo {

// `earlier`: the logs of earlier runs (the project's log and last-run log as loaded); `now`:
// this run's log; `destRoot`: the destination folder, absolute, ending in "/". In the order
// the earlier logs first name them.
std::vector<std::string> StaleOutputs(const std::vector<const TLogLines*>& earlier,
                                      const TLogLines& now, const std::string& destRoot);

// The output a log line names as written, left unchanged, skipped or copied to ("" for any
// other line), and the line's time as text.
struct TNamedOutput {
    std::string path;
    std::string stamp;
};
TNamedOutput OutputNamedBy(std::string_view line);

} // namespace mivo
