#include "ui/editor/editor_icons.h"

#include "ui/main/app_icons.h"

namespace mivo {

QIcon EditorIcon(const char* themeName, const char* bundled)
{
    return AppIcon(QString::fromLatin1(themeName), QString::fromLatin1(bundled));
}

} // namespace mivo
