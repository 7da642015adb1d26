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

class TDefaultShellServices : public TShellServices {
public:
    bool OpenDocument(const std::string& path) override
    {
        if (path.empty())
            return false;
        return StartDetached(QStringLiteral("xdg-open"), {FileArgument(path)});
    }

    bool RunShellVerb(const std::string& verb, const std::string& file) override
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
};

TDefaultShellServices& DefaultServices()
{
    static TDefaultShellServices services;
    return services;
}

TShellServices*& CurrentServices()
{
    static TShellServices* services = nullptr;
    return services;
}

} // namespace

TShellServices& ShellServices()
{
    TShellServices* services = CurrentServices();
    return services ? *services : DefaultServices();
}

void SetShellServices(TShellServices* services)
{
    CurrentServices() = services;
}

bool OpenDocument(const std::string& path)
{
    return ShellServices().OpenDocument(path);
}

bool RunShellVerb(const std::string& verb, const std::string& file)
{
    return ShellServices().RunShellVerb(verb, file);
}

} // namespace mivo
