// Writing a file so that nobody ever sees half of it: the bytes go to a temporary file beside
// the target (an unpredictable name, created exclusively) that is renamed into place once
// complete. A crash, a full disk or a write error leaves the old file as it was.
//
// A file that must not replace anything can instead be written without a name in the
// target's folder and given the name when complete (OpenUnnamed, Link): a crash leaves no
// temporary file at all, and it costs the folder one entry instead of an entry, a rename and
// a removal.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace mivo {

class TAtomicWriter {
public:
    // `sync`: flush the data to the disk before the rename. Stores and project files want it;
    // run outputs, which can always be made again, skip it for speed.
    explicit TAtomicWriter(std::string target, bool sync = false);
    ~TAtomicWriter();
    TAtomicWriter(const TAtomicWriter&) = delete;
    TAtomicWriter& operator=(const TAtomicWriter&) = delete;

    bool Open();
    // The same when the caller has just looked at the target: `existing` is what stat gave for
    // it, or null when nothing was there. Saves the second look when writing many files.
    bool Open(const struct stat* existing);
    // An unnamed file in the target's folder, for Link. False when the file system cannot
    // make one (the caller then uses Open).
    bool OpenUnnamed();
    // As Open, for a file written over a long time: until Commit the file has no name, so
    // that a crash meanwhile leaves nothing behind (a named temporary file where the file
    // system cannot do that).
    bool OpenUnnamedToReplace();
    bool Write(const char* data, std::size_t size);
    // The pieces one after the other, as one file.
    bool Write(const std::vector<std::string_view>& pieces);
    // Copies up to `size` bytes at `offset` of the open file `from`, inside the kernel, as far
    // as it can; returns how many it copied. The caller reads and writes the rest itself, which
    // also gives the reason when a part cannot be copied.
    std::uint64_t CopyFrom(int from, std::uint64_t offset, std::uint64_t size);
    // Goes on writing at `offset`, leaving what is before it to WriteAt.
    bool SkipTo(std::uint64_t offset);
    // Writes `bytes` at `offset`, wherever the writing goes on.
    bool WriteAt(std::uint64_t offset, std::string_view bytes);
    // Sends what was written so far to the disk, without waiting for it.
    void StartWritingOut();
    // Renames the finished file into place; `mtime`, when given, becomes its modification time.
    // A file that is replaced passes on the permissions it had when Open looked at it.
    bool Commit(const struct timespec* mtime = nullptr);
    // Gives the file from OpenUnnamed the target's name, only if that name is free. False when
    // it is not or the name cannot be given; nothing is left behind.
    bool Link();
    // Drops the temporary file; the target is untouched.
    void Cancel();

    // The system's reason for the last failure.
    const std::string& Error() const { return error_; }

private:
    bool Fail();
    // Refuses a target its user may not write; takes over its permissions.
    bool Claim(const struct stat* existing);
    std::string TempName() const;
    // Gives the open file the name `name`: 0 or the system's error number.
    int LinkAs(const std::string& name) const;
    // A file to be flushed at Commit has its written bytes sent to the disk as it grows, so that
    // Commit waits only for the last of them.
    void StartWriteback();

    std::string target_;
    std::string temp_;
    std::string error_;
    int fd_ = -1;
    int mode_ = -1;  // the permissions of the file being replaced; -1 for a new one
    bool sync_ = false;
    bool unnamed_ = false;  // the file has no name yet
    std::uint64_t written_ = 0;  // bytes in the temporary file
    std::uint64_t sent_ = 0;     // of which sent to the disk
};

// The whole of `data` into `path`; false and the system's reason in `error` on failure.
bool WriteFileAtomically(const std::string& path, std::string_view data, std::string* error,
                         bool sync = false);

} // namespace mivo
