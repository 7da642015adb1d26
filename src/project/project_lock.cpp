#include "project/project_lock.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace mivo {

namespace {

// The locks this process holds: an flock of the same process on another descriptor of the same
// file would conflict with its own lock, so ProjectInUse asks here first.
std::vector<TProjectLock*>& HeldHere()
{
    static std::vector<TProjectLock*> held;
    return held;
}

bool SameFile(int fd, const std::string& path, struct stat& opened)
{
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::stat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

} // namespace

std::string ProjectInUseText(const std::string& path)
{
    return "the project file \"" + path + "\" is in use by another run";
}

std::string ProjectInUseWarning(const std::string& path)
{
    return "The project file \"" + path + "\" is in use by another run.";
}

bool TProjectLock::Take(const std::string& path, TMode mode)
{
    Release();
    error_.clear();
    // A save of another run may rename a new file into place between the open and the flock:
    // the lock is then on a file nobody reads any more, and is taken again.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            error_ = "cannot open the project file \"" + path + "\": " + std::strerror(errno);
            return false;
        }
        if (::flock(fd, (mode == TMode::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
            const int reason = errno;
            ::close(fd);
            error_ = reason == EWOULDBLOCK ? ProjectInUseText(path)
                                           : "cannot lock the project file \"" + path +
                                                 "\": " + std::strerror(reason);
            return false;
        }
        struct stat opened {};
        if (SameFile(fd, path, opened)) {
            fd_ = fd;
            mode_ = mode;
            path_ = path;
            device_ = opened.st_dev;
            inode_ = opened.st_ino;
            HeldHere().push_back(this);
            return true;
        }
        ::close(fd);
    }
    error_ = "cannot lock the project file \"" + path + "\": it keeps being replaced";
    return false;
}

bool TProjectLock::Renew()
{
    if (!Held())
        return false;
    struct stat opened {};
    if (SameFile(fd_, path_, opened))
        return true;  // still the file at the path
    // The new file is taken before the old one is let go, so that no moment passes in which
    // this run holds neither.
    TProjectLock fresh;
    if (!fresh.Take(path_, mode_)) {
        error_ = fresh.error_;
        return false;
    }
    std::swap(fd_, fresh.fd_);
    std::swap(device_, fresh.device_);
    std::swap(inode_, fresh.inode_);
    return true;
}

void TProjectLock::Release()
{
    if (fd_ < 0)
        return;
    auto& held = HeldHere();
    const auto at = std::find(held.begin(), held.end(), this);
    if (at != held.end())
        held.erase(at);
    ::close(fd_);  // lets go of the flock
    fd_ = -1;
}

void RenewProjectLocks()
{
    const std::vector<TProjectLock*> held = HeldHere();
    for (TProjectLock* lock : held)
        lock->Renew();
}

bool ProjectInUse(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;  // the load says what is wrong with the file
    struct stat opened {};
    bool inUse = false;
    if (::fstat(fd, &opened) == 0) {
        const auto& held = HeldHere();
        const bool ours = std::any_of(held.begin(), held.end(), [&](const TProjectLock* lock) {
            return lock->Holds(opened.st_dev, opened.st_ino);
        });
        inUse = !ours && ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    }
    ::close(fd);
    return inUse;
}

} // namespace mivo
