#include "base/atomic_file.h"

#include <QRandomGenerator>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/uio.h>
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

bool TAtomicWriter::Claim(const struct stat* existing)
{
    // The rename would replace a file its user may not write (a read-only project file, say)
    // without asking: refuse, as writing it in place would. One look at the target serves this
    // check and the permissions the new file takes over.
    if (existing) {
        if (::access(target_.c_str(), W_OK) != 0)
            return Fail();
        if (S_ISREG(existing->st_mode))
            mode_ = existing->st_mode & 07777;
    }
    return true;
}

std::string TAtomicWriter::TempName() const
{
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".~%016llx",
                  static_cast<unsigned long long>(QRandomGenerator::global()->generate64()));
    return target_ + suffix;
}

bool TAtomicWriter::Open(const struct stat* existing)
{
    written_ = sent_ = 0;
    unnamed_ = false;
    if (!Claim(existing))
        return false;
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        temp_ = TempName();
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST)
            return Fail();
    }
    return fd_ >= 0 || Fail();
}

bool TAtomicWriter::OpenUnnamedToReplace()
{
    struct stat old {};
    const bool exists = ::stat(target_.c_str(), &old) == 0;
    written_ = sent_ = 0;
    if (!Claim(exists ? &old : nullptr))
        return false;
    return OpenUnnamed() || Open(exists ? &old : nullptr);
}

bool TAtomicWriter::OpenUnnamed()
{
    written_ = sent_ = 0;
    const std::size_t slash = target_.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".")
                               : slash == 0                ? std::string("/")
                                                           : target_.substr(0, slash);
    fd_ = ::open(folder.c_str(), O_WRONLY | O_TMPFILE | O_CLOEXEC, 0666);
    unnamed_ = fd_ >= 0;
    return unnamed_;
}

bool TAtomicWriter::Write(const std::vector<std::string_view>& pieces)
{
    // writev takes at most IOV_MAX pieces at a time and may write fewer bytes than asked.
    constexpr std::size_t Batch = IOV_MAX < 256 ? IOV_MAX : 256;
    struct iovec vec[Batch];
    std::size_t next = 0;  // the first piece not yet in a batch
    std::size_t skip = 0;  // bytes of it already written
    while (next < pieces.size()) {
        std::size_t count = 0;
        for (std::size_t k = next; k < pieces.size() && count < Batch; ++k) {
            const std::size_t from = k == next ? skip : 0;
            vec[count].iov_base = const_cast<char*>(pieces[k].data() + from);
            vec[count].iov_len = pieces[k].size() - from;
            ++count;
        }
        const ssize_t n = ::writev(fd_, vec, static_cast<int>(count));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Fail();
        }
        written_ += static_cast<std::uint64_t>(n);
        auto done = static_cast<std::size_t>(n);
        while (next < pieces.size() && done >= pieces[next].size() - skip) {
            done -= pieces[next].size() - skip;
            skip = 0;
            ++next;
        }
        skip += done;
    }
    StartWriteback();
    return true;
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

bool TAtomicWriter::SkipTo(std::uint64_t offset)
{
    if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0)
        return Fail();
    written_ = sent_ = offset;
    return true;
}

bool TAtomicWriter::WriteAt(std::uint64_t offset, std::string_view bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd_, bytes.data() + done, bytes.size() - done,
                                   static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Fail();
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void TAtomicWriter::StartWritingOut()
{
    if (written_ > sent_)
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
    // An unnamed file gets a temporary name only now, for the rename.
    for (int attempt = 0; unnamed_ && attempt < 100; ++attempt) {
        temp_ = TempName();
        const int error = LinkAs(temp_);
        if (error == 0)
            unnamed_ = false;
        else if (error != EEXIST)
            return errno = error, Fail();
    }
    if (unnamed_)
        return errno = EEXIST, Fail();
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

int TAtomicWriter::LinkAs(const std::string& name) const
{
    // Naming a file by its descriptor alone takes a privilege most users lack; the file's
    // entry below /proc names it for everyone else. Which one works is learned once.
    static std::atomic<bool> byProc{false};
    int linked = -1;
    if (!byProc.load(std::memory_order_relaxed)) {
        linked = ::linkat(fd_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH);
        if (linked != 0 && errno == ENOENT && ::access("/proc/self/fd", X_OK) == 0)
            byProc.store(true, std::memory_order_relaxed);
    }
    if (linked != 0 && byProc.load(std::memory_order_relaxed)) {
        char self[40];
        std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd_);
        linked = ::linkat(AT_FDCWD, self, AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
    }
    return linked == 0 ? 0 : errno;
}

bool TAtomicWriter::Link()
{
    if (const int error = LinkAs(target_); error != 0) {
        errno = error;
        return Fail();
    }
    unnamed_ = false;
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        // The name is ours: nothing was there before the link.
        const int saved = errno;
        ::unlink(target_.c_str());
        errno = saved;
        return Fail();
    }
    return true;
}

void TAtomicWriter::Cancel()
{
    if (fd_ >= 0) {
        ::close(fd_);
        if (!unnamed_)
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
