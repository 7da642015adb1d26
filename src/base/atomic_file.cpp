#include "base/atomic_file.h"

#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace mivo {

TAtomicWriter::TAtomicWriter(std::string target, bool sync)
    : target_(std::move(target)), sync_(sync)
{
}

TAtomicWriter::~TAtomicWriter()
{
    Cancel();
}

bool TAtomicWriter::Open()
{
    struct stat old {};
    return Open(::stat(target_.c_str(), &old) == 0 ? &old : nullptr);
}

bool TAtomicWriter::Open(const struct stat* existing)
{
    written_ = sent_ = 0;
    // The rename would replace a file its user may not write (a read-only project file, say)
    // without asking: refuse, as writing it in place would. One look at the target serves this
    // check and the permissions the new file takes over.
    if (existing) {
        if (::access(target_.c_str(), W_OK) != 0)
            return Fail();
        if (S_ISREG(existing->st_mode))
            mode_ = existing->st_mode & 07777;
    }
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

bool TAtomicWriter::Write(const char* data, std::size_t size)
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
        written_ += static_cast<std::uint64_t>(n);
    }
    StartWriteback();
    return true;
}

void TAtomicWriter::StartWriteback()
{
    constexpr std::uint64_t Batch = 512 * 1024;
    if (!sync_ || written_ - sent_ < Batch)
        return;
    // Only a start: the fsync at Commit is what makes the file safe.
    ::sync_file_range(fd_, static_cast<off_t>(sent_), static_cast<off_t>(written_ - sent_),
                      SYNC_FILE_RANGE_WRITE);
    sent_ = written_;
}

std::uint64_t TAtomicWriter::CopyFrom(int from, std::uint64_t offset, std::uint64_t size)
{
    std::uint64_t done = 0;
    while (done < size) {
        auto at = static_cast<off_t>(offset + done);
        const ssize_t n = ::copy_file_range(from, &at, fd_, nullptr,
                                            static_cast<std::size_t>(size - done), 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::uint64_t>(n);
        written_ += static_cast<std::uint64_t>(n);
    }
    StartWriteback();
    return done;
}

bool TAtomicWriter::Commit(const struct timespec* mtime)
{
    if (mode_ >= 0)
        ::fchmod(fd_, static_cast<mode_t>(mode_));
    if (mtime) {
        const struct timespec times[2] = {{0, UTIME_OMIT}, *mtime};
        if (::futimens(fd_, times) != 0)
            return Fail();
    }
    if (sync_ && ::fsync(fd_) != 0)
        return Fail();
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

void TAtomicWriter::Cancel()
{
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(temp_.c_str());
        fd_ = -1;
    }
}

bool TAtomicWriter::Fail()
{
    error_ = std::strerror(errno);
    Cancel();
    return false;
}

bool WriteFileAtomically(const std::string& path, std::string_view data, std::string* error,
                         bool sync)
{
    TAtomicWriter file(path, sync);
    if (file.Open() && file.Write(data.data(), data.size()) && file.Commit())
        return true;
    if (error)
        *error = file.Error();
    return false;
}

} // namespace mivo
