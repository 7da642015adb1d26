#include "engine/run_files.h"

#include <QRandomGenerator>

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

// The run writes a thousand outputs in a row. QSaveFile would flush each one to the disk before
// renaming it; an output can always be made again, so the run only makes sure that nobody ever
// sees a half-written file: the bytes go to a temporary file beside the target (an unpredictable
// name), which is renamed into place once complete.
class TAtomicWriter {
public:
    explicit TAtomicWriter(const std::string& target) : target_(target) {}
    ~TAtomicWriter() { Cancel(); }
    TAtomicWriter(const TAtomicWriter&) = delete;
    TAtomicWriter& operator=(const TAtomicWriter&) = delete;

    bool Open()
    {
        for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
            char suffix[24];
            std::snprintf(suffix, sizeof suffix, ".~%016llx",
                          static_cast<unsigned long long>(QRandomGenerator::global()->generate64()));
            temp_ = target_ + suffix;
            fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ < 0 && errno != EEXIST)
                return Fail();
        }
        return fd_ >= 0 || Fail();
    }

    bool Write(const char* data, std::size_t size)
    {
        while (size > 0) {
            const ssize_t n = ::write(fd_, data, size);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return Fail();
            }
            data += n;
            size -= static_cast<std::size_t>(n);
        }
        return true;
    }

    // Renames the finished file into place; `mtime`, when given, becomes its modification time.
    // A file that is replaced passes its permissions on.
    bool Commit(const struct timespec* mtime = nullptr)
    {
        struct stat old {};
        if (::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode))
            ::fchmod(fd_, old.st_mode & 07777);
        if (mtime) {
            const struct timespec times[2] = {{0, UTIME_OMIT}, *mtime};
            if (::futimens(fd_, times) != 0)
                return Fail();
        }
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0 || ::rename(temp_.c_str(), target_.c_str()) != 0) {
            const int saved = errno;
            ::unlink(temp_.c_str());
            errno = saved;
            return Fail();
        }
        return true;
    }

    void Cancel()
    {
        if (fd_ >= 0) {
            ::close(fd_);
            ::unlink(temp_.c_str());
            fd_ = -1;
        }
    }

    const std::string& Error() const { return error_; }

private:
    bool Fail()
    {
        error_ = std::strerror(errno);
        Cancel();
        return false;
    }

    std::string target_;
    std::string temp_;
    std::string error_;
    int fd_ = -1;
};

void WriteFileAtomically(const std::string& path, const char* data, std::size_t size)
{
    TAtomicWriter file(path);
    if (!file.Open() || !file.Write(data, size) || !file.Commit())
        throw TRunFileError("Could not write [" + path + "]: " + file.Error());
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
