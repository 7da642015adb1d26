#include "app/unattended.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "app/console_host.h"
#include "app/dry_run_report.h"
#include "base/paths.h"
#include "engine/processing_run.h"
#include "engine/stale_outputs.h"
#include "project/project_file.h"
#include "project/project_lock.h"
#include "project/log_messages.h"
#include "project/project_state.h"
#include "project/session.h"

namespace mivo {

namespace {

enum TExitStatus { Finished = 0, Failed = 1, Interrupted = 3, FinishedWithErrors = 4 };

void Complain(const std::string& text)
{
    std::fflush(stdout);
    std::fprintf(stderr, "mivotextgen: %s\n", text.c_str());
}

bool FolderExists(const std::string& path)
{
    return QFileInfo(QString::fromStdString(path)).isDir();
}

int StatusOf(TRunOutcome outcome)
{
    return outcome == TRunOutcome::Finished      ? Finished
           : outcome == TRunOutcome::Interrupted ? Interrupted
                                                 : Failed;
}

// --clean: the stale outputs go, each with a log line, so the project's log says where they
// went. One that cannot be removed is an error of the run.
void RemoveStaleOutputs(TProjectState& state, const std::vector<std::string>& stale)
{
    for (const std::string& path : stale) {
        if (::unlink(path.c_str()) == 0)
            state.AddLog(MessageText(TMessage::RemovedStaleOutput, {path}));
        else
            state.AddLog(MessageText(TMessage::CouldNotRemoveStale, {path, std::strerror(errno)}));
    }
}

// Everything after the application object exists: the session's start, the load, the run and
// the session's close, as the window has them.
int RunProject(const TCommandLine& commandLine, TConsolePrompts* prompts)
{
    TProjectState state;
    TConsoleHost host(state, commandLine.answers, prompts);
    const TStringList outputExtensions = StartSession(state);

    const std::string path =
        QFileInfo(QString::fromStdString(commandLine.files.front())).absoluteFilePath().toStdString();
    if (const std::string why = WhyNoProjectFile(path); !why.empty()) {
        Complain(why);
        return Failed;
    }
    // Held from before the load until the program ends: no other run loads the project
    // before this one has saved it.
    TProjectLock lock;
    if (!lock.Take(path, commandLine.dryRun ? TProjectLock::TMode::Shared
                                            : TProjectLock::TMode::Exclusive)) {
        Complain(lock.Error());
        return Failed;
    }

    // A dry run saves no settings: the load's update of the recent-projects list goes to a
    // scratch copy of the settings file.
    QTemporaryFile scratchSettings;
    if (commandLine.dryRun) {
        if (!scratchSettings.open()) {
            Complain("cannot create a scratch copy of the settings: " +
                     scratchSettings.errorString().toStdString());
            return Failed;
        }
        QFile settings(QString::fromStdString(state.SettingsFile));
        if (settings.open(QIODevice::ReadOnly))
            scratchSettings.write(settings.readAll());
        scratchSettings.close();
        state.SettingsFile = scratchSettings.fileName().toStdString();
    }

    if (!LoadProject(state, path))
        return Failed;  // the view has said why
    const Project& project = state.project;
    if (!project.SourceDir.empty() && !FolderExists(project.SourceDir)) {
        Complain("the source folder \"" + project.SourceDir + "\" of \"" + path + "\" does not exist");
        return Failed;
    }
    // With MaintainDirs the run creates the folders of its outputs; without, it needs the root.
    if (!project.DestDir.empty() && !project.MaintainDirs && !FolderExists(project.DestDir)) {
        Complain("the destination folder \"" + project.DestDir + "\" of \"" + path +
                 "\" does not exist");
        return Failed;
    }

    // What earlier runs wrote, for the stale outputs: the logs as loaded, before this run
    // clears or adds to them.
    const bool lookForStale = commandLine.dryRun || commandLine.clean;
    TLogLines earlierLog, earlierLast;
    if (lookForStale) {
        earlierLog = state.lbLog.Items();
        earlierLast = state.lbLast.Items();
    }

    state.Unattended = true;
    host.SetQuiet(commandLine.quiet);
    host.SetTrusted(commandLine.trust);
    host.CatchStopSignals();
    std::string error;
    std::vector<TPlannedOutput> planned;
    const TRunOutcome outcome = commandLine.dryRun ? PreviewRun(state, host, planned, &error)
                                                   : actExeGoExecute(state, host, &error);
    host.Flush();
    if (outcome == TRunOutcome::NotStarted)
        return Failed;  // the warning is on standard error; nothing was changed
    if (outcome == TRunOutcome::Failed)
        Complain(error);

    // Only a run that went through every source knows which outputs no source makes.
    std::vector<std::string> stale;
    if (lookForStale && outcome == TRunOutcome::Finished && !project.DestDir.empty())
        stale = StaleOutputs({&earlierLog, &earlierLast}, state.lbLast.Items(),
                             WithBackslash(project.DestDir));

    int status = StatusOf(outcome);
    std::size_t extraErrors = 0;
    // A dry run ends with its list and leaves the project file and the settings as they were.
    if (commandLine.dryRun) {
        const TDryRunReport report = DryRunReport(planned, stale);
        for (const std::string& line : report.lines)
            std::printf("%s\n", line.c_str());
        extraErrors = report.unwritable;
    } else {
        if (commandLine.clean)
            RemoveStaleOutputs(state, stale);
        host.Flush();
        // Unattended, the project is saved without a question, so the run's log ends up in
        // its file; an untitled one is never saved. Settings that cannot be written cost the
        // recent list and the options' history, not the run: a warning, and the run's status.
        const TSessionClosed closed =
            CloseSession(state, /*saveProject=*/true, outputExtensions, project.TempFileOutExt);
        if (!closed.projectSaved)
            status = Failed;
    }
    host.PrintProblems(extraErrors);
    if (commandLine.strict && status == Finished && host.Problems().errors + extraErrors > 0)
        status = FinishedWithErrors;
    return status;
}

} // namespace

std::string WhyNoProjectFile(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return errno == ENOENT ? "the project file \"" + path + "\" does not exist"
                               : "cannot open the project file \"" + path + "\": " +
                                     std::strerror(errno);
    if (S_ISDIR(info.st_mode))
        return "the project file \"" + path + "\" is a folder";
    return {};
}

int RunUnattended(const TCommandLine& commandLine, TConsolePrompts* prompts)
{
    // Every log line reads the clock; with TZ unset the C library looks at /etc/localtime
    // again on each reading. Naming that same file once keeps the zone and saves the lookups.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    try {
        return RunProject(commandLine, prompts);
    } catch (const std::exception& e) {
        Complain(e.what());
        return Failed;
    }
}

} // namespace mivo
