#include "ui/main/window_watch.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>

#include <vector>

#include "project/caption.h"
#include "project/project_file.h"
#include "serve/project_watcher.h"
#include "serve/run_report.h"
#include "serve/site_server.h"
#include "ui/main/main_window.h"

namespace mivo {

namespace {

// A folder of the project as the run takes it: relative ones against the project's folder.
std::string ProjectFolderPath(const Project& project, const std::string& folder)
{
    if (folder.empty())
        return {};
    const QString base = QString::fromStdString(ProjectFolderOf(project.FileName));
    return QDir::cleanPath(QDir(base).absoluteFilePath(QString::fromStdString(folder))).toStdString();
}

} // namespace

TWindowWatch::TWindowWatch(TfrmMain& window) : QObject(&window), window_(window) {}

TWindowWatch::~TWindowWatch() = default;

void TWindowWatch::SetWatching(bool on)
{
    if (on == Watching())
        return;
    if (!on) {
        watcher_.reset();
        pending_ = false;
        return;
    }
    watcher_ = std::make_unique<TProjectWatcher>();
    if (!watcher_->IsValid()) {
        window_.ShowWarning(MessageCaption, watcher_->Error());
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
    TWatchScope scope{ProjectFolderPath(project, project.SourceDir),
                      ProjectFolderPath(project, project.DestDir), {},
                      std::vector<std::string>(filesRead_.begin(), filesRead_.end())};
    watcher_->Watch(scope);
}

void TWindowWatch::Changed()
{
    if (window_.Running()) {
        pending_ = true;
        return;
    }
    window_.actExeGoExecute();
}

void TWindowWatch::RunStarting()
{
    filesRead_.clear();
    report_ = std::make_unique<TRunReport>(window_.State().lbLog);
    if (watcher_)
        watcher_->SetRunning(true);
}

void TWindowWatch::RunEnded()
{
    if (server_ && report_)
        server_->RunEnded(report_->OutputsChanged(), report_->TakeProblems());
    report_.reset();
    WatchProject();
    if (watcher_)
        watcher_->SetRunning(false);
    if (pending_ && watcher_) {
        pending_ = false;
        QTimer::singleShot(0, this, &TWindowWatch::Changed);
    }
}

std::string TWindowWatch::PreviewAddress(const std::string& source)
{
    const Project& project = window_.State().project;
    const std::string destRoot = ProjectFolderPath(project, project.DestDir);
    if (destRoot.empty()) {
        window_.ShowWarning(MessageCaption, "Must have both Source and Destination Directories!");
        return {};
    }
    if (!server_) {
        server_ = std::make_unique<TSiteServer>(destRoot);
        std::string error;
        if (!server_->Listen(0, &error)) {
            server_.reset();
            window_.ShowWarning(MessageCaption, error);
            return {};
        }
    }
    server_->SetRoot(destRoot);
    SetWatching(true);

    // The page of a source: its place below the source root, a template's extension replaced
    // by the output extension.
    std::string page;
    const std::string sourceRoot = ProjectFolderPath(project, project.SourceDir);
    const QString file = QDir::cleanPath(QString::fromStdString(source));
    if (!source.empty() && !sourceRoot.empty() && file.startsWith(QString::fromStdString(sourceRoot) + '/')) {
        QString relative = file.mid(qsizetype(sourceRoot.size()) + 1);
        if (relative.endsWith(QLatin1String(".mgTemplate"), Qt::CaseInsensitive))
            relative = relative.left(relative.size() - 11) + QString::fromStdString(project.TempFileOutExt);
        page = QString::fromLatin1(QUrl::toPercentEncoding(relative, "/")).toStdString();
    }
    return server_->Address() + page;
}

} // namespace mivo
