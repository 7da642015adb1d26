#include "app/has_display.h"

#include <QByteArray>
#include <QtGlobal>

namespace mivo {

bool HasDisplay()
{
    // The platforms that draw nowhere are no display: a dialog there would wait for ever.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.startsWith("offscreen") || platform.startsWith("minimal"))
        return false;
    return !qgetenv("DISPLAY").isEmpty() || !qgetenv("WAYLAND_DISPLAY").isEmpty() ||
           !platform.isEmpty();
}

} // namespace mivo
