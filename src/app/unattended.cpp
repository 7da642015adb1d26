#include "app/unattended.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <cstdio>
#include <exception>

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
    host.CatchStopSignals();
    std::string error;
    const TRunOutcome outcome = actExeGoExecute(state, host, &error);
    host.Flush();
    if (outcome == TRunOutcome::NotStarted)
        return Failed;  // the warning is on standard error; nothing was changed
    if (outcome == TRunOutcome::Failed)
        Complain(error);

    // Unattended, the project is saved without a question, so the run's log ends up in its
    // file; an untitled one is never saved.
    int status = outcome == TRunOutcome::Finished ? Finished
                 : outcome == TRunOutcome::Interrupted ? Interrupted
                                                      : Failed;
    const TSessionClosed closed =
        CloseSession(state, /*saveProject=*/true, outputExtensions, project.TempFileOutExt);
    if (!closed.projectSaved || !closed.settingsSaved)
        status = Failed;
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
