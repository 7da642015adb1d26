#include "app/unattended.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryFile>

#include <cstdio>
#include <exception>
#include <vector>

#include "app/console_host.h"
#include "engine/processing_run.h"
#include "project/project_file.h"
#include "project/project_state.h"
#include "project/session.h"

namespace mivo {

namespace {

enum TExitStatus { Finished = 0, Failed = 1, Interrupted = 3 };

void Complain(const std::string& text)
{
    std::fflush(stdout);
    std::fprintf(stderr, "mivotextgen: %s\n", text.c_str());
}

bool FolderExists(const std::string& path)
{
    return QFileInfo(QString::fromStdString(path)).isDir();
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
    if (!QFileInfo(QString::fromStdString(path)).isFile()) {
        Complain("the project file \"" + path + "\" does not exist");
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

    // A dry run ends with its list and leaves the project file and the settings as they were.
    if (commandLine.dryRun) {
        for (const std::string& line : PlannedOutputLines(planned))
            std::printf("%s\n", line.c_str());
        host.PrintProblems();
        return outcome == TRunOutcome::Finished ? Finished
               : outcome == TRunOutcome::Interrupted ? Interrupted
                                                    : Failed;
    }

    // Unattended, the project is saved without a question, so the run's log ends up in its
    // file; an untitled one is never saved.
    int status = outcome == TRunOutcome::Finished ? Finished
                 : outcome == TRunOutcome::Interrupted ? Interrupted
                                                      : Failed;
    const TSessionClosed closed =
        CloseSession(state, /*saveProject=*/true, outputExtensions, project.TempFileOutExt);
    if (!closed.projectSaved || !closed.settingsSaved)
        status = Failed;
    host.PrintProblems();
    return status;
}

} // namespace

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
