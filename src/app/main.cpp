// The program users start. It links QtCore alone, so an unattended run without a display
// (PROJECT -comp, the usual scripted case) starts in a fraction of the time the widget
// libraries take to load. Every other command line goes to the windowed program beside it.
#include <QCoreApplication>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/answer_at_once.h"
#include "app/command_line.h"
#include "app/has_display.h"
#include "app/unattended.h"
#include "engine/file_selection.h"

namespace {

// The windowed program's file: beside this one.
std::string WindowProgramPath()
{
    std::string self(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", self.data(), self.size() - 1);
    self.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    const std::size_t slash = self.rfind('/');
    return (slash == std::string::npos ? std::string(".") : self.substr(0, slash)) +
           "/mivotextgen-window";
}

int StartWindowProgram(char** argv)
{
    const std::string path = WindowProgramPath();
    ::execv(path.c_str(), argv);
    std::fprintf(stderr, "mivotextgen: cannot start \"%s\": %s\n", path.c_str(),
                 std::strerror(errno));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    // A file-size limit must turn into a write error that the program reports, not a kill.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    const mivo::TCommandLine cl = mivo::ParseCommandLine(args);
    int status = 0;
    if (mivo::AnswerAtOnce(cl, status))
        return status;
    const bool editorFile = !cl.files.empty() && mivo::IsEditorFile(cl.files.front());
    if (!cl.unattended || editorFile || mivo::HasDisplay())
        return StartWindowProgram(argv);
    // Without a display the run draws nowhere; programs it starts see the same platform.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    return mivo::RunUnattended(cl, nullptr);
}
