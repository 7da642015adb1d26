// Files the tests write and read back. A file that cannot be read reads as "<missing>", so a
// check on what a file holds fails plainly when the file is gone instead of matching an empty
// one. Writing makes the folders on the way and fails the test when not every byte lands.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace mivo::test {

inline void WriteText(const QString& path, QByteArrayView bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes.data(), bytes.size()), bytes.size()) << path.toStdString();
}

inline void WriteText(const std::string& path, std::string_view bytes)
{
    WriteText(QString::fromStdString(path), QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

inline QByteArray ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline std::string ReadText(const std::string& path)
{
    return ReadText(QString::fromStdString(path)).toStdString();
}

inline bool Exists(const std::string& path) { return QFileInfo::exists(QString::fromStdString(path)); }

}  // namespace mivo::test
