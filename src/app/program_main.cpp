#include "app/program_main.h"

#include <QCoreApplication>

#include <csignal>
#include <string>
#include <vector>

#include "app/answer_at_once.h"
#include "app/has_display.h"
#include "app/unattended.h"
#include "engine/file_selection.h"

namespace mivo {

int ProgramMain(int argc, char** argv, TStartWindows startWindows)
{
    // A file-size limit must turn into a write error that the program reports (EFBIG), not a
    // kill by SIGXFSZ.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::vector<std::string> args(argv + 1, argv + argc);
    const TCommandLine commandLine = ParseCommandLine(args);
    int status = 0;
    if (AnswerAtOnce(commandLine, status))
        return status;
    const bool editorFile =
        !commandLine.files.empty() && IsEditorFile(commandLine.files.front());
    // A watch runs in the windowed program, which has the local server.
    if (!commandLine.unattended || editorFile || commandLine.watch)
        return startWindows(argc, argv, commandLine);
    // A run shows nothing but its prompts; without them (--no-input) it needs no display.
    const bool display = HasDisplay();
    if (display && !commandLine.noInput)
        return startWindows(argc, argv, commandLine);
    // Without a display the run draws nowhere; programs it starts see the same platform.
    if (!display)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    return RunUnattended(commandLine, nullptr);
}

} // namespace mivo
