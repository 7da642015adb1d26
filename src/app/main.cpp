#include <QApplication>
#include <QCoreApplication>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/start_up.h"

int main(int argc, char** argv)
{
    // A file-size limit must turn into a write error that the program reports, not a kill.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    const mivo::TCommandLine cl = mivo::ParseCommandLine(args);
    switch (cl.action) {
    case mivo::TCommandLine::TAction::Help:
        std::cout << mivo::UsageText();
        return 0;
    case mivo::TCommandLine::TAction::Version:
        std::cout << "mivotextgen " << MIVO_VERSION << "\n";
        return 0;
    case mivo::TCommandLine::TAction::UsageError:
        std::cerr << "mivotextgen: " << cl.error << "\n" << mivo::UsageText();
        return 2;
    case mivo::TCommandLine::TAction::Window:
        break;
    }
    return mivo::StartUp(argc, argv, cl);
}
