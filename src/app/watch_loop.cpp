#include "app/watch_loop.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <set>
#include <signal.h>
#include <unistd.h>

#include "app/console_host.h"
#include "app/unattended.h"
#include "engine/processing_run.h"
#include "project/log_kind.h"
#include "project/project_file.h"
#include "project/project_lock.h"
#include "project/project_state.h"
#include "project/session.h"
#include "serve/project_watcher.h"
#include "serve/run_report.h"
#include "serve/site_server.h"

namespace mivo {

namespace {

enum TExitStatus { Stopped = 0, Failed = 1, Interrupted = 3 };

int stopPipe[2] = {-1, -1};
volatile std::sig_atomic_t stopSignals = 0;

// The first signal asks the watch to stop (the pipe wakes its event loop); the second ends
// the program at once.
extern "C" void OnWatchSignal(int /*signal*/)
{
    if (stopSignals)
        ::_exit(Interrupted);
    stopSignals = 1;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(stopPipe[1], &byte, 1);
}

void Complain(const std::string& text)
{
    std::fflush(stdout);
    std::fprintf(stderr, "mivotextgen: %s\n", text.c_str());
}

// The console host of a watch: the server keeps answering while a run goes on, a signal
// stops the run, and the files the run read are kept for the watcher.
class TWatchHost : public TConsoleHost {
public:
    TWatchHost(TProjectState& state, TAnswers answers, TConsolePrompts* prompts)
        : TConsoleHost(state, std::move(answers), prompts), state_(state)
    {
    }

    void FileRead(const std::string& path) override { filesRead_.insert(path); }
    std::vector<std::string> TakeFilesRead()
    {
        std::vector<std::string> files(filesRead_.begin(), filesRead_.end());
        filesRead_.clear();
        return files;
    }

protected:
    void ProcessEvents() override
    {
        if (stopSignals)
            state_.StopRequested = true;
        TConsoleHost::ProcessEvents();
        QCoreApplication::processEvents();
    }

private:
    TProjectState& state_;
    std::set<std::string> filesRead_;
};

class TWatch {
public:
    TWatch(const TCommandLine& commandLine, TConsolePrompts* prompts)
        : commandLine_(commandLine), host_(state_, commandLine.answers, prompts)
    {
    }

    int Exec()
    {
        outputExtensions_ = StartSession(state_);
        path_ = QFileInfo(QString::fromStdString(commandLine_.files.front()))
                    .absoluteFilePath()
                    .toStdString();
        if (const std::string why = WhyNoProjectFile(path_); !why.empty()) {
            Complain(why);
            return Failed;
        }
        // The watch holds the project for its whole length, as a run does: no other run
        // loads it meanwhile.
        if (!lock_.Take(path_, TProjectLock::TMode::Exclusive)) {
            Complain(lock_.Error());
            return Failed;
        }
        if (!LoadProject(state_, path_))
            return Failed;
        preWatchLog_ = state_.lbLog.Items();
        host_.SetTrusted(commandLine_.trust);
        if (!watcher_.IsValid()) {
            Complain(watcher_.Error());
            return Failed;
        }
        state_.Unattended = true;
        host_.SetQuiet(commandLine_.quiet);
        QObject::connect(&watcher_, &TProjectWatcher::LimitReached,
                         [](const QString& message) { Complain(message.toStdString()); });
        QObject::connect(&watcher_, &TProjectWatcher::Changed, [this] { RunOnce(); });
        if (commandLine_.serve) {
            server_ = std::make_unique<TSiteServer>(state_.project.DestDir);
            std::string error;
            if (!server_->Listen(static_cast<std::uint16_t>(commandLine_.servePort), &error)) {
                Complain(error);
                return Failed;
            }
            std::printf("Serving %s\n", server_->Address().c_str());
            std::fflush(stdout);
        }
        if (!CatchSignals())
            return Failed;

        // Watching starts before the first run: a change while it goes on is not missed.
        watcher_.Watch(Scope({}));
        watcher_.NoteProjectFileWritten();
        QTimer::singleShot(0, [this] { RunOnce(); });
        QCoreApplication::exec();

        const TSessionClosed closed = CloseSession(state_, /*saveProject=*/true, outputExtensions_,
                                                   state_.project.TempFileOutExt);
        host_.Flush();
        return closed.projectSaved && closed.settingsSaved ? Stopped : Failed;
    }

private:
    bool CatchSignals()
    {
        if (::pipe2(stopPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
            Complain("cannot watch for signals");
            return false;
        }
        stopNotifier_ = std::make_unique<QSocketNotifier>(stopPipe[0], QSocketNotifier::Read);
        QObject::connect(stopNotifier_.get(), &QSocketNotifier::activated, [this] {
            char byte;
            while (::read(stopPipe[0], &byte, 1) > 0) {
            }
            if (!running_)
                QCoreApplication::quit();
        });
        struct sigaction action {};
        action.sa_handler = OnWatchSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(SIGINT, &action, nullptr);
        sigaction(SIGTERM, &action, nullptr);
        std::signal(SIGPIPE, SIG_IGN);
        return true;
    }

    TWatchScope Scope(std::vector<std::string> filesRead) const
    {
        return {state_.project.SourceDir, state_.project.DestDir, path_, std::move(filesRead)};
    }

    void RunOnce()
    {
        if (running_ || stopSignals)
            return;
        running_ = true;
        watcher_.SetRunning(true);
        if (watcher_.TakeProjectFileChanged() && LoadProject(state_, path_)) {
            preWatchLog_ = state_.lbLog.Items();
            watchLog_.Clear();
        }
        if (server_)
            server_->SetRoot(state_.project.DestDir);

        TLogProblemCounter counter(state_.lbLog, /*countExisting=*/false);
        TRunReport report(state_.lbLog);
        std::string error;
        state_.StopRequested = false;
        const std::size_t firstLine = state_.lbLog.Count();
        const TRunOutcome outcome = actExeGoExecute(state_, host_, &error);
        host_.Flush();
        if (outcome == TRunOutcome::Failed)
            Complain(error);
        const TLogProblems problems = counter.Problems();
        KeepSummaryOfRun(firstLine);
        if (outcome != TRunOutcome::NotStarted && SaveProject(state_, path_)) {
            watcher_.NoteProjectFileWritten();
            // The save renamed a new file over the one held.
            lock_.Renew();
        }
        watcher_.Watch(Scope(host_.TakeFilesRead()));
        watcher_.SetRunning(false);
        std::printf("%s\n", ProblemsText(problems).c_str());
        host_.Flush();
        if (server_)
            server_->RunEnded(outcome != TRunOutcome::NotStarted && report.OutputsChanged(),
                              report.TakeProblems());

        running_ = false;
        if (stopSignals)
            QCoreApplication::quit();
    }

    // A long watch must not slow itself down, and every run adds about five lines per file to
    // the log, which each save writes out again. So the running log keeps, of each run of the
    // watch, what --quiet prints (errors, warnings, the closing line); the whole log of the
    // last run is the last-run log, saved after every run, and standard output has all of it.
    void KeepSummaryOfRun(std::size_t firstLine)
    {
        if (state_.Settings.ClearOnProcess)
            return;  // the log holds this run alone anyway
        const TLogLines& lines = state_.lbLog.Items();
        for (std::size_t i = firstLine; i < lines.Count(); ++i) {
            const std::string_view line = lines[i];
            const std::size_t at = line.find(" : ");
            if (!IsRoutineLogMessage(at == std::string_view::npos ? line : line.substr(at + 3)))
                watchLog_.Append(line);  // a copy: the run's block of lines can go
        }
        TLogLines kept = preWatchLog_;
        kept.Reserve(kept.Count() + watchLog_.Count());
        for (std::size_t i = 0; i < watchLog_.Count(); ++i)
            kept.AppendFrom(watchLog_, i);
        state_.lbLog.Assign(std::move(kept));
    }

    const TCommandLine& commandLine_;
    TProjectState state_;
    TWatchHost host_;
    TProjectWatcher watcher_;
    std::unique_ptr<TSiteServer> server_;
    std::unique_ptr<QSocketNotifier> stopNotifier_;
    TStringList outputExtensions_;
    std::string path_;
    TProjectLock lock_;
    TLogLines preWatchLog_;  // the log as loaded: shared, still unread when it was in the file
    TLogLines watchLog_;     // the summaries of the watch's runs
    bool running_ = false;
};

} // namespace

int RunWatching(const TCommandLine& commandLine, TConsolePrompts* prompts)
{
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    try {
        TWatch watch(commandLine, prompts);
        return watch.Exec();
    } catch (const std::exception& e) {
        Complain(e.what());
        return Failed;
    }
}

} // namespace mivo
