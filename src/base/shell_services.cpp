// The desktop's services without a desktop library: xdg-open and lp, started without a shell.

#include "base/shell_services.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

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

} // namespace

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
