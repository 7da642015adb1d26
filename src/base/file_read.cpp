/*
 * Reads whole files through raw descriptors, into a caller's string or a buffer kept from file to
 * file, and turns stat results into comparable stamps. Both readers open through one scoped
 * descriptor owner, hand back its errno when the open failed, then read until a call gives 0
 * bytes, doubling their room when it is full.
 */
#include "base/file_read.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mivo {

namespace {

// A file opened for reading, closed at the end of the scope.
struct TReadOnlyFile {
    explicit TReadOnlyFile(const std::string& path, int flags = 0)
        : fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | flags)), error(fd < 0 ? errno : 0)
    {
    }
    ~TReadOnlyFile()
    {
        if (fd >= 0)
            ::close(fd);
    }
    TReadOnlyFile(const TReadOnlyFile&) = delete;
    TReadOnlyFile& operator=(const TReadOnlyFile&) = delete;

    // Must stay declared before error: members are initialised in declaration order, and error is
    // worked out from fd and the errno that open has just set.
    int fd;
    int error;
};

} // namespace

int ReadWholeFile(const std::string& path, std::string& bytes)
{
    const TReadOnlyFile file(path);
    if (file.error != 0)
        return file.error;
    const int fd = file.fd;
    struct stat st {};
    std::size_t capacity = 65536;
    // The extra byte leaves room for the read that finds the end: a 100-byte file gets 101 bytes,
    // one read can take 100, and the next returns 0 without the string being doubled.
    if (::fstat(fd, &st) == 0 && st.st_size > 0)
        capacity = static_cast<std::size_t>(st.st_size) + 1;
    bytes.resize(capacity);
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size())
            bytes.resize(bytes.size() * 2);
        const ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            bytes.clear();
            return error;
        }
        if (n == 0)
            break;
        used += static_cast<std::size_t>(n);
    }
    bytes.resize(used);
    return 0;
}

int TReadBuffer::Read(const std::string& path, bool followLink)
{
    size_ = 0;
    const TReadOnlyFile file(path, followLink ? 0 : O_NOFOLLOW);
    if (file.error != 0)
        return file.error;
    const int fd = file.fd;
    if (capacity_ == 0)
        Reserve(65536);
    for (;;) {
        // Room must be left before each read: asked for 0 bytes, read returns 0, and a file that
        // exactly filled the buffer would seem to have ended.
        if (size_ == capacity_)
            Reserve(capacity_ * 2);
        const ssize_t n = ::read(fd, data_.get() + size_, capacity_ - size_);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            size_ = 0;
            return error;
        }
        if (n == 0)
            return 0;
        size_ += static_cast<std::size_t>(n);
    }
}

void TReadBuffer::Assign(std::string_view bytes)
{
    // Emptied first so that Reserve has no old bytes to copy; `bytes` must not point into this
    // buffer.
    size_ = 0;
    if (bytes.size() > capacity_)
        Reserve(bytes.size());
    if (!bytes.empty())
        std::memcpy(data_.get(), bytes.data(), bytes.size());
    size_ = bytes.size();
}

void TReadBuffer::Reserve(std::size_t capacity)
{
    // Not value-initialised: every byte is written by a read before it is looked at.
    auto bigger = std::make_unique_for_overwrite<char[]>(capacity);
    if (size_ > 0)
        std::memcpy(bigger.get(), data_.get(), size_);
    data_ = std::move(bigger);
    capacity_ = capacity;
}

TFileStamp FileStampOf(const struct stat& info)
{
    TFileStamp stamp;
    stamp.exists = true;
    stamp.size = static_cast<std::int64_t>(info.st_size);
    stamp.modifiedSeconds = static_cast<std::int64_t>(info.st_mtim.tv_sec);
    stamp.modifiedNanoseconds = static_cast<std::int64_t>(info.st_mtim.tv_nsec);
    stamp.inode = static_cast<std::uint64_t>(info.st_ino);
    stamp.device = static_cast<std::uint64_t>(info.st_dev);
    return stamp;
}

TFileStamp FileStampOf(const std::string& path)
{
    struct stat info {};
    // stat follows links, so a link gets its target's stamp; any failure gives the default one.
    return ::stat(path.c_str(), &info) == 0 ? FileStampOf(info) : TFileStamp{};
}

} // namespace mivo
