// File selection: masks to extension lists, and the walk of a folder tree for matching files.
// The run, the editor's project view and the template library all select files this way.
#pragma once

#include <string>

#include "base/text_helpers.h"

namespace mivo {

// The extension list of a processing mask ("*.txt;*.html" -> ".txt .html .mgTemplate .mgBoiler").
// Any "*.*" in the mask gives exactly "*.*" (every file). Include and plate files are removed,
// templates and boiler-plate files are always added; setup files (".mgcfg") only when named.
std::string MaskExtensions(const std::string& mask);

// The extension list of a copy-only mask: as MaskExtensions, but the program's own extensions
// are neither added nor removed. An empty mask gives an empty list (nothing is copied).
std::string CopyMaskExtensions(const std::string& mask);

// What a run's walk stays out of and tells about. A destination inside the source would
// otherwise hand the run its own outputs again, one folder deeper each time; a path the system
// cannot open (longer than PATH_MAX) would be left out without a word.
struct TWalkLimits {
    // A folder the walk never enters, whatever path leads to it (the same device and inode);
    // the folder the walk starts in is walked even when it is this one. Empty: none.
    std::string skipFolder;
    // Receives every folder and every matching file left out because its path is too long.
    TStringList tooLong;
};

// Appends to `list` every file below `folder` whose extension (dot included, upper-cased)
// occurs as a substring of the upper-cased `extensions`, or every file when `extensions` is
// exactly "*.*". Entries are visited in the order the file system returns them; a sub-folder
// is walked (when `recurse`) at the moment it is met. Hidden entries (names starting with ".")
// and anything that is neither a regular file nor a folder are skipped; symbolic links to
// folders are never followed. Paths are `folder` with a trailing "/" plus the relative path.
// A folder that cannot be opened yields nothing. Never throws. Returns true, or false after
// reading a folder broke off midway: the list is then emptied (an enclosing walk goes on).
bool FindFiles(const std::string& folder, const std::string& extensions, bool recurse,
               TStringList& list, TWalkLimits* limits = nullptr);

// True when `path` has one of the editor's extensions, in any letter case: ".mgtemplate",
// ".mginc", ".mgboiler", ".mgcfg", ".mgplate". Such a file on the command line opens the editor.
bool IsEditorFile(const std::string& path);

enum class TMaskKind { Process, CopyOnly };

// The composition a run uses: the extension list of `mask` for its kind, FindFiles below
// `folder` into an empty list, and for the processing kind a sort by the whole path without
// regard to letter case. The copy-only list keeps the walk's order.
TStringList BuildFileList(TMaskKind kind, const std::string& mask, const std::string& folder,
                          bool recurse, TWalkLimits* limits = nullptr);

} // namespace mivo
