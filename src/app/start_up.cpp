#include "app/start_up.h"

#include <QByteArray>
#include <cstdlib>

#include "app/unattended.h"
#include "ui/main/start_window.h"

namespace mivo {

namespace {

bool HasDisplay()
{
    return !qgetenv("DISPLAY").isEmpty() || !qgetenv("WAYLAND_DISPLAY").isEmpty() ||
           !qgetenv("QT_QPA_PLATFORM").isEmpty();
}

} // namespace

int StartUp(int& argc, char** argv, const TCommandLine& commandLine)
{
    if (commandLine.unattended) {
        // An unattended run needs no display: fall back to the offscreen platform.
        const bool display = HasDisplay();
        if (!display)
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return RunUnattended(argc, argv, commandLine, display);
    }
    return RunMainWindow(argc, argv, commandLine);
}

} // namespace mivo
