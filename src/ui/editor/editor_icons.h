// The editor's icons: the desktop theme's where it has one, else a bundled picture.
#pragma once

#include <QIcon>

namespace mivo {

QIcon EditorIcon(const char* themeName, const char* bundled);

} // namespace mivo
