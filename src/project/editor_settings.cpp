/*
 * Reads and changes the editor's recent files and highlighter choices in the settings file. Each
 * writer loads the store, alters it in memory and calls UpdateFile itself, because the store's
 * destructor swallows a failed write. Recent paths are matched by exact text first and by the file
 * on disk second.
 */
#include "project/editor_settings.h"

#include <QFileInfo>
#include <QString>
#include <algorithm>

#include "project/ini_store.h"
#include "project/recent_list.h"

namespace mivo {

namespace {

bool SameFile(const std::string& a, const std::string& b)
{
    const QFileInfo first(QString::fromStdString(a));
    const QFileInfo second(QString::fromStdString(b));
    if (!first.exists() || !second.exists())
        return false;
    const QString canonical = first.canonicalFilePath();
    // An empty canonical path means the file could not be resolved, and two such must not count as
    // equal.
    return !canonical.isEmpty() && canonical == second.canonicalFilePath();
}

} // namespace

int ReadHighlighter(const std::string& settingsFile, const std::string& extension)
{
    if (extension.empty())
        return NoHighlighter;
    TBigIniFile ini(settingsFile);
    return ini.ReadInteger(HighlighterSection, extension, NoHighlighter);
}

void RecordHighlighter(const std::string& settingsFile, const std::string& extension,
                       int highlighter)
{
    if (extension.empty())
        return;
    TBigIniFile ini(settingsFile);
    TStringList extensions;
    ini.ReadNumberedList(HighlighterExtensionsSection, extensions, "");
    const bool listed = std::any_of(extensions.begin(), extensions.end(),
                                    [&](const std::string& e) { return SameTextNoCase(e, extension); });
    if (!listed) {
        extensions.push_back(extension);
        ini.WriteNumberedList(HighlighterExtensionsSection, extensions);
    }
    ini.WriteInteger(HighlighterSection, extension, highlighter);
    ini.UpdateFile();
}

void MoveEditorFileToTop(TStringList& list, const std::string& path)
{
    // The exact text wins even when a case variant of the same file stands earlier in the list.
    auto it = std::find(list.begin(), list.end(), path);
    if (it == list.end()) {
        it = std::find_if(list.begin(), list.end(), [&](const std::string& entry) {
            return SameTextNoCase(entry, path) && SameFile(entry, path);
        });
    }
    if (it == list.end()) {
        list.insert(list.begin(), path);
        return;
    }
    // The file is named as it was opened this time.
    *it = path;
    // Moves one entry and keeps the order of the others: C in A, B, C gives C, A, B.
    std::rotate(list.begin(), it, it + 1);
}

TStringList AddRecentEditorPath(const std::string& settingsFile, const std::string& path)
{
    TBigIniFile ini(settingsFile);
    TStringList list;
    ini.ReadNumberedList(RecentEditorFilesSection, list, "");
    MoveEditorFileToTop(list, path);
    // Missing files go before the trim, so they do not take places from files that still exist.
    RemoveMissingFiles(list);
    TrimRecentList(list);
    ini.WriteNumberedList(RecentEditorFilesSection, list);
    ini.UpdateFile();
    return list;
}

} // namespace mivo
