// One run at a time holds a project: two runs of the same project would each save a log, and
// the second save would drop the first run's. A run holds an flock on the project file from
// before its load to its end; the system lets go of it when the program ends in any way, a
// kill included, and nothing is left on the disk.
//
// A save renames a new file over the project file, and an flock belongs to the file it was
// taken on: a lock counts only while it is on the file the project's path names. Whoever takes
// a lock therefore looks again after taking it, and a holder that saves and goes on running
// takes it again on the new file (Renew).
#pragma once

#include <string>
#include <sys/types.h>

namespace mivo {

class TProjectLock {
public:
    // A run that writes takes the project for itself; a dry run, which writes nothing, only
    // keeps writing runs away and lets other dry runs look at the project too.
    enum class TMode { Exclusive, Shared };

    TProjectLock() = default;
    ~TProjectLock() { Release(); }
    TProjectLock(const TProjectLock&) = delete;
    TProjectLock& operator=(const TProjectLock&) = delete;

    // Takes the project file at `path` (absolute). False, with the reason in Error(), when
    // another run holds it or the file cannot be opened.
    bool Take(const std::string& path, TMode mode);
    // After a save of the held project: the lock moves to the file now at its path.
    bool Renew();
    void Release();

    bool Held() const { return fd_ >= 0; }
    bool Holds(dev_t device, ino_t inode) const
    {
        return Held() && device_ == device && inode_ == inode;
    }
    const std::string& Error() const { return error_; }

private:
    int fd_ = -1;
    TMode mode_ = TMode::Exclusive;
    std::string path_;
    std::string error_;
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

// After a save of this process: every lock it holds on a project file that a save has replaced
// moves to the file now at its path (TProjectLock::Renew).
void RenewProjectLocks();

// Whether a run, other than one of this process, holds the project file at `path` for itself.
// What a window asks before it loads a project: it loads none that a run is writing.
bool ProjectInUse(const std::string& path);

// "the project file "PATH" is in use by another run", for standard error
std::string ProjectInUseText(const std::string& path);
// The same as a sentence of its own, for a window's warning.
std::string ProjectInUseWarning(const std::string& path);

} // namespace mivo
