// The windowed program: the main window, the editor alone, and unattended runs that may show a
// prompt on a display. The program users start (main.cpp) hands these command lines over.
#include <csignal>
#include <string>
#include <vector>

#include "app/answer_at_once.h"
#include "app/command_line.h"
#include "app/start_up.h"

int main(int argc, char** argv)
{
    // A file-size limit must turn into a write error that the program reports, not a kill.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    const mivo::TCommandLine cl = mivo::ParseCommandLine(args);
    int status = 0;
    if (mivo::AnswerAtOnce(cl, status))
        return status;
    return mivo::StartUp(argc, argv, cl);
}
