/*
 * Turns file changes into new runs of the project and tells the preview server what each run did.
 * A change reported by the watcher starts a run through the window's Go action, or is remembered
 * if one is going on. RunStarting and RunEnded bracket a run: between them the read files and a
 * report are collected, and afterwards they renew the watch scope and inform the server. The
 * watcher exists only while Watch is on, while the server stays once a preview has started it.
 */
#include "ui/main/window_watch.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>

#include <vector>

#include "engine/file_step.h"
#include "project/caption.h"
#include "project/project_file.h"
#include "serve/project_watcher.h"
#include "serve/run_report.h"
#include "serve/site_server.h"
#include "ui/main/main_window.h"

namespace mivo {

namespace {

// The project's source and destination roots as the run takes them.
TRunRoots RootsOf(const Project& project)
{
    // Worked out afresh at each use, so a project saved elsewhere or given other directories is
    // followed.
    return RunRootsOf(project, ProjectFolderOf(project.FileName));
}

} // namespace

TWindowWatch::TWindowWatch(TfrmMain& window) : QObject(&window), window_(window) {}

// Defined here because the unique_ptr members need the complete types, which the header only
// declares.
TWindowWatch::~TWindowWatch() = default;

void TWindowWatch::SetWatching(bool on)
{
    if (on == Watching())
        return;
    if (!on) {
        watcher_.reset();
        // Otherwise a change noted during a run could start another after Watch was turned off and
        // on again.
        pending_ = false;
        return;
    }
    watcher_ = std::make_unique<TProjectWatcher>();
    if (!watcher_->IsValid()) {
        window_.ShowWarning(MessageCaption, watcher_->Error());
        // Watching() tests this pointer, so dropping the failed watcher makes it report off.
        watcher_.reset();
        return;
    }
    connect(watcher_.get(), &TProjectWatcher::Changed, this, &TWindowWatch::Changed);
    connect(watcher_.get(), &TProjectWatcher::LimitReached, this,
            [this](const QString& message) { window_.State().AddLog(message.toStdString()); });
    WatchProject();
}

void TWindowWatch::WatchProject()
{
    if (!watcher_)
        return;
    const Project& project = window_.State().project;
    // The window holds the project itself (its edits, its saves): only the files count.
    const TRunRoots roots = RootsOf(project);
    TWatchScope scope{roots.sourceRoot, roots.destRoot, {},
                      std::vector<std::string>(filesRead_.begin(), filesRead_.end())};
    watcher_->Watch(scope);
}

void TWindowWatch::Changed()
{
    if (window_.Running()) {
        // A flag and not a count: five changes during one run lead to a single further run.
        pending_ = true;
        return;
    }
    window_.actExeGoExecute();
}

void TWindowWatch::RunStarting()
{
    // Files read by the previous run must not stay in the watch scope if this run no longer reads
    // them.
    filesRead_.clear();
    report_ = std::make_unique<TRunReport>(window_.State().lbLog);
    if (watcher_)
        watcher_->SetRunning(true);
}

void TWindowWatch::RunEnded()
{
    // The server takes its data from the report, so this comes before the report is dropped.
    // Without a preview there is no server to tell.
    if (server_ && report_)
        server_->RunEnded(report_->OutputsChanged(), report_->TakeProblems());
    report_.reset();
    // The scope is renewed with the files this run read before the watcher is told that the run is
    // over.
    WatchProject();
    if (watcher_)
        watcher_->SetRunning(false);
    if (pending_ && watcher_) {
        pending_ = false;
        // Queued, so the next run starts from the event loop and not inside the ending of this
        // one.
        QTimer::singleShot(0, this, &TWindowWatch::Changed);
    }
}

std::string TWindowWatch::PreviewAddress(const std::string& source)
{
    const Project& project = window_.State().project;
    const TRunRoots roots = RootsOf(project);
    const std::string& destRoot = roots.destRoot;
    if (destRoot.empty()) {
        window_.ShowWarning(MessageCaption, "Must have both Source and Destination Directories!");
        return {};
    }
    if (!server_) {
        server_ = std::make_unique<TSiteServer>(destRoot);
        std::string error;
        if (!server_->Listen(0, &error)) {
            // Dropped on failure, so the next preview tries again with a new server.
            server_.reset();
            window_.ShowWarning(MessageCaption, error);
            return {};
        }
    }
    // Set on each call, since the destination may have changed since the server was started.
    server_->SetRoot(destRoot);
    SetWatching(true);

    // The page of a source: the output the run writes for it, below the destination root.
    std::string page;
    // The root test below compares plain text, so `/p/src/x/../a.txt` must first become
    // `/p/src/a.txt`.
    const std::string file = QDir::cleanPath(QString::fromStdString(source)).toStdString();
    if (!source.empty() && !roots.sourceRoot.empty() && file.starts_with(roots.sourceRoot)) {
        const std::string output =
            OutputPathOf(project, DestinationPathOf(project, file, roots));
        // With destRoot `/p/out/`, the output `/p/out/sub/a b.html` gives `sub/a%20b.html`;
        // slashes stay unencoded. When a test fails, `page` stays empty and the site's root
        // address is returned.
        if (output.starts_with(destRoot))
            page = QUrl::toPercentEncoding(QString::fromStdString(output.substr(destRoot.size())),
                                           "/")
                       .toStdString();
    }
    return server_->Address() + page;
}

} // namespace mivo
