/*
 * Turns inotify events into one Changed signal per burst of edits. Watch fills watches_, the map
 * from inotify descriptors to folders, through WatchTree for the source tree and folder by folder
 * for single files. ReadEvents looks up each event there, sets pending_ or projectTouched_ and
 * restarts the quiet timer. When the timer runs out, Settled compares the project file with the
 * stat data in own_ and emits. During a run Settled leaves the flags alone, and SetRunning(false)
 * sees that it is called again.
 */
#include "serve/project_watcher.h"

#include <QSocketNotifier>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <sys/inotify.h>
#include <unistd.h>

#include "base/folder_listing.h"

namespace mivo {

namespace {

constexpr int kQuietMs = 150;

// The atomic writer's temporary files carry this mark; they come and go within a save.
constexpr const char* kTempMark = ".~mivo";

// The last three are conditions, not events: IN_ONLYDIR refuses anything but a folder,
// IN_DONT_FOLLOW refuses a symbolic link to one, so a link cannot lead the walk in circles, and
// IN_EXCL_UNLINK ends the events of entries already unlinked.
constexpr std::uint32_t kFolderEvents = IN_CLOSE_WRITE | IN_MODIFY | IN_CREATE | IN_DELETE |
                                        IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB | IN_DELETE_SELF |
                                        IN_MOVE_SELF | IN_ONLYDIR | IN_DONT_FOLLOW | IN_EXCL_UNLINK;

// The character after the root must be a slash: "/a/bc" begins with "/a/b" but does not lie in it.
// An empty root contains nothing, so an unset destination excludes no path.
bool IsBelowOrAt(const std::string& path, const std::string& root)
{
    return !root.empty() &&
           (path == root || (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
                             path[root.size()] == '/'));
}

std::string Clean(std::string path)
{
    // Comparisons with event paths need roots without a closing slash: "/site//" becomes "/site",
    // while "/" itself stays.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::pair<std::string, std::string> SplitPath(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

long WatchLimit()
{
    long limit = -1;
    if (std::FILE* f = std::fopen("/proc/sys/fs/inotify/max_user_watches", "r")) {
        if (std::fscanf(f, "%ld", &limit) != 1)
            limit = -1;
        std::fclose(f);
    }
    return limit;
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    // Inode, size and nanosecond time together: a save by rename gives a new inode even if the
    // size stays the same, and a rewrite in place moves the time.
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

} // namespace

std::string WatchLimitMessage(const std::string& folder, long limit)
{
    const std::string value = limit >= 0 ? " = " + std::to_string(limit) : "";
    return "Watching stopped at [" + folder +
           "]: the system's limit of inotify watches is reached (fs.inotify.max_user_watches" +
           value + "); changes in this folder and the folders not yet watched start no run. "
           "Raise the limit with: sudo sysctl fs.inotify.max_user_watches=524288";
}

TProjectWatcher::TProjectWatcher(QObject* parent, int watchLimit)
    : QObject(parent), watchLimit_(watchLimit)
{
    quiet_.setSingleShot(true);
    quiet_.setInterval(kQuietMs);
    connect(&quiet_, &QTimer::timeout, this, &TProjectWatcher::Settled);
    // Non-blocking because ReadEvents reads until nothing is left; a blocking descriptor would
    // hang there. On failure fd_ stays negative and AddWatch returns -1 for every folder.
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) {
        error_ = std::string("cannot watch for changes: ") + std::strerror(errno) +
                 (errno == EMFILE ? " (the limit fs.inotify.max_user_instances is reached)" : "");
        return;
    }
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TProjectWatcher::ReadEvents);
}

TProjectWatcher::~TProjectWatcher()
{
    // Closing the descriptor drops its watches, so they are not removed one by one.
    if (fd_ >= 0)
        ::close(fd_);
}

int TProjectWatcher::AddWatch(const std::string& folder)
{
    if (fd_ < 0)
        return -1;
    int wd = -1;
    // The own limit is tested before the system is asked: with watchLimit_ 2 and two entries in
    // the map, the next call gets -1. Of the system's refusals only ENOSPC counts as the limit;
    // others, such as a folder that has vanished, return -1 without a signal.
    bool full = watchLimit_ >= 0 && static_cast<int>(watches_.size()) >= watchLimit_;
    if (!full) {
        wd = ::inotify_add_watch(fd_, folder.c_str(), kFolderEvents);
        full = wd < 0 && errno == ENOSPC;
    }
    if (full && !limitReported_) {
        limitReported_ = true;
        Q_EMIT LimitReached(QString::fromStdString(WatchLimitMessage(folder, WatchLimit())));
    }
    if (wd >= 0)
        watches_[wd].folder = folder;
    return wd;
}

void TProjectWatcher::WatchTree(const std::string& folder)
{
    // Stops the descent at the destination, which may lie inside the source tree.
    if (IsBelowOrAt(folder, scope_.destRoot))
        return;
    const int wd = AddWatch(folder);
    if (wd < 0)
        return;
    watches_[wd].tree = true;
    // Subfolders after the watch: one made in between shows as an event of this folder.
    std::vector<std::string> subfolders;
    {
        TFolderListing listing(folder);
        const char* name = nullptr;
        TFolderListing::TKind kind{};
        while (listing.Next(name, kind))
            if (kind == TFolderListing::TKind::Folder)
                subfolders.push_back(folder + "/" + name);
    }
    for (const std::string& sub : subfolders)
        WatchTree(sub);
}

void TProjectWatcher::Forget()
{
    for (const auto& [wd, watch] : watches_)
        ::inotify_rm_watch(fd_, wd);
    watches_.clear();
}

void TProjectWatcher::Watch(const TWatchScope& given)
{
    TWatchScope scope = given;
    scope.sourceRoot = Clean(scope.sourceRoot);
    scope.destRoot = Clean(scope.destRoot);
    // An empty map also forces a walk: that is the state Forget leaves after an event overflow,
    // when the roots have not changed.
    const bool walk = scope.sourceRoot != scope_.sourceRoot || scope.destRoot != scope_.destRoot ||
                      watches_.empty();
    scope_ = scope;
    if (walk) {
        Forget();
        limitReported_ = false;
        if (!scope_.sourceRoot.empty())
            WatchTree(scope_.sourceRoot);
    }

    // The single files: each in its folder, so a save by rename is seen too.
    std::map<std::string, std::set<std::string>> wanted;
    std::vector<std::string> files = scope_.filesRead;
    files.push_back(scope_.projectFile);
    for (const std::string& file : files) {
        // Files in the source tree are covered by the tree's watches, and those in the destination
        // must not start a run.
        if (file.empty() || IsBelowOrAt(file, scope_.sourceRoot) || IsBelowOrAt(file, scope_.destRoot))
            continue;
        const auto [folder, name] = SplitPath(file);
        wanted[folder].insert(name);
    }
    // Drops the single-file folders no longer wanted and empties the name lists of the others,
    // which the loop below fills again. Tree entries are left as they are.
    for (auto it = watches_.begin(); it != watches_.end();) {
        TWatch& watch = it->second;
        if (!watch.tree && !wanted.count(watch.folder)) {
            ::inotify_rm_watch(fd_, it->first);
            it = watches_.erase(it);
            continue;
        }
        if (!watch.tree)
            watch.names.clear();
        ++it;
    }
    for (const auto& [folder, names] : wanted) {
        // A folder watched already (inotify gives the same descriptor) keeps its entry.
        const int wd = AddWatch(folder);
        if (wd >= 0 && !watches_[wd].tree)
            watches_[wd].names = names;
    }
}

void TProjectWatcher::ReadEvents()
{
    alignas(struct inotify_event) char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n <= 0)
            break;
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const struct inotify_event*>(buffer + at);
            // Events vary in length: the header plus len bytes of padded name. Moving on before
            // any check lets each continue below reach the next event.
            at += static_cast<ssize_t>(sizeof(struct inotify_event) + event->len);
            if (event->mask & IN_Q_OVERFLOW) {
                // Events were lost: count it as a change and walk the tree again next time.
                Forget();
                Touched();
                continue;
            }
            const auto found = watches_.find(event->wd);
            // Events still queued for a watch already removed end up here, since Forget and Watch
            // erase the entry at once.
            if (found == watches_.end())
                continue;
            // The system has dropped this watch, for instance because its folder was deleted, so
            // the descriptor means nothing any more.
            if (event->mask & IN_IGNORED) {
                watches_.erase(found);
                continue;
            }
            const TWatch& watch = found->second;
            if (event->len == 0) {
                // The folder itself was removed or moved: its parent's event tells the rest.
                continue;
            }
            const std::string name(event->name);
            if (name.find(kTempMark) != std::string::npos)
                continue;
            const std::string path = watch.folder + "/" + name;
            // Tested before the tree rule, so a project file inside the source tree does not count
            // as a plain source change. Only projectTouched_ is set; Settled decides whether the
            // write was the program's own.
            if (path == scope_.projectFile) {
                projectTouched_ = true;
                quiet_.start();
                continue;
            }
            if (IsBelowOrAt(path, scope_.destRoot))
                continue;
            if (watch.tree) {
                // A new or moved-in folder may already hold subfolders, so it is walked whole. One
                // moved within the tree keeps its descriptor, and AddWatch then gives the entry
                // its new path.
                if ((event->mask & IN_ISDIR) && (event->mask & (IN_CREATE | IN_MOVED_TO)))
                    WatchTree(path);
                // A folder's own time stamps change with every entry: its content's events tell.
                if ((event->mask & IN_ISDIR) && (event->mask & IN_ATTRIB))
                    continue;
                Touched();
            } else if (watch.names.count(name)) {
                Touched();
            }
        }
    }
}

void TProjectWatcher::Touched()
{
    pending_ = true;
    // Starting a running timer begins the wait anew, so a burst of saves ends in a single Settled.
    quiet_.start();
}

bool TProjectWatcher::ProjectFileIsOwn() const
{
    struct stat now {};
    const bool exists = ::stat(scope_.projectFile.c_str(), &now) == 0;
    // Absence can be the known state too: if the last note found no file, a missing one is own and
    // one that appears is a change. A noted file that has been deleted is a change.
    return haveOwn_ ? exists && SameFile(now, own_) : !exists;
}

void TProjectWatcher::Settled()
{
    // While a run goes on, its own saves of the project file are not yet noted: nothing is
    // decided before its end.
    if (running_)
        return;
    if (projectTouched_) {
        projectTouched_ = false;
        if (!ProjectFileIsOwn()) {
            projectChanged_ = true;
            pending_ = true;
            NoteProjectFileWritten();  // reported once; the reload makes it the known version
        }
    }
    if (pending_) {
        pending_ = false;
        Q_EMIT Changed();
    }
}

void TProjectWatcher::SetRunning(bool running)
{
    // When the quiet timer is still active it will call Settled itself. Otherwise the call goes
    // through the event loop, so a NoteProjectFileWritten made right after this one in the same
    // turn still counts.
    running_ = running;
    // A change during the run has waited long enough: the next run follows at once.
    if (!running && (pending_ || projectTouched_) && !quiet_.isActive())
        QTimer::singleShot(0, this, &TProjectWatcher::Settled);
}

void TProjectWatcher::NoteProjectFileWritten()
{
    haveOwn_ = ::stat(scope_.projectFile.c_str(), &own_) == 0;
}

bool TProjectWatcher::TakeProjectFileChanged()
{
    const bool changed = projectChanged_;
    projectChanged_ = false;
    return changed;
}

} // namespace mivo
