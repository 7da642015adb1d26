// The engine's reading of files by descriptor, in one place: a file opened for reading, read in
// full chunks and closed with its owner.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/stat.h>

namespace mivo {

class TInputFile {
public:
    // Opens `path` for reading; Error() says why when that failed.
    explicit TInputFile(const std::string& path);
    ~TInputFile();
    TInputFile(const TInputFile&) = delete;
    TInputFile& operator=(const TInputFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    // The system's error number of the last failure; 0 when there was none.
    int Error() const { return error_; }
    // The descriptor, for a caller that hands it on (a copy inside the kernel).
    int Descriptor() const { return fd_; }

    // What the open file is now.
    bool Stat(struct stat& info);
    // Fills `into` with up to `size` bytes, fewer only at the end of the file; -1 on failure.
    std::int64_t Read(char* into, std::size_t size);

private:
    int fd_;
    int error_ = 0;
};

// What is at `path`, links followed; false when nothing is (a dangling link included).
bool StatPath(const std::string& path, struct stat& info);

} // namespace mivo
