#include "base/atomic_file.h"

#include "base/paths.h"

#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <sys/file.h>
#include <unistd.h>

namespace mivo {

namespace {

constexpr std::string_view kTempMark = ".~mivo";
constexpr std::size_t kTempDigits = 16;

std::string TemporarySuffix()
{
    char suffix[kTempMark.size() + kTempDigits + 1];
    std::snprintf(suffix, sizeof suffix, "%s%016llx", kTempMark.data(),
                  static_cast<unsigned long long>(QRandomGenerator::global()->generate64()));
    return suffix;
}

} // namespace

// A temporary file nobody holds the flock of was left by a killed writer. A writer that has
// created its file but not yet locked it finds it gone once it has the lock, and starts again
// under another name. Each folder is looked at once per process: later leftovers can only come
// from a later kill.
namespace {

// Marks `folder` as cleaned; false when it already was.
bool FirstLookAt(std::string folder)
{
    static std::set<std::string> swept;
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return swept.insert(std::move(folder)).second;
}

} // namespace

void NoteFolderMadeNow(const std::string& folder)
{
    FirstLookAt(folder);
}

void RemoveLeftoverTemporaries(const std::string& folder)
{
    if (!FirstLookAt(folder))
        return;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const int at = ::dirfd(dir);
    while (const struct dirent* entry = ::readdir(dir)) {
        if (!IsTemporaryFileName(entry->d_name))
            continue;
        const int fd = ::openat(at, entry->d_name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat held {};
        struct stat named {};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 &&
            S_ISREG(held.st_mode) &&
            ::fstatat(at, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_ino == held.st_ino && named.st_dev == held.st_dev)
            ::unlinkat(at, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

bool IsTemporaryFileName(std::string_view name)
{
    if (name.size() <= kTempMark.size() + kTempDigits)
        return false;
    const std::string_view tail = name.substr(name.size() - kTempMark.size() - kTempDigits);
    if (tail.substr(0, kTempMark.size()) != kTempMark)
        return false;
    for (const char c : tail.substr(kTempMark.size()))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

TAtomicWriter::TAtomicWriter(std::string target, bool sync, TLinkAtTarget link)
    : target_(std::move(target)), sync_(sync), link_(link)
{
}

TAtomicWriter::~TAtomicWriter()
{
    Cancel();
}

bool TAtomicWriter::NameIsWhole()
{
    // The system reads a name only up to a NUL byte: the temporary file's name would end there
    // too and be the target itself, created in place and renamed onto itself.
    if (target_.find('\0') == std::string::npos)
        return true;
    error_ = "the file name holds a NUL byte";
    return false;
}

bool TAtomicWriter::Open()
{
    if (!NameIsWhole())
        return false;
    if (link_ == TLinkAtTarget::Follow && !FollowLinks())
        return false;
    struct stat old {};
    return Open(::stat(target_.c_str(), &old) == 0 ? &old : nullptr);
}

bool TAtomicWriter::FollowLinks()
{
    // As the system follows links when it opens a file, up to the same number of them; a
    // relative link is read from the folder it is in.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(target_.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return true;
        std::string to(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1, '\0');
        const ssize_t n = ::readlink(target_.c_str(), to.data(), to.size());
        if (n < 0)
            return Fail();
        to.resize(static_cast<std::size_t>(n));
        target_ = to.starts_with('/') ? to : FolderOf(target_) + "/" + to;
    }
    errno = ELOOP;
    return Fail();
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

bool TAtomicWriter::Open(const struct stat* existing)
{
    written_ = sent_ = 0;
    if (!NameIsWhole() || !Claim(existing))
        return false;
    RemoveLeftoverTemporaries(FolderOf(target_));
    return (!existing && CreateUnnamed()) || CreateTemporary();
}

bool TAtomicWriter::CreateUnnamed()
{
    // A new file needs no name until it is complete: the system frees an unnamed file however
    // its writer ends, so a kill leaves nothing, and linking it in place costs less than the
    // lock and rename a named one needs. Where the file system or the system lacks them, the
    // named temporary file serves.
    static const bool procFds = ::access("/proc/self/fd", X_OK) == 0;
    if (!procFds)
        return false;
    fd_ = ::open(FolderOf(target_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    unnamed_ = fd_ >= 0;
    return unnamed_;
}

bool TAtomicWriter::LinkUnnamed()
{
    char self[32];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd_);
    if (::linkat(AT_FDCWD, self, AT_FDCWD, target_.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    if (errno != EEXIST)
        return false;
    // Something took the place since Open looked: the file replaces it as a named one would,
    // under a name of its own first.
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp_ = target_ + TemporarySuffix();
        if (::linkat(AT_FDCWD, self, AT_FDCWD, temp_.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            if (::rename(temp_.c_str(), target_.c_str()) == 0)
                return true;
            const int error = errno;
            ::unlink(temp_.c_str());
            errno = error;
            return false;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool TAtomicWriter::CreateTemporary()
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp_ = target_ + TemporarySuffix();
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0) {
            if (errno == EEXIST)
                continue;
            return Fail();
        }
        // The lock tells a sweep that the file is in use; the system lets go of it when the
        // program ends, however it ends.
        while (::flock(fd_, LOCK_EX) != 0)
            if (errno != EINTR)
                return Fail();
        struct stat st {};
        if (::fstat(fd_, &st) != 0)
            return Fail();
        if (st.st_nlink > 0)
            return true;
        // Swept before it was locked: the name is gone.
        ::close(fd_);
        fd_ = -1;
    }
    errno = EEXIST;
    return Fail();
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
    if (unnamed_) {
        if (!LinkUnnamed())
            return Fail();
    } else if (::rename(temp_.c_str(), target_.c_str()) != 0) {
        // Renamed while its flock is held, so that a sweep never takes the name from under it.
        return Fail();
    }
    const int fd = fd_;
    fd_ = -1;
    unnamed_ = false;
    if (::close(fd) != 0) {
        error_ = std::strerror(errno);
        return false;
    }
    return true;
}

void TAtomicWriter::Cancel()
{
    if (fd_ >= 0) {
        if (!unnamed_)
            ::unlink(temp_.c_str());
        ::close(fd_);
        fd_ = -1;
        unnamed_ = false;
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
