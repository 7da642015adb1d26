// The list that ends a dry run: what the run would write, each marked new, changed or
// unchanged, with the files a real run could not write there (a read-only folder or file)
// said as such, and the outputs of earlier runs that would be stale.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/run_files.h"

namespace mivo {

struct TDryRunReport {
    std::vector<std::string> lines;
    std::size_t unwritable = 0;  // planned files a real run would fail on: errors of the run
};

TDryRunReport DryRunReport(const std::vector<TPlannedOutput>& planned,
                           const std::vector<std::string>& stale);

// Why a real run could not write `path` (the system's reason), or "" when it could: the file's
// folder, or the nearest one that exists and would hold the folders still to be made, must
// take new files, and a file already there must be writable.
std::string WhyNotWritable(const std::string& path);

} // namespace mivo
