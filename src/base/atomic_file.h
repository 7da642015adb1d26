// Writing a file so that nobody ever sees half of it. A file that replaces another is written
// to a temporary file beside the target (an unpredictable name, created with O_EXCL) that is
// renamed over the target (rename) once complete; a new file is written unnamed in the
// target's folder (O_TMPFILE) and linked in place (linkat) once complete. A crash, a full disk
// or a write error leaves the old file as it was, or no file where there was none.
//
// A named temporary file holds an flock (LOCK_EX) of its writer for as long as it lives. A
// kill leaves it behind, unlocked; the next writer into the same folder (in any later run of
// the program) removes such leftovers, and never a temporary file that is still being written.
// An unnamed one goes with its writer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace mivo {

// What a writer does when its target is a symbolic link.
enum class TLinkAtTarget {
    // Writes into the file the link points to, beside that file: the link stays a link. What
    // every save of a user's file wants.
    Follow,
    // Puts the new file in place of the link. For a run's outputs: a link in the destination
    // must not carry an output out of it.
    Replace,
};

class TAtomicWriter {
public:
    // `sync`: flush the data to the disk (fsync) before the rename. Stores and project files
    // want it; run outputs, which can always be made again, skip it for speed.
    explicit TAtomicWriter(std::string target, bool sync = false,
                           TLinkAtTarget link = TLinkAtTarget::Follow);
    ~TAtomicWriter();
    TAtomicWriter(const TAtomicWriter&) = delete;
    TAtomicWriter& operator=(const TAtomicWriter&) = delete;

    bool Open();
    // The same when the caller has just looked at the target: `existing` is what stat gave for
    // it, or null when nothing was there. Saves the second look when writing many files.
    bool Open(const struct stat* existing);
    bool Write(const char* data, std::size_t size);
    // Renames the finished file over the target; `mtime`, when given, becomes its modification
    // time.
    // A file that is replaced passes on the permissions it had when Open looked at it.
    bool Commit(const struct timespec* mtime = nullptr);
    // Drops the temporary file; the target is untouched.
    void Cancel();

    // The file that is written: the target, or with TLinkAtTarget::Follow the file its links
    // lead to. Known after Open.
    const std::string& Target() const { return target_; }
    // The system's reason for the last failure.
    const std::string& Error() const { return error_; }

private:
    bool Fail();
    // False (and the reason in Error()) for a target whose name holds a NUL byte.
    bool NameIsWhole();
    // Follows the links at the target to the file they lead to (which need not exist yet).
    bool FollowLinks();
    // Refuses a target its user may not write; takes over its permissions.
    bool Claim(const struct stat* existing);
    // Creates an unnamed file in the target's folder; false where that cannot be had.
    bool CreateUnnamed();
    // Gives the unnamed file the target's name.
    bool LinkUnnamed();
    // Creates (O_EXCL) and flocks a temporary file beside the target.
    bool CreateTemporary();
    // A file to be flushed at Commit has its written bytes sent to the disk as it grows
    // (sync_file_range), so that Commit waits only for the last of them.
    void StartWriteback();

    std::string target_;
    std::string temp_;
    std::string error_;
    int fd_ = -1;
    int mode_ = -1;  // the permissions of the file being replaced; -1 for a new one
    bool unnamed_ = false;  // fd_ is an unnamed file (temp_ unused)
    bool sync_ = false;
    TLinkAtTarget link_;
    std::uint64_t written_ = 0;  // bytes in the temporary file
    std::uint64_t sent_ = 0;     // of which sent to the disk
};

// The whole of `data` into `path`; false and the system's reason in `error` on failure.
bool WriteFileAtomically(const std::string& path, std::string_view data, std::string* error,
                         bool sync = false);

// Removes from `folder` the temporary files of writers that were killed, once per process;
// Open does it for its target's folder. For a caller that may leave a folder's files as they
// are (an output already as it should be) and still owes the folder its cleaning.
void RemoveLeftoverTemporaries(const std::string& folder);

// `folder` was made just now, so holds nothing to remove: spares it the look.
void NoteFolderMadeNow(const std::string& folder);

// Whether `name` (without a folder) is the name of one of TAtomicWriter's temporary files.
bool IsTemporaryFileName(std::string_view name);

} // namespace mivo
