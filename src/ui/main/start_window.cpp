#include "ui/main/start_window.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include "base/shell_services.h"
#include "ui/main/main_window.h"

namespace mivo {

namespace {

// With a window on the desktop, files and folders open through the desktop's own services;
// verbs other than opening keep the default (lp for printing).
class TDesktopShellServices : public TShellServices {
public:
    explicit TDesktopShellServices(TShellServices& fallback) : fallback_(fallback) {}

    bool OpenDocument(const std::string& path) override
    {
        const QString target = QString::fromStdString(path);
        const QUrl url = QFileInfo::exists(target) ? QUrl::fromLocalFile(target)
                                                   : QUrl::fromUserInput(target);
        return QDesktopServices::openUrl(url);
    }

    bool RunShellVerb(const std::string& verb, const std::string& file) override
    {
        return fallback_.RunShellVerb(verb, file);
    }

private:
    TShellServices& fallback_;
};

} // namespace

int RunMainWindow(const std::vector<std::string>& files)
{
    TLauncherShellServices launcher;
    TDesktopShellServices desktop(launcher);
    TfrmMain frmMain(files, &desktop);
    frmMain.show();
    return QApplication::exec();
}

} // namespace mivo
