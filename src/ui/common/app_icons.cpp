#include "ui/common/app_icons.h"

#include <QFile>

// The pictures live in a static library: nothing would pull their resource object into the
// program unless it is named once. Q_INIT_RESOURCE must stand outside any namespace.
static void InitIconResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(icons);
        return true;
    }();
    (void)done;
}

namespace mivo {

QIcon AppIcon(const QString& themeName, const QString& bundled)
{
    InitIconResources();
    const QString path = QStringLiteral(":/icons/%1.png").arg(bundled);
    QIcon fallback(path);
    const QString large = QStringLiteral(":/icons/%1@2x.png").arg(bundled);
    if (QFile::exists(large))
        fallback.addFile(large);
    return QIcon::fromTheme(themeName, fallback);
}

QIcon AppIcon(const char* themeName, const char* bundled)
{
    return AppIcon(QString::fromLatin1(themeName), QString::fromLatin1(bundled));
}

} // namespace mivo
