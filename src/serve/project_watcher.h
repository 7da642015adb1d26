// What a watch looks at between runs: every folder of the source tree (folders made later
// too), the project file, and the files outside the source tree that the last run read. A
// change is reported once nothing has changed for 150 ms; a change while a run goes on waits
// for the run's end. What a run writes itself starts nothing: the destination is never
// watched, the atomic writer's temporary files are passed over, and the project file counts
// as changed only when it is no longer the file this program last wrote.
//
// inotify through a socket notifier rather than QFileSystemWatcher: an event names the entry
// that changed, which is what tells an output or the program's own save from a user's edit,
// and a refused watch says why (the system's limit), which the message must name. Nothing is
// polled: idle, the program sleeps on the descriptor.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <map>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

class QSocketNotifier;

namespace mivo {

struct TWatchScope {
    std::string sourceRoot;  // every folder below it is watched
    std::string destRoot;    // never watched: what lies in it is the run's own
    std::string projectFile;
    std::vector<std::string> filesRead;  // by the last run; those outside the source tree count
};

// The message for a watch the system refused for its limit. `folder` is the first folder left
// unwatched; `limit` the value of fs.inotify.max_user_watches (-1 when it cannot be read).
std::string WatchLimitMessage(const std::string& folder, long limit);

class TProjectWatcher : public QObject {
    Q_OBJECT
public:
    // `watchLimit` (>= 0) acts as the system's limit when it is lower.
    explicit TProjectWatcher(QObject* parent = nullptr, int watchLimit = -1);
    ~TProjectWatcher() override;

    // False when the system gives no watcher at all (Error() says why).
    bool IsValid() const { return fd_ >= 0; }
    const std::string& Error() const { return error_; }

    // Watches what `scope` names; the source tree is walked again only when its root or the
    // destination moved.
    void Watch(const TWatchScope& scope);
    // True from a run's start to the end of its save: changes wait for its end.
    void SetRunning(bool running);
    // This program has just written the project file: that version is its own.
    void NoteProjectFileWritten();
    // True once when someone else changed the project file since the last call.
    bool TakeProjectFileChanged();

    std::size_t WatchCount() const { return watches_.size(); }

Q_SIGNALS:
    // Something changed, and nothing has changed since for 150 ms.
    void Changed();
    // The system's limit of watches was reached: `message` names it (once per walk).
    void LimitReached(const QString& message);

private:
    struct TWatch {
        std::string folder;
        bool tree = false;            // a folder of the source tree: every entry counts
        std::set<std::string> names;  // otherwise the entries that count
    };

    void ReadEvents();
    void Settled();
    void Touched();
    int AddWatch(const std::string& folder);
    void WatchTree(const std::string& folder);
    void Forget();
    bool ProjectFileIsOwn() const;

    int fd_ = -1;
    int watchLimit_;
    QSocketNotifier* notifier_ = nullptr;
    QTimer quiet_;
    std::map<int, TWatch> watches_;
    TWatchScope scope_;
    bool limitReported_ = false;
    bool running_ = false;
    bool pending_ = false;         // a change waits to be reported
    bool projectTouched_ = false;  // the project file's folder saw it change: look at it
    bool projectChanged_ = false;  // ... and it was someone else
    struct stat own_ {};           // the project file as this program last wrote it
    bool haveOwn_ = false;
    std::string error_;
};

} // namespace mivo
