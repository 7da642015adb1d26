// The run's file work: writing an output file, copying a copy-only file. Both are written
// beside the target under a temporary name and renamed over it (rename), so a crash or a full
// disk never leaves a half-written file.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>

namespace mivo {

// A file could not be read or written; the message names the path and the system's reason.
class TRunFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where an output below the destination root `root` may be written: `path` with "." and ".."
// resolved, when it lies below the root as written and also once the symbolic links among its
// folders that already exist are followed (a folder of the destination that links elsewhere
// must not carry an output out of it). Empty when the path would leave the root. Folders still
// missing are created by the caller below the approved ones, so the approved path is the one
// that is written.
std::string ConfinedOutputPath(const std::string& path, const std::string& root);

// Whether `path` is the file `info` describes (the same device and inode, links followed).
bool IsSameFile(const std::string& path, const struct stat& info);

// `path` as a log line can show it: a NUL byte, which would end the path for the system, is
// written as "\0".
std::string PrintablePath(std::string_view path);

// Copies `source` to `target`, replacing what is there, and gives the copy the source's
// modification time (futimens). False (and the reason in `error`) when anything fails; the
// target is then left as it was.
bool CopyFileKeepingTime(const std::string& source, const std::string& target,
                         std::string* error = nullptr);

// Writes a run output `text` to `path` through a temporary file beside it
// (base/atomic_file.h), not flushed to the disk first. Throws TRunFileError naming the path.
// `existing`: what stat gave for `path` just before, or null when nothing was there.
void WriteRunOutput(const std::string& path, std::string_view text, const struct stat* existing);

// One look at the place of an output: whether something is there (a dangling link counts as
// nothing, as for every file the run opens) and what.
struct TOutputTarget {
    bool exists = false;
    struct stat info {};
};
TOutputTarget LookAt(const std::string& path);

// What writing an output does to the file at its place.
enum class TOutputChange { New, Changed, Unchanged };

// "new", "changed" or "unchanged".
const char* OutputChangeText(TOutputChange change);

struct TPlannedOutput {
    std::string path;
    TOutputChange change;
};

// Every output and copy of one run goes through here. An output whose bytes equal the file
// already at its place is not written again, so that file keeps its modification time and
// tools that look at times (make, rsync, web servers) see only real changes. In a dry run
// nothing is written and no folder is made; each output is only noted with what writing it
// would do.
class TRunOutputs {
public:
    explicit TRunOutputs(bool dryRun = false) : dryRun_(dryRun) {}

    bool DryRun() const { return dryRun_; }

    // Writes `text` to `path` unless the file there holds exactly it. `target` is what LookAt
    // gave for `path` just before (the caller chose its log line by it). Throws TRunFileError
    // naming the path when the file cannot be written.
    TOutputChange Write(const std::string& path, std::string_view text,
                        const TOutputTarget& target);
    // Copies `source` to `target` as CopyFileKeepingTime does, unless the target already holds
    // the same bytes. False (and the reason in `error`) when the copy fails.
    bool Copy(const std::string& source, const std::string& target, std::string* error = nullptr);
    // Creates `folder` and its missing parents. Throws TRunFileError when that fails.
    void MakeFolder(const std::string& folder);

    // Outputs and copies left alone because they were already as the run would write them.
    std::int64_t UnchangedCount() const { return unchanged_; }
    // In a dry run: every output and copy the run would have written, in order.
    const std::vector<TPlannedOutput>& Planned() const { return planned_; }

private:
    TOutputChange Note(const std::string& path, TOutputChange change);

    bool dryRun_;
    std::int64_t unchanged_ = 0;
    std::vector<TPlannedOutput> planned_;
    std::string existing_;  // reused for reading the file at an output's place
};

} // namespace mivo
