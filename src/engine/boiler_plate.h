// The boiler-plate interpreter: runs the plates of a ".mgBoiler" file, each of which sets
// variables, names a template and an output file, and may set custom tags, run programs or ask
// the desktop to act on a file.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "base/text_helpers.h"

namespace mivo {

class TTagEngine;
class TProjectState;
class TRunHost;
class TRunOutputs;

// Processes every plate of `boilerFile` in order and writes each plate's expanded template
// below `destRoot` (a folder path; a trailing "/" is added when missing). Reports only through
// state.AddLog; uses the host's pbarBoil (shown at the start, hidden at the end) and lets events
// run before and after each plate. Returns early when state.StopRequested is found raised
// between plates. Reads the project's MaintainDirs, Overwrite, FileName (SETTAG writes custom
// tags into that project file: later lines and plates see a tag at once, the file gets all of
// them in one save at the end of the call, or before a RUN or SHELL line, whose program may
// read them) and Vars (VAR0-VAR9 set them). Relative names of templates,
// programs and shell files resolve against the engine's project folder; RUN starts its program
// there.
// RUN starts its program directly (no shell) and waits for it while letting events run; a
// Stop request or ten minutes without an end kill it. An OUTFILE that climbs out of the
// destination root through ".." is refused with a log line and nothing is written for that
// plate. Outputs replace old files in one step (written beside them, then renamed).
// Outputs keep the line ends of their template and go through `outputs` (run_files.h): one
// that equals the file already there is not written again, and in a dry run nothing is
// written. SETTAG, RUN and SHELL ask the host first (TRunHost::WillAct), which is how a dry
// run only logs the program it would run and the preview only notes all three.
// An unreadable boiler-plate file or template, or an output that cannot be written, throws
// (TIniIoError / std::runtime_error naming the path) and ends the call; the run reports it.
// One command line of a plate, split at its first "=" and cleaned: the name without "#", the
// value without quotes, "$" turned into "#", trimmed. False for a line without "=" (skipped).
bool SplitPlateLine(std::string_view line, std::string& name, std::string& value);

void RunBoilerPlate(TTagEngine& engine, TProjectState& state, TRunHost& host,
                    const std::string& boilerFile, const std::string& destRoot,
                    TRunOutputs& outputs);
// The same with outputs of its own, for a boiler-plate file run on its own.
void RunBoilerPlate(TTagEngine& engine, TProjectState& state, TRunHost& host,
                    const std::string& boilerFile, const std::string& destRoot);

// One plate as the editor shows it: `lines` (the plate being edited) run as the plate `name`
// would, after the `platesBefore` plates stored before it in the file, whose output file,
// template and variables carry over and which write nothing. A plate that runs per data row
// runs with its first row. The text of its output comes back instead of being written (empty
// when there is none); a plate without an output file still shows its template. `quiet` is
// told when the plates before it start (true) and end (false).
struct TPlatePreview {
    TStringList lines;
    std::string name;
    std::size_t platesBefore = 0;
    std::function<void(bool)> quiet;
};
std::string PreviewBoilerPlate(TTagEngine& engine, TProjectState& state, TRunHost& host,
                               const std::string& boilerFile, const std::string& destRoot,
                               const TPlatePreview& plate);

} // namespace mivo
