#include "app/start_up.h"

#include <QByteArray>
#include <cstdlib>

#include "app/unattended.h"
#include "ui/main/start_window.h"

namespace mivo {

namespace {

bool HasDisplay()
{
    // The platforms that draw nowhere are no display: a dialog there would wait for ever.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.startsWith("offscreen") || platform.startsWith("minimal"))
        return false;
    return !qgetenv("DISPLAY").isEmpty() || !qgetenv("WAYLAND_DISPLAY").isEmpty() ||
           !platform.isEmpty();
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
