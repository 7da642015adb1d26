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

// Copies `source` to `target`, replacing what is there, and gives the copy the source's
// modification time. False (and the reason in `error`) when anything fails; the target is then
// left as it was.
bool CopyFileKeepingTime(const std::string& source, const std::string& target,
                         std::string* error = nullptr);

// Writes `bytes` to `path` through a temporary file beside it. Throws TRunFileError.
void WriteFileAtomically(const std::string& path, const char* data, std::size_t size);

} // namespace mivo
