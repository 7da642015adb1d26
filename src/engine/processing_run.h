// The processing run (actExeGoExecute): selects the source files, lets setup and boiler-plate
// files do their work, expands every line of every other selected file three times, writes the
// results below the destination directory, copies the copy-only files and logs every step.
//
// The run reaches the window only through its host, so the same run serves the main window, the
// unattended command line and the tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/run_files.h"

namespace mivo {

class TProjectState;
class TRunHost;

enum class TRunOutcome {
    NotStarted,   // no project file name, or a directory missing: a warning, nothing changed
    Finished,     // "Execution finished in ..."
    Interrupted,  // StopRequested: "Execution Interupted!"
    Failed,       // a file could not be read or written; the error is logged and in `error`
};

// Runs the current project to its end. On Failed, `error` (when given) receives the message that
// was also logged; the run has then left running state like any other run.
TRunOutcome actExeGoExecute(TProjectState& state, TRunHost& host, std::string* error = nullptr);

// A dry run: the whole run, prompts, expansion and log lines included, that writes no output,
// makes no folder, copies nothing, starts no program and opens nothing (each logged as what
// would have happened). A SETTAG of a boiler plate goes to a scratch copy of the project file,
// so later expansions see the tag as in a real run while the project file stays as it was.
// `planned` receives every output and copy the run would write, marked new, changed or
// unchanged. The logs and Dirty change as in a run: the caller keeps or restores them.
TRunOutcome PreviewRun(TProjectState& state, TRunHost& host, std::vector<TPlannedOutput>& planned,
                       std::string* error = nullptr);

// The lines that end a dry run's report: a heading, then one line per planned output.
std::vector<std::string> PlannedOutputLines(const std::vector<TPlannedOutput>& planned);

// True for a log message (without its date and time) that only reports progress: the steps of
// a run that went as planned. Everything else (errors, warnings, missing files, refusals, the
// closing line) is not routine; a quiet unattended run prints only those.
bool IsRoutineLogMessage(std::string_view message);

// actExeStopExecute: asks a running run to stop and lets pending events run.
void actExeStopExecute(TProjectState& state, TRunHost& host);

} // namespace mivo
