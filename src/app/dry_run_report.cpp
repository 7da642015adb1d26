/*
 * Builds the closing lines of a dry run, asking the file system with stat and access only, so that
 * nothing is created or changed. The planned outputs are listed first, with a reason added to
 * those that could not be written, and the stale ones follow. The checks of one report share a map
 * of folder verdicts.
 */
#include "app/dry_run_report.h"

#include <cerrno>
#include <cstring>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

#include "base/atomic_file.h"
#include "base/paths.h"
#include "base/text_helpers.h"
#include "engine/processing_run.h"

namespace mivo {

namespace {

std::string SystemReason(int error) { return std::strerror(error); }

// Folders are looked at once each: a run writes many files into few folders.
std::string WhyFolderTakesNoFiles(const std::string& folder,
                                  std::unordered_map<std::string, std::string>& known)
{
    if (const auto at = known.find(folder); at != known.end())
        return at->second;
    std::string reason;
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) {
        const std::string parent = FolderOf(folder);
        // A missing folder is judged by its parent, as it would have to be made there: with only
        // /a present, /a/b/c gets the verdict on /a. Comparing with the parent ends the climb at
        // the top.
        reason = errno == ENOENT && parent != folder ? WhyFolderTakesNoFiles(parent, known)
                                                     : SystemReason(errno);
    } else if (!S_ISDIR(info.st_mode)) {
        // Something other than a folder has this name.
        reason = SystemReason(ENOTDIR);
    } else if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        // Making a file in a folder takes both write and search permission.
        reason = SystemReason(errno);
    }
    // An empty reason is stored too, so good folders are also looked up only once.
    known.emplace(folder, reason);
    return reason;
}

std::string WhyNotWritable(const std::string& path,
                           std::unordered_map<std::string, std::string>& known)
{
    std::string reason = WhyFolderTakesNoFiles(FolderOf(path), known);
    // A file that doesn't exist yet passes, since the folder's verdict covers it.
    if (reason.empty() && ::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0)
        reason = SystemReason(errno);
    return reason;
}

std::string Marked(std::string mark, const std::string& path)
{
    // Pads the mark to ten characters so that the paths line up; a longer mark would be cut.
    mark.resize(10, ' ');
    return "  " + mark + path;
}

} // namespace

std::string WhyNotWritable(const std::string& path)
{
    // A fresh map for each call, so the answer reflects the disk as it is now.
    std::unordered_map<std::string, std::string> known;
    return WhyNotWritable(path, known);
}

TDryRunReport DryRunReport(const std::vector<TPlannedOutput>& planned,
                           const std::vector<std::string>& stale)
{
    TDryRunReport report;
    report.lines = PlannedOutputLines(planned);
    std::unordered_map<std::string, std::string> known;
    for (std::size_t i = 0; i < planned.size(); ++i) {
        // An unchanged file is not written again, so its place need not take one.
        if (planned[i].change == TOutputChange::Unchanged)
            continue;
        const std::string reason = WhyNotWritable(planned[i].path, known);
        if (reason.empty())
            continue;
        // Counts on PlannedOutputLines giving one heading and then one line per output in the same
        // order: planned[0] belongs to lines[1].
        report.lines[i + 1] += " (a real run could not write it: " + reason + ")";
        ++report.unwritable;
    }
    if (!stale.empty()) {
        report.lines.push_back("Outputs of earlier runs that no source makes any more: " +
                               FormatCount(static_cast<std::int64_t>(stale.size())));
        for (const std::string& path : stale)
            report.lines.push_back(Marked("stale", path));
    }
    return report;
}

} // namespace mivo
