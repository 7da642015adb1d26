#include "engine/run_files.h"

#include "base/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mivo {

void TLineBuffer::Read(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw TRunFileError("Could not read [" + path + "]: " + std::strerror(errno));
    struct TCloser {
        int fd;
        ~TCloser() { ::close(fd); }
    } closer{fd};
    // Read to the end rather than trusting the size, which may change or be unknown.
    struct stat st {};
    std::size_t capacity = 65536;
    if (::fstat(fd, &st) == 0 && st.st_size > 0)
        capacity = static_cast<std::size_t>(st.st_size) + 1;
    bytes_.resize(capacity);
    std::size_t used = 0;
    for (;;) {
        if (used == bytes_.size())
            bytes_.resize(bytes_.size() * 2);
        const ssize_t n = ::read(fd, bytes_.data() + used, bytes_.size() - used);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw TRunFileError("Could not read [" + path + "]: " + std::strerror(errno));
        }
        if (n == 0)
            break;
        used += static_cast<std::size_t>(n);
    }

    count_ = 0;
    const char* p = bytes_.data();
    const char* end = p + used;
    while (p < end) {
        const char* q = p;
        while (q < end && *q != '\r' && *q != '\n')
            ++q;
        if (count_ < lines_.size())
            lines_[count_].assign(p, static_cast<std::size_t>(q - p));
        else
            lines_.emplace_back(p, static_cast<std::size_t>(q - p));
        ++count_;
        if (q < end && *q == '\r' && q + 1 < end && q[1] == '\n')
            q += 2;
        else if (q < end)
            ++q;
        p = q;
    }
}

void TLineBuffer::Write(const std::string& path)
{
    bytes_.clear();
    for (std::size_t i = 0; i < count_; ++i) {
        bytes_ += lines_[i];
        bytes_ += "\r\n";
    }
    WriteFileAtomically(path, bytes_.data(), bytes_.size());
}

// The run writes a thousand outputs in a row; an output can always be made again, so it is not
// flushed to the disk before the rename, only never seen half-written.
void WriteFileAtomically(const std::string& path, const char* data, std::size_t size)
{
    std::string error;
    if (!mivo::WriteFileAtomically(path, std::string_view(data, size), &error))
        throw TRunFileError("Could not write [" + path + "]: " + error);
}

bool CopyFileKeepingTime(const std::string& source, const std::string& target, std::string* error)
{
    auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        return false;
    };
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return fail(source + ": " + std::strerror(errno));
    struct TCloser {
        int fd;
        ~TCloser() { ::close(fd); }
    } closer{in};
    struct stat st {};
    if (::fstat(in, &st) != 0)
        return fail(source + ": " + std::strerror(errno));

    TAtomicWriter out(target);
    if (!out.Open())
        return fail(target + ": " + out.Error());
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(in, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const std::string reason = std::strerror(errno);
            out.Cancel();
            return fail(source + ": " + reason);
        }
        if (n == 0)
            break;
        if (!out.Write(chunk, static_cast<std::size_t>(n)))
            return fail(target + ": " + out.Error());
    }
    if (!out.Commit(&st.st_mtim))
        return fail(target + ": " + out.Error());
    return true;
}

} // namespace mivo
