#include "app/start_up.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFileInfo>
#include <QString>
#include <cstdio>
#include <memory>

#include "app/display.h"
#include "app/unattended.h"
#include "project/caption.h"
#include "ui/main/small_dialogs.h"
#include "ui/main/start_window.h"

namespace mivo {

namespace {

enum TExitStatus { CouldNotStart = 1 };

void Complain(const std::string& text)
{
    std::fflush(stdout);
    std::fprintf(stderr, "mivotextgen: %s\n", text.c_str());
}

// The one place where a file of the editor is started. The editor window is not part of the
// program yet, so the file is refused, and never loaded as a project: that would show the
// file's folder as the project's folders and write project sections into it.
int StartEditor(int& argc, char** argv, const std::string& file)
{
    const std::string path = QFileInfo(QString::fromStdString(file)).absoluteFilePath().toStdString();
    const std::string text =
        "\"" + path + "\" is a file for the editor, which this version does not have; it was not opened";
    Complain(text);
    // Started from a file manager nobody reads standard error.
    if (HasDisplay()) {
        if (const auto app = OpenDisplay(argc, argv))
            ShowWarning(nullptr, QString::fromLatin1(MessageCaption), QString::fromStdString(text));
    }
    return CouldNotStart;
}

} // namespace

bool IsEditorFile(const std::string& path)
{
    const QString suffix = QFileInfo(QString::fromStdString(path)).suffix().toLower();
    for (const char* extension : {"mgtemplate", "mginc", "mgboiler", "mgcfg", "mgplate"})
        if (suffix == QLatin1String(extension))
            return true;
    return false;
}

int StartUp(int& argc, char** argv, const TCommandLine& commandLine)
{
    if (!commandLine.files.empty() && IsEditorFile(commandLine.files.front()))
        return StartEditor(argc, argv, commandLine.files.front());
    if (commandLine.unattended) {
        // An unattended run needs no display; with one, a prompt shows the input dialog.
        std::unique_ptr<QCoreApplication> app;
        if (HasDisplay())
            app = OpenDisplay(argc, argv);
        const bool display = app != nullptr;
        if (!display) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            app = std::make_unique<QCoreApplication>(argc, argv);
        }
        return RunUnattended(commandLine, display);
    }
    const auto app = OpenDisplay(argc, argv);
    if (!app) {
        Complain("no display: use PROJECT -comp to run a project without one");
        return CouldNotStart;
    }
    return RunMainWindow(commandLine.files);
}

} // namespace mivo
