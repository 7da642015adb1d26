// The run's file work: writing an output file, copying a copy-only file. Both are written
// beside the target under a temporary name and renamed into place, so a crash or a full disk
// never leaves a half-written file.
#pragma once

#include <stdexcept>
#include <string>

namespace mivo {

// A file could not be read or written; the message names the path and the system's reason.
class TRunFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where an output below the destination root `root` may be written: `path` with "." and ".."
// resolved, when it lies below the root as written and also once the symbolic links among its
// folders that already exist are followed (a folder of the destination that links elsewhere
// must not carry an output out of it). Empty when the path would leave the root. Folders still
// missing are created by the caller below the approved ones, so the approved path is the one
// that is written.
std::string ConfinedOutputPath(const std::string& path, const std::string& root);

// Copies `source` to `target`, replacing what is there, and gives the copy the source's
// modification time. False (and the reason in `error`) when anything fails; the target is then
// left as it was.
bool CopyFileKeepingTime(const std::string& source, const std::string& target,
                         std::string* error = nullptr);

// Writes a run output to `path` through a temporary file beside it (base/atomic_file.h), not
// flushed to the disk first. Throws TRunFileError naming the path.
void WriteRunOutput(const std::string& path, const char* data, std::size_t size);

} // namespace mivo
