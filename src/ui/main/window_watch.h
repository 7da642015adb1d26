// Watch and Preview in Browser of the main window: runs the project again on every change
// while Watch is ticked (each through the window's own Go, so its rules hold: nothing loads
// while a run goes on, Stop works), and serves the destination with live reload once a
// preview asked for it.
#pragma once

#include <QObject>

#include <memory>
#include <set>
#include <string>

namespace mivo {

class TfrmMain;
class TProjectWatcher;
class TRunReport;
class TSiteServer;

class TWindowWatch : public QObject {
    Q_OBJECT
public:
    explicit TWindowWatch(TfrmMain& window);
    ~TWindowWatch() override;

    bool Watching() const { return watcher_ != nullptr; }
    void SetWatching(bool on);

    // Around every run of the window, whoever started it.
    void RunStarting();
    void RunEnded();
    void FileRead(const std::string& path) { filesRead_.insert(path); }

    // Starts the server on first use and turns on Watch; the address of the page made from
    // `source` (a file of the source tree), or of the site's root. Empty when it cannot serve
    // (the window has said why).
    std::string PreviewAddress(const std::string& source);

private Q_SLOTS:
    void Changed();

private:
    void WatchProject();

    TfrmMain& window_;
    std::unique_ptr<TProjectWatcher> watcher_;
    std::unique_ptr<TSiteServer> server_;
    std::unique_ptr<TRunReport> report_;
    std::set<std::string> filesRead_;
    bool pending_ = false;  // a change came during a run
};

} // namespace mivo
