// The windowed program: the main window, the editor alone, and unattended runs that may show a
// prompt on a display. The program users start (main.cpp) hands these command lines over.
#include "app/program_main.h"
#include "app/start_up.h"

int main(int argc, char** argv)
{
    return mivo::ProgramMain(argc, argv, mivo::StartUp);
}
