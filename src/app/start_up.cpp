#include "app/start_up.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFileInfo>
#include <QString>
#include <cstdio>
#include <memory>

#include "app/dialog_prompts.h"
#include "app/display.h"
#include "app/unattended.h"
#include "app/watch_loop.h"
#include "project/caption.h"
#include "ui/editor/text_editor_entry.h"
#include "ui/main/start_window.h"

namespace mivo {

namespace {

enum TExitStatus { CouldNotStart = 1 };

void Complain(const std::string& text)
{
    std::fflush(stdout);
    std::fprintf(stderr, "mivotextgen: %s\n", text.c_str());
}

// A file of the editor opens in the editor window alone, never as a project: that would show
// the file's folder as the project's folders and write project sections into it.
int StartEditor(int& argc, char** argv, const std::string& file)
{
    const auto app = OpenDisplay(argc, argv);
    if (!app) {
        const QString path = QFileInfo(QString::fromStdString(file)).absoluteFilePath();
        Complain("no display: the editor needs one to open \"" + path.toStdString() + "\"");
        return CouldNotStart;
    }
    return RunTextEditorAlone(file);
}

} // namespace

int StartUp(int& argc, char** argv, const TCommandLine& commandLine)
{
    if (!commandLine.files.empty() && IsEditorFile(commandLine.files.front()))
        return StartEditor(argc, argv, commandLine.files.front());
    if (commandLine.unattended) {
        // A display was named (ProgramMain runs the others itself): with it, a prompt shows the
        // input dialog; a display that does not answer leaves the run without one.
        std::unique_ptr<QCoreApplication> app = OpenDisplay(argc, argv);
        const bool display = app != nullptr;
        if (!display) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            app = std::make_unique<QCoreApplication>(argc, argv);
        }
        TDialogPrompts dialogs;
        if (commandLine.watch)
            return RunWatching(commandLine, display && !commandLine.noInput ? &dialogs : nullptr);
        return RunUnattended(commandLine, display && !commandLine.noInput ? &dialogs : nullptr);
    }
    const auto app = OpenDisplay(argc, argv);
    if (!app) {
        Complain("no display: use PROJECT -comp to run a project without one");
        return CouldNotStart;
    }
    return RunMainWindow(commandLine.files);
}

} // namespace mivo
