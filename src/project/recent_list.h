// The recent lists of the settings file: "mivoGenMRU" (projects) and "mivoGenTEMRU" (files of
// the editor). Entries are full paths, newest first, each once (compared exactly, as the file
// system does here). A trim leaves 30 entries once a list holds more than 31.
#pragma once

#include <string>

#include "base/text_helpers.h"
#include "project/project_state.h"

namespace mivo {

inline constexpr char RecentProjectsSection[] = "mivoGenMRU";
inline constexpr char RecentEditorFilesSection[] = "mivoGenTEMRU";
inline constexpr std::size_t RecentListLimit = 31;  // more than this is trimmed ...
inline constexpr std::size_t RecentListTrimmed = 30;  // ... to this

// The list rules, on a list in memory.
// Puts `path` first: moves a matching entry (keeping its stored text) or inserts it.
void MoveToTop(TStringList& list, const std::string& path);
// Removes every entry whose file does not exist.
void RemoveMissingFiles(TStringList& list);
// Removes every entry whose extension, in lower case, is not ".mgproj".
void RemoveNonProjects(TStringList& list);
// More than RecentListLimit entries: keeps the first RecentListTrimmed.
void TrimRecentList(TStringList& list);

// The numbered list `section` of the settings file (empty when the file is missing).
TStringList ReadRecentList(const std::string& settingsFile, const std::string& section);
// Writes `list` as it stands (the options dialog's lists). Throws TIniIoError.
void WriteRecentList(const std::string& settingsFile, const std::string& section,
                     const TStringList& list);

// Records a loaded or saved project in "mivoGenMRU" (move to top, drop missing files and
// non-projects, trim), then tells state.View().RecentProjectsChanged(). A settings file that
// cannot be written is reported through state.View().ShowWarning; the list is then unchanged.
void AddRecentProject(TProjectState& state, const std::string& path);

// What a recent menu does each time it is built or opened (popMRU, the editor's recent menu):
// drops missing files, trims, writes the list back when that changed anything, and returns
// it for the menu items. Throws TIniIoError.
TStringList CleanRecentList(const std::string& settingsFile, const std::string& section);

// Caption of a File menu item: "folder/file.mgproj" (the folder that holds the file), or the
// file name alone for a file at the root.
std::string RecentProjectCaption(const std::string& path);

} // namespace mivo
