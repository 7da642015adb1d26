// The desktop's services without a desktop library: xdg-open and lp, started without a shell.

#include "base/shell_services.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

#include "base/text_helpers.h"

namespace mivo {

namespace {

bool StartDetached(const QString& program, const QStringList& arguments)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return false;
    return QProcess::startDetached(path, arguments);
}

// A file name that starts with "-" would be read as an option by xdg-open or lp.
QString FileArgument(const std::string& file)
{
    const QString path = QString::fromStdString(file);
    return path.startsWith(u'-') ? QStringLiteral("./") + path : path;
}

// The path with every link resolved; for a file that does not exist (yet), its nearest folder
// that does, resolved, followed by the rest.
QString ResolvedPath(const QString& path)
{
    QString existing = QDir::cleanPath(path);
    QString rest;
    while (!QFileInfo::exists(existing)) {
        const qsizetype slash = existing.lastIndexOf(u'/');
        if (slash <= 0)
            return QDir::cleanPath(path);
        rest = existing.mid(slash) + rest;
        existing.truncate(slash);
    }
    return QFileInfo(existing).canonicalFilePath() + rest;
}

bool Inside(const QString& path, const QString& folder)
{
    if (folder.isEmpty())
        return false;
    return path == folder || path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
}

} // namespace

std::string AddressScheme(std::string_view target)
{
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (target.empty() || !letter(target.front()))
        return {};
    for (std::size_t i = 1; i < target.size(); ++i) {
        const char c = target[i];
        if (c == ':')
            return LowerCase(target.substr(0, i));
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.')
            return {};
    }
    return {};
}

bool MayHandToDesktop(const std::string& target, const std::vector<std::string>& folders)
{
    QString path;
    if (!target.empty() && target.front() == '/') {
        path = QString::fromStdString(target);
    } else {
        const std::string scheme = AddressScheme(target);
        if (scheme == "http" || scheme == "https" || scheme == "mailto")
            return true;
        if (scheme != "file")
            return false;
        path = QUrl(QString::fromStdString(target)).toLocalFile();
        if (path.isEmpty() || !path.startsWith(u'/'))
            return false;
    }
    const QString resolved = ResolvedPath(path);
    for (const std::string& folder : folders)
        if (!folder.empty() && folder.front() == '/' &&
            Inside(resolved, ResolvedPath(QString::fromStdString(folder))))
            return true;
    return false;
}

bool TLauncherShellServices::OpenDocument(const std::string& path)
{
    if (path.empty())
        return false;
    return StartDetached(QStringLiteral("xdg-open"), {FileArgument(path)});
}

bool TLauncherShellServices::RunShellVerb(const std::string& verb, const std::string& file)
{
    if (file.empty())
        return false;
    if (verb.empty() || SameTextNoCase(verb, "open") || SameTextNoCase(verb, "edit"))
        return OpenDocument(file);
    // Printing and showing the folder are for files; an address has neither.
    if (!AddressScheme(file).empty())
        return false;
    if (SameTextNoCase(verb, "print"))
        return StartDetached(QStringLiteral("lp"), {FileArgument(file)});
    if (SameTextNoCase(verb, "explore")) {
        // A folder opens itself; a file opens the folder that holds it.
        const QFileInfo info(QString::fromStdString(file));
        const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
        return StartDetached(QStringLiteral("xdg-open"), {folder});
    }
    return false;
}

} // namespace mivo
