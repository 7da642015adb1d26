/*
 * Keeps lists of recently used files in numbered sections of the settings file, newest first. Each
 * operation that touches the file opens its own store, reads or replaces the list there, and calls
 * UpdateFile to write it out, so no list is held between calls. AddRecentProject runs the whole
 * chain for projects and then notifies the view; CleanRecentList drops stale entries from a given
 * section.
 */
#include "project/recent_list.h"

#include <QFileInfo>
#include <QString>
#include <algorithm>

#include "project/ini_store.h"

namespace mivo {

namespace {

constexpr char kMessageTitle[] = "mivoTXTGen";

bool FileExists(const std::string& path)
{
    // A folder of that name does not count as a file.
    return !path.empty() && QFileInfo(QString::fromStdString(path)).isFile();
}

bool IsProjectPath(const std::string& path)
{
    const std::string lower = LowerCase(path);
    const std::string ext = ".mgproj";
    // The size test comes first: for a shorter path the unsigned subtraction would wrap and
    // compare would throw.
    return lower.size() >= ext.size() && lower.compare(lower.size() - ext.size(), ext.size(), ext) == 0;
}

template <typename Pred>
void RemoveWhere(TStringList& list, Pred pred)
{
    // remove_if keeps the survivors in order, so the list stays newest first.
    list.erase(std::remove_if(list.begin(), list.end(), pred), list.end());
}

} // namespace

void MoveToTop(TStringList& list, const std::string& path)
{
    // Paths compare exactly: two names differing in case are two files here.
    auto it = std::find(list.begin(), list.end(), path);
    if (it == list.end()) {
        list.insert(list.begin(), path);
    } else {
        // Shifts the entries before the match down by one: with "c" chosen, a, b, c, d becomes c,
        // a, b, d.
        std::rotate(list.begin(), it, it + 1);
    }
}

void RemoveMissingFiles(TStringList& list)
{
    RemoveWhere(list, [](const std::string& p) { return !FileExists(p); });
}

void RemoveNonProjects(TStringList& list)
{
    RemoveWhere(list, [](const std::string& p) { return !IsProjectPath(p); });
}

void TrimRecentList(TStringList& list)
{
    // Cuts from the end, so the oldest entries go.
    if (list.size() > RecentListLimit) list.resize(RecentListTrimmed);
}

TStringList ReadRecentList(const std::string& settingsFile, const std::string& section)
{
    TBigIniFile ini(settingsFile);
    TStringList list;
    ini.ReadNumberedList(section, list, "");
    return list;
}

void WriteRecentList(const std::string& settingsFile, const std::string& section,
                     const TStringList& list)
{
    TBigIniFile ini(settingsFile);
    ini.WriteNumberedList(section, list);
    ini.UpdateFile();
}

void AddRecentProject(TProjectState& state, const std::string& path)
{
    try {
        TBigIniFile ini(state.SettingsFile);
        TStringList list;
        ini.ReadNumberedList(RecentProjectsSection, list, "");
        // Goes before the trim, which could otherwise cut an old entry just reopened. The filters
        // below apply to the new path too.
        MoveToTop(list, path);
        RemoveMissingFiles(list);
        RemoveNonProjects(list);
        TrimRecentList(list);
        ini.WriteNumberedList(RecentProjectsSection, list);
        ini.UpdateFile();
    } catch (const TIniIoError& error) {
        // The project itself was loaded or saved; only its place in the list is lost.
        state.View().ShowWarning(kMessageTitle, error.what());
    }
    state.View().RecentProjectsChanged();
}

std::string RecentProjectCaption(const std::string& path)
{
    const std::string fileName = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    const std::string folder = LastFolderName(path);
    return folder.empty() ? fileName : folder + "/" + fileName;
}

TStringList CleanRecentList(const std::string& settingsFile, const std::string& section)
{
    TBigIniFile ini(settingsFile);
    TStringList list;
    ini.ReadNumberedList(section, list, "");
    const std::size_t before = list.size();
    RemoveMissingFiles(list);
    // Both steps only remove entries, so comparing sizes is enough to detect a change.
    TrimRecentList(list);
    // Opening a menu on an unchanged list writes nothing (and creates no settings file).
    if (list.size() != before) {
        ini.WriteNumberedList(section, list);
        ini.UpdateFile();
    }
    return list;
}

} // namespace mivo
