/*
 * Takes path texts apart and converts directories between absolute form and the form relative to a
 * project's folder. RelativeDirText makes the relative text and ExpandDirText turns it back into a
 * full path; both compare or join cleaned paths as text, so the folders need not exist. Directory
 * results mostly end in a separator, so a name can be appended directly.
 */
#include "base/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include "base/text_helpers.h"

namespace mivo {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

// Folders of a clean absolute path, without empty parts.
QStringList FolderParts(const QString& path)
{
    // Cleaning first resolves ".." before parts are compared; the root alone gives an empty list.
    return QDir::cleanPath(path).split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

bool IsForeignAbsolute(const QString& text)
{
    // "C:\..." or "C:/..." and network shares ("\\server\share") cannot exist here; they are
    // kept as written so that saving the project again does not lose them.
    const bool drive = text.size() >= 3 && text[0].isLetter() && text[0].unicode() < 128 &&
                       text[1] == u':' && (text[2] == u'\\' || text[2] == u'/');
    return drive || text.startsWith(QStringLiteral("\\\\"));
}

std::string WithTrailingSeparator(const std::string& text)
{
    if (text.empty() || text.back() == '/' || text.back() == '\\') return text;
    return text + "/";
}

} // namespace

std::string PathExtension(std::string_view path)
{
    // Without a slash, rfind gives npos, and npos + 1 wraps to 0, so the whole path is the name.
    // Searching only the name keeps a dot in a folder out: "a.b/c" has no extension.
    const std::string_view name = path.substr(path.rfind('/') + 1);
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string() : LowerCase(name.substr(dot));
}

std::string PathFolder(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string PathFileName(std::string_view path)
{
    return std::string(path.substr(path.rfind('/') + 1));
}

std::string FolderOf(const std::string& path)
{
    // Unlike PathFolder, the result has no trailing slash except for the root: "/a/b" gives "/a",
    // "/a" gives "/", and "a" gives ".".
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".")
           : slash == 0                ? std::string("/")
                                       : path.substr(0, slash);
}

std::string WithBackslash(std::string_view path)
{
    std::string result(path);
    // The separator added is "/", whatever the name says. Empty text stays empty, since a lone "/"
    // would mean the root.
    if (!result.empty() && result.back() != '/')
        result.push_back('/');
    return result;
}

std::string AbsolutePath(const std::string& path)
{
    return S(QDir::cleanPath(QFileInfo(Q(path)).absoluteFilePath()));
}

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
    // For "/home/a/src" against "/home/a/proj" two parts are shared, so one "../" climbs out of
    // "proj" and the result is "../src/". The project folder itself gives empty text, which
    // ExpandDirText turns back into that folder.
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
    // Only after the foreign test: a share's leading "\\" would become "//" and pass for an
    // absolute path here.
    qtext.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The slash put between may double one that projectFolder ends with; cleanPath folds it:
    // "/p/proj/" with "..\src" gives "/p/src/".
    const QString full =
        qtext.startsWith(QLatin1Char('/')) ? qtext : Q(projectFolder) + QLatin1Char('/') + qtext;
    return WithBackslash(S(QDir::cleanPath(full)));
}

std::string FolderInProject(const std::string& folder, const std::string& projectFolder)
{
    if (folder.empty() || folder.front() == '/')
        return WithBackslash(folder);
    // Plain joining, so projectFolder must already end in "/", as ProjectFolderOf returns it; ".."
    // parts are left in place.
    return WithBackslash(projectFolder + folder);
}

std::string InProjectFolder(const std::string& projectFolder, const std::string& name)
{
    // An absolute name comes back cleaned but otherwise unchanged, without the project folder.
    return S(QDir::cleanPath(QDir(Q(projectFolder)).absoluteFilePath(Q(name))));
}

} // namespace mivo
