#include "base/help_location.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QString>

namespace mivo {

std::string HelpFilePath(const std::string& programDir)
{
    // Beside the program first, so a build tree or a copied folder uses its own help even when
    // an installed copy of the program exists elsewhere.
    const QDir dir(QString::fromStdString(programDir));
    for (const char* relative : {"Help/index.html", "../share/mivotextgen/Help/index.html"}) {
        const QFileInfo candidate(QDir::cleanPath(dir.absoluteFilePath(QString::fromUtf8(relative))));
        if (candidate.isFile())
            return candidate.filePath().toStdString();
    }
    return {};
}

std::string HelpFilePath()
{
    return HelpFilePath(QCoreApplication::applicationDirPath().toStdString());
}

} // namespace mivo
