#include "project/project_file.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#include "base/clock.h"
#include "base/date_format.h"
#include "base/paths.h"
#include "base/text_helpers.h"
#include "project/project_lock.h"
#include "project/project_sections.h"
#include "project/recent_list.h"

namespace mivo {

namespace {

constexpr char kMessageTitle[] = "mivoTXTGen";
constexpr char kMissingFile[] = "That file doesn't exist!";

// "Recurse" and "TempFileOutExt" have always been kept under this spelling; the store matches
// section names without regard to case, so it is the same section as "Properties".
constexpr char kProperties[] = "Properties";
constexpr char kPropertiesLower[] = "properties";

QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

// Why `path` cannot be looked at, when the reason is not that nothing is there.
std::string FileAccessError(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 || errno == ENOENT)
        return {};
    return std::strerror(errno);
}

std::string FileNameOnly(const std::string& path) { return S(QFileInfo(Q(path)).fileName()); }

// What a value missing from the file is taken from.
struct TFieldDefaults {
    const TSettings& settings;
    std::string baseName;  // the file's name without its extension
};

// How a field is kept: text as it is, a folder relative to the project file, a flag, or one of
// the two dates ("Created" is read and written, "Modified" only written: a load makes it now).
enum class TFieldKind { Text, Folder, Flag, Created, Modified };

struct TProjectField {
    const char* section;
    const char* key;
    TFieldKind kind;
    std::string Project::*text = nullptr;
    bool Project::*flag = nullptr;
    std::string (*textDefault)(const TFieldDefaults&) = nullptr;
    bool (*flagDefault)(const TFieldDefaults&) = nullptr;
};

std::string Empty(const TFieldDefaults&) { return {}; }

// Every field of the project file, in the order a new file lists them.
const TProjectField kFields[] = {
    {kProperties, "Title", TFieldKind::Text, &Project::Title, nullptr,
     [](const TFieldDefaults& d) { return d.baseName; }},
    {kProperties, "Author", TFieldKind::Text, &Project::Author, nullptr,
     [](const TFieldDefaults& d) { return d.settings.DefaultUser; }},
    {kProperties, "Subject", TFieldKind::Text, &Project::Subject, nullptr, Empty},
    {kProperties, "TagLine", TFieldKind::Text, &Project::TagLine, nullptr, Empty},
    {kProperties, "Tags", TFieldKind::Text, &Project::Tags, nullptr, Empty},
    {kProperties, "EMail", TFieldKind::Text, &Project::EMail, nullptr,
     [](const TFieldDefaults& d) { return d.settings.DefaultEmail; }},
    {kProperties, "Website", TFieldKind::Text, &Project::Website, nullptr,
     [](const TFieldDefaults& d) { return d.settings.DefaultWebsite; }},
    {kProperties, "Copyright", TFieldKind::Text, &Project::Copyright, nullptr,
     [](const TFieldDefaults&) { return std::string(CopyrightPrefix) + "<Your name here>"; }},
    {kProperties, "Modified", TFieldKind::Modified},
    {kProperties, "Created", TFieldKind::Created},
    {kProperties, "SourceDir", TFieldKind::Folder, &Project::SourceDir, nullptr, Empty},
    {kProperties, "DestDir", TFieldKind::Folder, &Project::DestDir, nullptr, Empty},
    {kProperties, "Mask", TFieldKind::Text, &Project::Mask, nullptr,
     [](const TFieldDefaults&) { return std::string(DefaultMask); }},
    {kProperties, "CopyMask", TFieldKind::Text, &Project::CopyMask, nullptr,
     [](const TFieldDefaults&) { return std::string(DefaultCopyMask); }},
    {kProperties, "MaintainDirs", TFieldKind::Flag, nullptr, &Project::MaintainDirs, nullptr,
     [](const TFieldDefaults& d) { return d.settings.DefaultMatch; }},
    {kProperties, "Overwrite", TFieldKind::Flag, nullptr, &Project::Overwrite, nullptr,
     [](const TFieldDefaults& d) { return d.settings.DefaultOverwrite; }},
    {kPropertiesLower, "Recurse", TFieldKind::Flag, nullptr, &Project::Recurse, nullptr,
     [](const TFieldDefaults& d) { return d.settings.DefaultRecurse; }},
    {kPropertiesLower, "TempFileOutExt", TFieldKind::Text, &Project::TempFileOutExt, nullptr,
     [](const TFieldDefaults&) { return std::string(DefaultOutputExtension); }},
};

// Everything a load takes from the file, gathered before the current project is touched.
struct TLoadedProject {
    Project fields;
    TLogLines log;
    TLogLines last;
    TStringList texts;  // FieldTexts of the file
    TFileStamp stamp;
};

// Reads one field from the file into `p`, with its default when the key is missing.
void ReadField(const TProjectField& field, const TBigIniFile& ini, Project& p,
               const TFieldDefaults& defaults, const std::string& folder, const QDateTime& now)
{
    switch (field.kind) {
    case TFieldKind::Text:
        p.*field.text = ini.ReadString(field.section, field.key, field.textDefault(defaults));
        break;
    case TFieldKind::Folder:
        p.*field.text = ExpandDirText(
            ini.ReadString(field.section, field.key, field.textDefault(defaults)), folder);
        break;
    case TFieldKind::Flag:
        p.*field.flag = ini.ReadBool(field.section, field.key, field.flagDefault(defaults));
        break;
    case TFieldKind::Created: {
        // A date that does not convert counts as missing.
        QDate created =
            ParseShortDate(ini.ReadString(field.section, field.key, ShortDateText(now.date())));
        if (!created.isValid())
            created = now.date();
        p.Created = QDateTime(created, QTime(0, 0));
        break;
    }
    case TFieldKind::Modified:
        p.Modified = now;
        break;
    }
}

// The text a save writes for the field.
std::string FieldText(const TProjectField& field, const Project& p, const std::string& folder,
                      const QDate& today)
{
    switch (field.kind) {
    case TFieldKind::Text:
        return p.*field.text;
    case TFieldKind::Folder:
        return RelativeDirText(p.*field.text, folder);
    case TFieldKind::Flag:
        return p.*field.flag ? "1" : "0";
    case TFieldKind::Created:
        return ShortDateText(p.Created.isValid() ? p.Created.date() : today);
    case TFieldKind::Modified:
        break;
    }
    return ShortDateText(today);
}

// Each field's text in the file, as kFields lists them; "\n" for a missing key.
TStringList FieldTexts(const TBigIniFile& ini)
{
    TStringList texts;
    for (const TProjectField& field : kFields)
        texts.push_back(ini.ReadString(field.section, field.key, "\n"));
    return texts;
}

TFieldDefaults DefaultsFor(const std::string& path, const TSettings& settings)
{
    return {settings, S(QFileInfo(Q(path)).completeBaseName())};
}

TLoadedProject ReadProjectFile(const std::string& path, const TSettings& settings)
{
    const std::string folder = ProjectFolderOf(path);
    const TFieldDefaults defaults = DefaultsFor(path, settings);
    TLoadedProject loaded;
    TProjectFile file(path);
    const TBigIniFile& ini = file.Store();
    // Any other file would be filled with project sections at the next save, and a run would
    // take its folder for the project's: it is refused. An empty file is a new project.
    if (!ini.SectionExists(kProperties) && QFileInfo(Q(path)).size() > 0)
        throw TIniIoError(NotAProjectText(path));
    const QDateTime now = Now();
    for (const TProjectField& field : kFields)
        ReadField(field, ini, loaded.fields, defaults, folder, now);
    loaded.texts = FieldTexts(ini);
    loaded.stamp = file.Stamp();
    file.ReadLog(LogSection, loaded.log);
    file.ReadLog(LastRunLogSection, loaded.last);
    return loaded;
}

void WriteProjectFields(TBigIniFile& ini, const Project& p, const std::string& folder)
{
    const QDate today = Now().date();
    for (const TProjectField& field : kFields)
        ini.WriteString(field.section, field.key, FieldText(field, p, folder, today));
}

// The save of a file another program changed since the last load or save: a field this
// program changed since then gets its value, every other field keeps (and the project takes)
// the file's. Returns the keys of the fields both changed, which this program's value won.
TStringList MergeProjectFields(TBigIniFile& ini, TProjectState& state, const std::string& folder,
                               const TStringList& textsNow)
{
    const TProjectFileBaseline& base = state.baseline;
    const TFieldDefaults defaults = DefaultsFor(state.project.FileName, state.Settings);
    const QDateTime now = Now();
    TStringList overwritten;
    for (std::size_t i = 0; i < std::size(kFields); ++i) {
        const TProjectField& field = kFields[i];
        const std::string mine = FieldText(field, state.project, folder, now.date());
        if (field.kind != TFieldKind::Modified &&
            mine == FieldText(field, base.fields, folder, now.date())) {
            ReadField(field, ini, state.project, defaults, folder, now);
            continue;
        }
        ini.WriteString(field.section, field.key, mine);
        if (field.kind != TFieldKind::Modified && textsNow[i] != base.texts[i])
            overwritten.emplace_back(field.key);
    }
    return overwritten;
}

// A log this program only appended to since the last load or save of the same file goes to
// the file as the file's log now plus the new lines; one it cleared replaces the file's.
void SaveLog(TProjectFile& file, const char* name, const TLogList& list, bool sameFile,
             std::size_t linesInFile, std::uint64_t resets, bool changedMeanwhile)
{
    if (sameFile && list.Resets() == resets)
        file.AppendLog(name, list.Items(), linesInFile, changedMeanwhile);
    else
        file.WriteLog(name, list.Items());
}

void RecordBaseline(TProjectState& state, const TProjectFile& file, TStringList texts)
{
    state.baseline = {state.project.FileName, state.project, std::move(texts),
                      state.lbLog.Count(), state.lbLast.Count(),
                      state.lbLog.Resets(), state.lbLast.Resets()};
    TProjectFile::Remember(state.project.FileName, file.Stamp());
}

// After a save that kept another program's log lines, the window's logs show the file's.
// Unattended, the program ends with this save, and its summary counts the lines of its run:
// the logs stay as they are.
void ShowLogsOfFile(TProjectState& state, const std::string& fileName)
{
    if (state.Unattended)
        return;
    try {
        TProjectFile saved(fileName);
        TLogLines log;
        TLogLines last;
        saved.ReadLog(LogSection, log);
        saved.ReadLog(LastRunLogSection, last);
        state.lbLog.Assign(std::move(log));
        state.lbLast.Assign(std::move(last));
    } catch (const TIniIoError&) {
        // The file is saved; the logs keep what the window showed.
    }
}

std::string JoinedKeys(const TStringList& keys)
{
    std::string text;
    for (std::size_t i = 0; i < keys.size(); ++i)
        text += (i == 0 ? "" : i + 1 == keys.size() ? " and " : ", ") + keys[i];
    return text;
}

void ShowFileInWindow(TProjectState& state, const char* event)
{
    const std::string name = FileNameOnly(state.project.FileName);
    state.View().SetCaption("mivoTextGen :: " + name, name);
    state.View().SetStatusText(DateTimeText(Now()) + " - File " + event + " [" + name + "]");
}

} // namespace

std::string NotAProjectText(const std::string& path)
{
    return "\"" + path +
           "\" is not a project file (it has no [Properties] section); it was left as it is";
}

bool LoadProject(TProjectState& state, const std::string& path)
{
    // A relative path (from the command line) is made absolute first: the project keeps the
    // absolute name, which is what every later step resolves against.
    const std::string fileName = AbsolutePath(path);
    const QFileInfo info(Q(fileName));
    if (path.empty() || info.isDir()) {
        state.View().ShowWarning(kMessageTitle, kMissingFile);
        return false;
    }
    // A file that is there but cannot be reached (a link loop, a folder without permission)
    // is named with the system's reason, not taken for a missing one.
    if (!info.exists()) {
        const std::string reason = FileAccessError(fileName);
        state.View().ShowWarning(kMessageTitle, reason.empty() ? std::string(kMissingFile)
                                                               : "Cannot open the project file \"" +
                                                                     fileName + "\": " + reason);
        return false;
    }
    if (ProjectInUse(fileName)) {
        state.View().ShowWarning(kMessageTitle, ProjectInUseWarning(fileName));
        return false;
    }

    // Read everything first: a file that cannot be read leaves the current project as it was.
    TLoadedProject loaded;
    try {
        loaded = ReadProjectFile(fileName, state.Settings);
    } catch (const TIniIoError& error) {
        state.View().ShowWarning(kMessageTitle, error.what());
        return false;
    }

    state.Reset();
    state.project = std::move(loaded.fields);
    state.project.FileName = fileName;
    AddRecentProject(state, fileName);
    state.Show();

    state.lbLog.Assign(std::move(loaded.log));
    state.lbLast.Assign(std::move(loaded.last));
    state.project.Dirty = false;
    state.baseline = {fileName, state.project, std::move(loaded.texts),
                      state.lbLog.Count(), state.lbLast.Count(),
                      state.lbLog.Resets(), state.lbLast.Resets()};
    TProjectFile::Remember(fileName, loaded.stamp);
    ShowFileInWindow(state, "Loaded");
    return true;
}

bool SaveProject(TProjectState& state, const std::string& path)
{
    if (path.empty()) {
        state.View().ShowWarning(kMessageTitle, "No file name to save the project to.");
        return false;
    }
    const std::string fileName = AbsolutePath(path);
    const std::string folder = ProjectFolderOf(fileName);
    const std::string previousFileName = state.project.FileName;
    state.project.FileName = fileName;
    state.Capture();

    std::string changedWarning;
    try {
        TProjectFile file(fileName);
        // Another program may have written to the file since this one last loaded or saved it
        // (a program a run started, an editor): nothing either wrote is lost then.
        const TProjectFileBaseline& base = state.baseline;
        const bool sameFile = base.path == fileName && file.Exists();
        const TStringList textsNow = FieldTexts(file.Store());
        const TFileStamp known = TProjectFile::KnownStamp(fileName);
        const bool changedMeanwhile =
            sameFile && (textsNow != base.texts || (known.exists && file.Stamp() != known));
        if (changedMeanwhile) {
            const TStringList overwritten = MergeProjectFields(file.Store(), state, folder, textsNow);
            changedWarning = "\"" + fileName +
                             "\" was changed by another program since it was loaded; its changes "
                             "are kept and the new log lines were added to its log";
            if (!overwritten.empty())
                changedWarning += " (this program's " + JoinedKeys(overwritten) +
                                  " replaced the other program's)";
        } else {
            WriteProjectFields(file.Store(), state.project, folder);
        }
        // The logs are written straight from the lists: a long log is never copied.
        SaveLog(file, LogSection, state.lbLog, sameFile, base.logLines, base.logResets,
                changedMeanwhile);
        SaveLog(file, LastRunLogSection, state.lbLast, sameFile, base.lastLines, base.lastResets,
                changedMeanwhile);
        file.Save();
        if (changedMeanwhile) {
            state.Show();
            ShowLogsOfFile(state, fileName);
        }
        RecordBaseline(state, file, FieldTexts(file.Store()));
    } catch (const TIniIoError& error) {
        // The old file is whole (the store renames a finished temporary file over it);
        // the project keeps its old name and its unsaved state.
        state.project.FileName = previousFileName;
        state.View().ShowWarning(kMessageTitle, error.what());
        return false;
    }

    state.project.Dirty = false;
    AddRecentProject(state, fileName);
    ShowFileInWindow(state, "Saved");
    if (!changedWarning.empty())
        state.View().ShowWarning(kMessageTitle, changedWarning);
    return true;
}

} // namespace mivo
