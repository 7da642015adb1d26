#include "project/project_file.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>

#include "base/clock.h"
#include "base/date_format.h"
#include "base/text_helpers.h"
#include "project/ini_store.h"
#include "project/recent_list.h"

namespace mivo {

namespace {

constexpr char kMessageTitle[] = "mivoTXTGen";
constexpr char kMissingFile[] = "That file doesn't exist!";
constexpr char kDefaultCopyright[] = "Copyright \xC2\xA9 2023, <Your name here>";
constexpr char kDefaultMask[] = "*.txt;*.html;*.htm;*.tex";
constexpr char kDefaultCopyMask[] = "*.jpg;*.jpeg;*.webp;*.png";

// "Recurse" and "TempFileOutExt" have always been kept under this spelling; the store matches
// section names without regard to case, so it is the same section as "Properties".
constexpr char kProperties[] = "Properties";
constexpr char kPropertiesLower[] = "properties";

QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

std::string AbsolutePath(const std::string& path)
{
    return S(QDir::cleanPath(QFileInfo(Q(path)).absoluteFilePath()));
}

std::string FileNameOnly(const std::string& path) { return S(QFileInfo(Q(path)).fileName()); }

// Folders of a clean absolute path, without empty parts.
QStringList FolderParts(const QString& path)
{
    return QDir::cleanPath(path).split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

bool IsForeignAbsolute(const QString& text)
{
    // "C:\..." or "C:/..." and network shares ("\\server\share") cannot exist here; they are
    // kept as written so that saving the project again does not lose them.
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:[\\\\/]"));
    return drive.match(text).hasMatch() || text.startsWith(QStringLiteral("\\\\"));
}

std::string WithTrailingSeparator(const std::string& text)
{
    if (text.empty() || text.back() == '/' || text.back() == '\\') return text;
    return text + "/";
}

// Everything a load takes from the file, gathered before the current project is touched.
struct TLoadedProject {
    Project fields;
    TStringList log;
    TStringList last;
};

TLoadedProject ReadProjectFile(const std::string& path, const TSettings& settings)
{
    const std::string folder = ProjectFolderOf(path);
    TLoadedProject loaded;
    Project& p = loaded.fields;
    TBigIniFile ini(path);

    p.Title = ini.ReadString(kProperties, "Title", S(QFileInfo(Q(path)).completeBaseName()));
    p.Author = ini.ReadString(kProperties, "Author", settings.DefaultUser);
    p.Subject = ini.ReadString(kProperties, "Subject", "");
    p.TagLine = ini.ReadString(kProperties, "TagLine", "");
    p.Tags = ini.ReadString(kProperties, "Tags", "");
    p.EMail = ini.ReadString(kProperties, "EMail", settings.DefaultEmail);
    p.Website = ini.ReadString(kProperties, "Website", settings.DefaultWebsite);
    p.Copyright = ini.ReadString(kProperties, "Copyright", kDefaultCopyright);

    const QDateTime now = Now();
    p.Modified = now;
    // A date saved under another regional format does not convert: it counts as missing.
    QDate created =
        ParseShortDate(ini.ReadString(kProperties, "Created", ShortDateText(now.date())));
    if (!created.isValid()) created = now.date();
    p.Created = QDateTime(created, QTime(0, 0));

    p.SourceDir = ExpandDirText(ini.ReadString(kProperties, "SourceDir", ""), folder);
    p.DestDir = ExpandDirText(ini.ReadString(kProperties, "DestDir", ""), folder);
    p.Mask = ini.ReadString(kProperties, "Mask", kDefaultMask);
    p.CopyMask = ini.ReadString(kProperties, "CopyMask", kDefaultCopyMask);
    p.MaintainDirs = ini.ReadBool(kProperties, "MaintainDirs", settings.DefaultMatch);
    p.Overwrite = ini.ReadBool(kProperties, "Overwrite", settings.DefaultOverwrite);
    p.Recurse = ini.ReadBool(kPropertiesLower, "Recurse", settings.DefaultRecurse);
    p.TempFileOutExt = ini.ReadString(kPropertiesLower, "TempFileOutExt", ".txt");

    ini.ReadNumberedList("Log", loaded.log, "");
    ini.ReadNumberedList("Last", loaded.last, "");
    return loaded;
}

void ShowFileInWindow(TProjectState& state, const char* event)
{
    const std::string name = FileNameOnly(state.project.FileName);
    state.View().SetCaption("mivoTextGen :: " + name, name);
    state.View().SetStatusText(DateTimeText(Now()) + " - File " + event + " [" + name + "]");
}

} // namespace

std::string ProjectFolderOf(const std::string& projectPath)
{
    return WithBackslash(S(QFileInfo(Q(AbsolutePath(projectPath))).path()));
}

std::string RelativeDirText(const std::string& dir, const std::string& projectFolder)
{
    if (dir.empty()) return "";
    const QString qdir = Q(dir);
    if (!qdir.startsWith(QLatin1Char('/'))) return WithTrailingSeparator(dir);

    const QStringList target = FolderParts(qdir);
    const QStringList base = FolderParts(Q(projectFolder));
    qsizetype common = 0;
    while (common < target.size() && common < base.size() && target[common] == base[common])
        ++common;
    // Sharing no folder but the root is the counterpart of another drive: a relative path
    // would break as soon as either tree moves, so the directory stays absolute.
    if (common == 0 && !base.isEmpty()) return WithBackslash(S(QDir::cleanPath(qdir)));

    QString text;
    for (qsizetype i = common; i < base.size(); ++i) text += QStringLiteral("../");
    for (qsizetype i = common; i < target.size(); ++i) text += target[i] + QLatin1Char('/');
    return S(text);
}

std::string ExpandDirText(const std::string& text, const std::string& projectFolder)
{
    QString qtext = Q(text);
    if (IsForeignAbsolute(qtext)) return text;
    qtext.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString full =
        qtext.startsWith(QLatin1Char('/')) ? qtext : Q(projectFolder) + QLatin1Char('/') + qtext;
    return WithBackslash(S(QDir::cleanPath(full)));
}

bool LoadProject(TProjectState& state, const std::string& path)
{
    // A relative path (from the command line) is resolved before the current directory moves,
    // so the file tested here is the file that is read.
    const std::string fileName = AbsolutePath(path);
    const QFileInfo info(Q(fileName));
    if (path.empty() || !info.exists() || info.isDir()) {
        state.View().ShowWarning(kMessageTitle, kMissingFile);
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
    state.project.FileName = fileName;
    AddRecentProject(state, fileName);
    QDir::setCurrent(Q(ProjectFolderOf(fileName)));

    Project& p = state.project;
    const Project& f = loaded.fields;
    p.Title = f.Title;
    p.Author = f.Author;
    p.Subject = f.Subject;
    p.TagLine = f.TagLine;
    p.Tags = f.Tags;
    p.EMail = f.EMail;
    p.Website = f.Website;
    p.Copyright = f.Copyright;
    p.Modified = f.Modified;
    p.Created = f.Created;
    p.SourceDir = f.SourceDir;
    p.DestDir = f.DestDir;
    p.Mask = f.Mask;
    p.CopyMask = f.CopyMask;
    p.MaintainDirs = f.MaintainDirs;
    p.Overwrite = f.Overwrite;
    p.Recurse = f.Recurse;
    p.TempFileOutExt = f.TempFileOutExt;
    state.Show();

    state.lbLog.Assign(std::move(loaded.log));
    state.lbLast.Assign(std::move(loaded.last));
    p.Dirty = false;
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
    const Project& p = state.project;

    try {
        TBigIniFile ini(fileName);
        ini.WriteString(kProperties, "Title", p.Title);
        ini.WriteString(kProperties, "Author", p.Author);
        ini.WriteString(kProperties, "Subject", p.Subject);
        ini.WriteString(kProperties, "TagLine", p.TagLine);
        ini.WriteString(kProperties, "Tags", p.Tags);
        ini.WriteString(kProperties, "EMail", p.EMail);
        ini.WriteString(kProperties, "Website", p.Website);
        ini.WriteString(kProperties, "Copyright", p.Copyright);
        const QDate today = Now().date();
        ini.WriteString(kProperties, "Modified", ShortDateText(today));
        ini.WriteString(kProperties, "Created",
                        ShortDateText(p.Created.isValid() ? p.Created.date() : today));
        ini.WriteString(kProperties, "SourceDir", RelativeDirText(p.SourceDir, folder));
        ini.WriteString(kProperties, "DestDir", RelativeDirText(p.DestDir, folder));
        ini.WriteString(kProperties, "Mask", p.Mask);
        ini.WriteString(kProperties, "CopyMask", p.CopyMask);
        ini.WriteBool(kProperties, "MaintainDirs", p.MaintainDirs);
        ini.WriteBool(kProperties, "Overwrite", p.Overwrite);
        ini.WriteBool(kPropertiesLower, "Recurse", p.Recurse);
        ini.WriteString(kPropertiesLower, "TempFileOutExt", p.TempFileOutExt);
        ini.WriteNumberedList("Log", state.lbLog.Lines());
        ini.WriteNumberedList("Last", state.lbLast.Lines());
        ini.UpdateFile();
    } catch (const TIniIoError& error) {
        // The old file is whole (the store renames a finished temporary file into place);
        // the project keeps its old name and its unsaved state.
        state.project.FileName = previousFileName;
        state.View().ShowWarning(kMessageTitle, error.what());
        return false;
    }

    // The current directory moves only once the file is written, so a failed Save As leaves
    // relative names resolving where they did.
    QDir::setCurrent(Q(folder));
    state.project.Dirty = false;
    AddRecentProject(state, fileName);
    ShowFileInWindow(state, "Saved");
    return true;
}

} // namespace mivo
