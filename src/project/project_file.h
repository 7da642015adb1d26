// The project file (".mgproj"): moving the Project and its two logs between memory and the
// file (through TProjectFile, which owns the logs, notes and custom tags). The notes and custom
// tags belong to other readers and writers; a save keeps them (and anything else the file
// holds) as they are.
#pragma once

#include <string>

#include "base/paths.h"
#include "project/project_state.h"

namespace mivo {

inline constexpr char ProjectExtension[] = ".mgproj";
inline constexpr char ProjectFilter[] = "mivoTextGen Projects (*.mgproj)";

// Loads the project file at `path` into state.project, state.lbLog and state.lbLast and
// records it in the recent list. A relative path is made absolute first (against the
// process's current directory, which nothing in the program changes). Returns false, with a
// warning through state.View() and nothing changed, when the file is missing or cannot be
// read. Widget steps (Show, caption, status text) go through state.View().
// A file that is not empty and has no [Properties] section is no project file: it is refused
// with NotAProjectText, and nothing is written to it. A project file that a run holds
// (project/project_lock.h) is refused too.
bool LoadProject(TProjectState& state, const std::string& path);

// The refusal of a file that is not a project file, naming it.
std::string NotAProjectText(const std::string& path);

// Captures the controls (state.View()), writes the project and both logs into `path` and
// makes it the project's FileName. Sections it does not own are kept; a save that changes
// nothing leaves the file untouched. When another program changed the file since this one
// last loaded or saved it, nothing either wrote is lost: the file's log gets the new lines, a
// field keeps (and the project takes) the file's value unless this program changed it too,
// and a warning says so; the save succeeds. Returns false when the file cannot be written: the
// error (naming the path) is shown through state.View().ShowWarning, the old file is kept
// whole, FileName stays what it was and the project stays dirty.
bool SaveProject(TProjectState& state, const std::string& path);

} // namespace mivo
