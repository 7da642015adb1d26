/*
 * Works out relative paths by comparing cleaned absolute paths folder by folder, once
 * FileSystemRoot has shown that both lie on the same mount. Relative input is taken from the
 * current folder, so results depend on it.
 */
#include "base/relative_path.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <QStringList>

namespace mivo {

namespace {

QString Q(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QString Cleaned(std::string_view path)
{
    return QDir::cleanPath(QDir::current().absoluteFilePath(Q(path)));
}

} // namespace

std::string FileSystemRoot(std::string_view path)
{
    if (path.empty())
        return {};
    QString existing = Cleaned(path);
    // Climbs one folder at a time, since only an existing path can be asked for its mount; the
    // test for "/" ends the climb.
    while (!QFileInfo::exists(existing) && existing != QLatin1String("/"))
        existing = QFileInfo(existing).path();
    QString root = QStorageInfo(existing).rootPath();
    if (root.isEmpty())
        root = QStringLiteral("/");
    if (!root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    return root.toStdString();
}

std::string RelativePath(std::string_view baseFolder, std::string_view file)
{
    if (baseFolder.empty() || FileSystemRoot(baseFolder) != FileSystemRoot(file))
        return std::string(file);

    const QStringList base = Cleaned(baseFolder).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QStringList target = Cleaned(file).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // The file's own name never counts as a shared folder.
    qsizetype common = 0;
    // Base /a/b/c and file /a/d/x.txt share only "a", which gives ../../d/x.txt. When the file
    // equals the base /a/b, the last part stays out and the result is ../b, not an empty text.
    while (common < base.size() && common + 1 < target.size() && base[common] == target[common])
        ++common;

    QStringList parts;
    for (qsizetype i = common; i < base.size(); ++i)
        parts << QStringLiteral("..");
    for (qsizetype i = common; i < target.size(); ++i)
        parts << target[i];
    return parts.join(QLatin1Char('/')).toStdString();
}

} // namespace mivo
