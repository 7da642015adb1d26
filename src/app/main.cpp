// The program users start. It links QtCore alone, so an unattended run without a display
// (PROJECT -comp, the usual scripted case) starts in a fraction of the time the widget
// libraries take to load. Every command line that needs the windows goes to the windowed
// program beside it.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

#include "app/program_main.h"

namespace {

// The windowed program's file: beside this one, as /proc/self/exe names this one.
std::string WindowProgramPath()
{
    std::string self(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", self.data(), self.size() - 1);
    self.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    const std::size_t slash = self.rfind('/');
    return (slash == std::string::npos ? std::string(".") : self.substr(0, slash)) +
           "/mivotextgen-window";
}

int StartWindowProgram(int& /*argc*/, char** argv, const mivo::TCommandLine& /*commandLine*/)
{
    const std::string path = WindowProgramPath();
    // execv: the windowed program takes over this process, with the same arguments.
    ::execv(path.c_str(), argv);
    std::fprintf(stderr, "mivotextgen: cannot start \"%s\": %s\n", path.c_str(),
                 std::strerror(errno));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    return mivo::ProgramMain(argc, argv, StartWindowProgram);
}
