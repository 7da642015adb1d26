#include "ui/editor/editor_icons.h"

#include "ui/common/app_icons.h"

// The editor's pictures live in a static library: nothing would pull their resource object
// into the program unless it is named once. Q_INIT_RESOURCE must stand outside any namespace.
static void InitEditorIconResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(editor_icons);
        return true;
    }();
    (void)done;
}

namespace mivo {

QIcon EditorIcon(const char* themeName, const char* bundled)
{
    InitEditorIconResources();
    return AppIcon(QString::fromLatin1(themeName), QString::fromLatin1(bundled));
}

} // namespace mivo
