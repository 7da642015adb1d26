// The run's file work: reading a source file as lines, writing an output file, copying a
// copy-only file. Outputs and copies are written beside the target under a temporary name and
// renamed into place, so a crash or a full disk never leaves a half-written file.
#pragma once

#include <stdexcept>
#include <string>

#include "base/text_helpers.h"

namespace mivo {

// A file could not be read or written; the message names the path and the system's reason.
class TRunFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A source file's lines, reusing the storage of the previous file: the run reads a thousand
// files one after the other and need not allocate afresh for every line.
class TLineBuffer {
public:
    // Reads `path` whole and splits it at CR, LF and CR LF; a last line without a line end is
    // kept. Throws TRunFileError when the file cannot be read.
    void Read(const std::string& path);

    std::size_t Count() const { return count_; }
    std::string& operator[](std::size_t i) { return lines_[i]; }

    // Writes the lines to `path`, each one (the last included) followed by CR LF.
    // Throws TRunFileError when the file cannot be written.
    void Write(const std::string& path);

    // Forgets the lines (their storage stays for the next file).
    void Release() { count_ = 0; }

private:
    TStringList lines_;
    std::size_t count_ = 0;
    std::string bytes_;
};

// Copies `source` to `target`, replacing what is there, and gives the copy the source's
// modification time. False (and the reason in `error`) when anything fails; the target is then
// left as it was.
bool CopyFileKeepingTime(const std::string& source, const std::string& target,
                         std::string* error = nullptr);

// Writes `bytes` to `path` through a temporary file beside it. Throws TRunFileError.
void WriteFileAtomically(const std::string& path, const char* data, std::size_t size);

} // namespace mivo
