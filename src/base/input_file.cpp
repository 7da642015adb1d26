/*
 * Wraps a file descriptor in an owner that can be moved and that closes it once. Read and ReadAt
 * both run through ReadFully, which repeats short reads, and differ only in whose position they
 * use: the descriptor's own or one worked out from the offset. Failures leave errno in error_,
 * which a later success does not reset, so look at it only after a call has failed.
 */
#include "base/input_file.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include <utility>

namespace mivo {

namespace {

// Fills `into` through `read(to, left, done)` (read or pread) until `size` bytes are in or the
// file ends; a read cut short by a signal (EINTR) is made again. -1 and `error` on failure.
template <typename TRead>
std::int64_t ReadFully(char* into, std::size_t size, int& error, TRead&& read)
{
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = read(into + got, size - got, got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = errno;
            return -1;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    return static_cast<std::int64_t>(got);
}

} // namespace

TInputFile::TInputFile(const std::string& path)
    : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC))
{
    if (fd_ < 0)
        error_ = errno;
}

TInputFile::~TInputFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

// The source is left with -1, so its destructor does not close the descriptor taken over here.
TInputFile::TInputFile(TInputFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), error_(other.error_)
{
}

TInputFile& TInputFile::operator=(TInputFile&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        error_ = other.error_;
    }
    return *this;
}

TInputFile TInputFile::Share() const
{
    TInputFile shared;
    // A duplicate shares the file position, so Read on one owner moves the other; ReadAt is
    // unaffected. When no file is open, fcntl fails and the result carries the error.
    shared.fd_ = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    if (shared.fd_ < 0)
        shared.error_ = errno;
    return shared;
}

bool TInputFile::Stat(struct stat& info) const
{
    if (::fstat(fd_, &info) == 0)
        return true;
    error_ = errno;
    return false;
}

std::int64_t TInputFile::Read(char* into, std::size_t size)
{
    return ReadFully(into, size, error_, [this](char* to, std::size_t left, std::size_t) {
        return ::read(fd_, to, left);
    });
}

std::int64_t TInputFile::ReadAt(char* into, std::size_t size, std::uint64_t offset) const
{
    const auto at = [this, offset](char* to, std::size_t left, std::size_t done) {
        // After 30 bytes from offset 100, the next call asks at 130.
        return ::pread(fd_, to, left, static_cast<off_t>(offset + done));
    };
    return ReadFully(into, size, error_, at);
}

bool StatPath(const std::string& path, struct stat& info, bool followLink)
{
    return (followLink ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info)) == 0;
}

} // namespace mivo
