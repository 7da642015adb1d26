#include "ui/main/app_icons.h"

#include <QFile>

namespace mivo {

QIcon AppIcon(const QString& themeName, const QString& bundled)
{
    const QString path = QStringLiteral(":/icons/%1.png").arg(bundled);
    QIcon fallback(path);
    const QString large = QStringLiteral(":/icons/%1@2x.png").arg(bundled);
    if (QFile::exists(large))
        fallback.addFile(large);
    return QIcon::fromTheme(themeName, fallback);
}

void SetUpIconTheme()
{
    // The generic platform theme names "hicolor", which holds no action icons; Adwaita is
    // there on most desktops and its pictures match the bundled ones well enough.
    const QString theme = QIcon::themeName();
    if (theme.isEmpty() || theme == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));
}

} // namespace mivo
