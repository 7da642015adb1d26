// The application settings in the settings file "Mivo.cfg": the program's folders, the eight
// Settings keys and the history of template output extensions. Each function opens its own
// store on state.SettingsFile and releases it.
#pragma once

#include <string>

#include "base/text_helpers.h"
#include "project/project_state.h"

namespace mivo {

inline constexpr char SettingsSection[] = "mivoTXTGen";
inline constexpr char OutputExtensionsSection[] = "mivoTXTGen_OutExt";
inline constexpr char DefaultEmailAddress[] = "you@example.com";
inline constexpr char TrustedProjectsSection[] = "TrustedProjects";

// Start-up: AppDataFolder (the "AppData" shell folder + "Mivo/"), BlackboxFolder,
// TemplatesFolder (both created with their parents), SettingsFile, and the initial
// Settings.DefaultDocDir ("Personal" + "mivoTextGen/"; not created here). Failures to create
// a folder are silent.
void FixFolders(TProjectState& state);

// Start-up, after FixFolders: reads the eight keys into state.Settings with their defaults,
// gives DefaultDocDir its trailing "/" and creates that folder when missing. Returns the
// output-extension history for the txtOutEXT list (ReadOutputExtensions). Writes nothing.
TStringList ReadSettings(TProjectState& state);

// The output-extension history: sorted without regard to case, blank entries dropped.
TStringList ReadOutputExtensions(const std::string& settingsFile);

// The eight keys into "mivoTXTGen", in their fixed order (the options dialog's OK).
// Throws TIniIoError when the file cannot be written.
void WriteSettingsKeys(const std::string& settingsFile, const TSettings& settings);

// Closing the main window: the extension history (the combo box's list without blanks and
// duplicates, plus the typed text when new, sorted) and the eight keys, in one write.
// Throws TIniIoError when the file cannot be written.
void WriteSettings(const TProjectState& state, const TStringList& comboList,
                   const std::string& typedText);

// The projects the user trusted to start programs and open things (a Yes in the window): one
// entry per command, the SHA-256 digest of the command then the project file's path, so that a
// changed command, or the same project under another path, is asked about again.
// An unreadable settings file trusts nothing.
bool IsTrustedCommand(const std::string& settingsFile, const std::string& projectFile,
                      const std::string& command);
// Adds the commands that are not there yet. Throws TIniIoError when the file cannot be written.
void TrustCommands(const std::string& settingsFile, const std::string& projectFile,
                   const TStringList& commands);

} // namespace mivo
