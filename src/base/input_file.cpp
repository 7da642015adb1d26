#include "base/input_file.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include <utility>

namespace mivo {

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
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd_, into + got, size - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error_ = errno;
            return -1;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    return static_cast<std::int64_t>(got);
}

std::int64_t TInputFile::ReadAt(char* into, std::size_t size, std::uint64_t offset) const
{
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::pread(fd_, into + got, size - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error_ = errno;
            return -1;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    return static_cast<std::int64_t>(got);
}

bool StatPath(const std::string& path, struct stat& info, bool followLink)
{
    return (followLink ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info)) == 0;
}

} // namespace mivo
