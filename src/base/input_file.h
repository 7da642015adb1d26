// Files read by descriptor, in one place: a file opened for reading, read in full chunks or at
// an offset, and closed with its owner; and what is at a path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/stat.h>

namespace mivo {

class TInputFile {
public:
    // No file: IsOpen() is false.
    TInputFile() = default;
    // Opens `path` for reading; Error() says why when that failed.
    explicit TInputFile(const std::string& path);
    ~TInputFile();
    TInputFile(TInputFile&& other) noexcept;
    TInputFile& operator=(TInputFile&& other) noexcept;
    TInputFile(const TInputFile&) = delete;
    TInputFile& operator=(const TInputFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    // The system's error number of the last failure; 0 when there was none.
    int Error() const { return error_; }

    // Another owner of the same open file (a duplicated descriptor): it reads the bytes of the
    // file that was opened even after another file is renamed over its path.
    TInputFile Share() const;

    // What the open file is now.
    bool Stat(struct stat& info) const;
    // Fills `into` with up to `size` bytes, fewer only at the end of the file; -1 on failure.
    std::int64_t Read(char* into, std::size_t size);
    // As Read, from `offset` on, leaving the position of Read alone (pread).
    std::int64_t ReadAt(char* into, std::size_t size, std::uint64_t offset) const;

private:
    int fd_ = -1;
    mutable int error_ = 0;
};

// What is at `path`; false when nothing is. With `followLink` (stat) a dangling link is
// nothing; without it (lstat) the link itself counts.
bool StatPath(const std::string& path, struct stat& info, bool followLink = true);

} // namespace mivo
