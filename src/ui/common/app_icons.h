// The program's icons: the desktop theme's icon where the theme has one, else a bundled
// picture, so no button or menu entry is ever blank.
#pragma once

#include <QIcon>
#include <QString>

namespace mivo {

// `themeName` is a freedesktop icon name ("document-open"); `bundled` the base name of a
// picture in the resources (":/icons/<bundled>.png").
QIcon AppIcon(const QString& themeName, const QString& bundled);
QIcon AppIcon(const char* themeName, const char* bundled);

} // namespace mivo
