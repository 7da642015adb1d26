// The in-memory project and the copies of the application settings.
#pragma once

#include <QDateTime>
#include <string>

namespace mivo {

// The values a new project starts with and a project file without them loads with; the ones
// that come from the settings are in TProjectState::Reset and the project file's field table.
inline constexpr char DefaultMask[] = "*.txt;*.html;*.htm;*.tex";
inline constexpr char DefaultCopyMask[] = "*.jpg;*.jpeg;*.webp;*.png";
inline constexpr char DefaultOutputExtension[] = ".txt";
inline constexpr char CopyrightPrefix[] = "Copyright \xC2\xA9 2023, ";

struct Project {
    std::string FileName;  // empty: untitled
    std::string Title;
    std::string Author;
    std::string Subject;
    std::string Copyright;
    std::string TagLine;
    std::string EMail;
    std::string Website;
    std::string Tags;
    QDateTime Created;
    QDateTime Modified;
    std::string Mask;
    std::string CopyMask;
    std::string SourceDir;  // absolute, ends in "/" once set from a folder box or a load
    std::string DestDir;
    bool Recurse = true;
    bool MaintainDirs = true;
    bool Overwrite = true;
    std::string TempFileOutExt = DefaultOutputExtension;
    bool Dirty = false;
};

struct TSettings {
    std::string DefaultUser;
    std::string DefaultWebsite = "http://";
    std::string DefaultEmail;
    bool DefaultMatch = true;
    bool DefaultOverwrite = true;
    bool DefaultRecurse = true;
    bool ClearOnProcess = false;
    std::string DefaultDocDir;
};

} // namespace mivo
