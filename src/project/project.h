// The in-memory project and the copies of the application settings.
#pragma once

#include <QDateTime>
#include <string>

namespace mivo {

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
    std::string TempFileOutExt = ".txt";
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
