#include "base/input_file.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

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

bool TInputFile::Stat(struct stat& info)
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

bool StatPath(const std::string& path, struct stat& info)
{
    return ::stat(path.c_str(), &info) == 0;
}

} // namespace mivo
