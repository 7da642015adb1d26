/*
 * Moves the application settings, the output-extension history and the list of trusted commands
 * between memory and the settings file. FixFolders has to run before ReadSettings, which opens the
 * SettingsFile it sets and falls back on its DefaultDocDir. Reading at start-up turns a store
 * error into defaults and a warning, while the writing functions let the error reach their caller.
 * A writer first changes its store and then calls UpdateFile once, so one call's changes go out
 * together.
 */
#include "project/settings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QString>
#include <algorithm>

#include "base/paths.h"
#include "base/system_info.h"
#include "project/ini_store.h"

namespace mivo {

namespace {

void MakeFolder(const std::string& folder)
{
    // A folder that cannot be created is not reported: the dialogs open elsewhere then.
    if (!folder.empty()) QDir().mkpath(QString::fromStdString(folder));
}

// Entries that differ only in case are neither less nor greater here, so a sort treats them as
// equal.
bool LessNoCase(const std::string& a, const std::string& b)
{
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) < 0;
}

// Being stable, the sort leaves "HTML" and "html" in the order in which the list held them, so
// repeated sorting does not shuffle them.
void SortNoCase(TStringList& list) { std::stable_sort(list.begin(), list.end(), LessNoCase); }

TStringList OutputExtensionsFrom(const TBigIniFile& ini)
{
    TStringList list;
    ini.ReadNumberedList(OutputExtensionsSection, list, "");
    SortNoCase(list);
    // Trim serves the test alone: an entry of blanks is dropped, while the kept entries retain
    // their own spaces.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const std::string& e) { return Trim(e).empty(); }),
               list.end());
    return list;
}

// Changes the store only; the caller must still call UpdateFile. This lets WriteSettings send the
// history and the keys out in the same write.
void WriteKeys(TBigIniFile& ini, const TSettings& s)
{
    ini.WriteString(SettingsSection, "DefaultUser", s.DefaultUser);
    ini.WriteString(SettingsSection, "DefaultWebsite", s.DefaultWebsite);
    ini.WriteString(SettingsSection, "DefaultEmail", s.DefaultEmail);
    ini.WriteBool(SettingsSection, "DefaultMatch", s.DefaultMatch);
    ini.WriteBool(SettingsSection, "DefaultOverwrite", s.DefaultOverwrite);
    ini.WriteBool(SettingsSection, "DefaultRecurse", s.DefaultRecurse);
    ini.WriteBool(SettingsSection, "ClearOnProcess", s.ClearOnProcess);
    ini.WriteString(SettingsSection, "DefaultDocDir", s.DefaultDocDir);
}

// The digest is 64 hexadecimal digits whatever the command holds, so a command with line breaks
// still gives a one-line prefix, and the path after the space may itself contain spaces.
// IsTrustedCommand and TrustCommands both build entries here; a change of format would make the
// stored ones unrecognisable.
std::string TrustEntry(const std::string& projectFile, const std::string& command)
{
    const QByteArray digest =
        QCryptographicHash::hash(QByteArray::fromStdString(command), QCryptographicHash::Sha256);
    return digest.toHex().toStdString() + " " + projectFile;
}

// The comparison is exact, so a path that differs only in case makes another entry.
bool Contains(const TStringList& list, const std::string& entry)
{
    return std::find(list.begin(), list.end(), entry) != list.end();
}

} // namespace

// AppDataFolder must be set first because the other program paths are built on it. Creating the
// Blackbox folder also creates AppDataFolder, its parent, where the settings file lies.
void FixFolders(TProjectState& state)
{
    state.AppDataFolder = WithBackslash(ShellFolder("AppData")) + "Mivo/";
    state.BlackboxFolder = state.AppDataFolder + "Blackbox/";
    MakeFolder(state.BlackboxFolder);
    state.Settings.DefaultDocDir = WithBackslash(ShellFolder("Personal")) + "mivoTextGen/";
    state.TemplatesFolder = state.AppDataFolder + "Templates/";
    MakeFolder(state.TemplatesFolder);
    state.SettingsFile = state.AppDataFolder + "Mivo.cfg";
}

TStringList ReadSettings(TProjectState& state)
{
    TSettings& s = state.Settings;
    // Kept aside because the read overwrites the field and the error path resets the whole
    // structure; both still need the folder FixFolders chose.
    const std::string initialDocDir = s.DefaultDocDir;
    TStringList extensions;
    try {
        const TBigIniFile ini(state.SettingsFile);
        s.DefaultUser = ini.ReadString(SettingsSection, "DefaultUser", GetUserNameText());
        s.DefaultWebsite = ini.ReadString(SettingsSection, "DefaultWebsite", "http://");
        s.DefaultEmail = ini.ReadString(SettingsSection, "DefaultEmail", DefaultEmailAddress);
        s.DefaultMatch = ini.ReadBool(SettingsSection, "DefaultMatch", true);
        s.DefaultOverwrite = ini.ReadBool(SettingsSection, "DefaultOverwrite", true);
        s.DefaultRecurse = ini.ReadBool(SettingsSection, "DefaultRecurse", true);
        s.ClearOnProcess = ini.ReadBool(SettingsSection, "ClearOnProcess", false);
        s.DefaultDocDir = ini.ReadString(SettingsSection, "DefaultDocDir", initialDocDir);
        // Read last: if this throws, the list stays empty and the keys already read are discarded
        // with the rest.
        extensions = OutputExtensionsFrom(ini);
    } catch (const TIniIoError& error) {
        // An unreadable settings file must not stop the program: it runs on the defaults.
        s = TSettings{};
        // The reset above wipes values read before the error, so old and default settings do not
        // mix. These three depend on the user, a constant or FixFolders and are filled in again.
        s.DefaultUser = GetUserNameText();
        s.DefaultEmail = DefaultEmailAddress;
        s.DefaultDocDir = initialDocDir;
        state.View().ShowWarning("mivoTXTGen", error.what());
    }
    // Only an absolute folder is usable: a Windows path ("C:\\...") or a relative one from a
    // copied settings file would otherwise create folders below the current directory.
    if (s.DefaultDocDir.empty() || s.DefaultDocDir.front() != '/') s.DefaultDocDir = initialDocDir;
    // Follows the fallback, so either folder ends in a slash: "/home/u/docs" becomes
    // "/home/u/docs/".
    s.DefaultDocDir = WithBackslash(s.DefaultDocDir);
    if (!QDir(QString::fromStdString(s.DefaultDocDir)).exists()) MakeFolder(s.DefaultDocDir);
    return extensions;
}

// Without a catch here, unlike in ReadSettings, a TIniIoError from the store goes to the caller.
TStringList ReadOutputExtensions(const std::string& settingsFile)
{
    const TBigIniFile ini(settingsFile);
    return OutputExtensionsFrom(ini);
}

void WriteSettingsKeys(const std::string& settingsFile, const TSettings& settings)
{
    TBigIniFile ini(settingsFile);
    WriteKeys(ini, settings);
    ini.UpdateFile();
}

void WriteSettings(const TProjectState& state, const TStringList& comboList,
                   const std::string& typedText)
{
    const auto contains = [](const TStringList& list, const std::string& text) {
        return std::any_of(list.begin(), list.end(),
                           [&](const std::string& e) { return SameTextNoCase(e, text); });
    };
    TStringList extensions;
    // Duplicates are found without regard to case and the first spelling wins: "html", "", "HTML",
    // "php" leaves "html" and "php".
    for (const std::string& entry : comboList)
        if (!Trim(entry).empty() && !contains(extensions, entry)) extensions.push_back(entry);
    const std::string typed = Trim(typedText);
    if (!typed.empty() && !contains(extensions, typed)) extensions.push_back(typedText);
    SortNoCase(extensions);

    TBigIniFile ini(state.SettingsFile);
    // Spelled as the closing step always wrote it; the store finds "mivoTXTGen_OutExt".
    ini.WriteNumberedList("mivoTXTGen_OutEXT", extensions);
    WriteKeys(ini, state.Settings);
    ini.UpdateFile();
}

bool IsTrustedCommand(const std::string& settingsFile, const std::string& projectFile,
                      const std::string& command)
{
    TStringList entries;
    try {
        TBigIniFile(settingsFile).ReadNumberedList(TrustedProjectsSection, entries, "");
    } catch (const TIniIoError&) {
        // Answering false makes an unreadable file cost the user another question instead of
        // letting the command run.
        return false;
    }
    return Contains(entries, TrustEntry(projectFile, command));
}

void TrustCommands(const std::string& settingsFile, const std::string& projectFile,
                   const TStringList& commands)
{
    TBigIniFile ini(settingsFile);
    TStringList entries;
    ini.ReadNumberedList(TrustedProjectsSection, entries, "");
    // Entries are only ever appended below, so comparing sizes is enough to tell whether anything
    // is new. If nothing is, the file is not written.
    const std::size_t known = entries.size();
    for (const std::string& command : commands) {
        std::string entry = TrustEntry(projectFile, command);
        // Searches the growing list, so a command given twice in one call is added once.
        if (!Contains(entries, entry))
            entries.push_back(std::move(entry));
    }
    if (entries.size() == known)
        return;
    ini.WriteNumberedList(TrustedProjectsSection, entries);
    ini.UpdateFile();
}

} // namespace mivo
