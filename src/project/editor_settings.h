// The editor's part of the settings file: its recent files ("mivoGenTEMRU") and which
// highlighter belongs to which file extension ("Registry", with the extensions listed in
// "Ext_Registry"). Each function opens its own store on the settings file and releases it.
#pragma once

#include <string>

#include "base/text_helpers.h"

namespace mivo {

inline constexpr char HighlighterSection[] = "Registry";
inline constexpr char HighlighterExtensionsSection[] = "Ext_Registry";
inline constexpr int NoHighlighter = -1;

// The highlighter number last saved for `extension` (lower-case, with its dot), or
// NoHighlighter. A file without an extension has none.
int ReadHighlighter(const std::string& settingsFile, const std::string& extension);

// Remembers `highlighter` for `extension` and lists the extension in "Ext_Registry" once
// (compared without regard to case). An empty extension records nothing: the store reads an
// empty key as "erase the section", which would forget every other extension's choice.
// Throws TIniIoError.
void RecordHighlighter(const std::string& settingsFile, const std::string& extension,
                       int highlighter);

// Puts `path` first in a recent list. An entry that is the same text, or the same text in
// another letter case that names the same file (a case-insensitive file system, a link), is
// moved instead of added; two files whose names differ only in case stay two entries.
void MoveEditorFileToTop(TStringList& list, const std::string& path);

// AddRecentFile's list work: move to top, drop missing files, trim, write. Returns the list
// written. Throws TIniIoError.
TStringList AddRecentEditorPath(const std::string& settingsFile, const std::string& path);

} // namespace mivo
