#include "engine/run_files.h"

#include "base/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mivo {

// The run writes a thousand outputs in a row; an output can always be made again, so it is not
// flushed to the disk before the rename, only never seen half-written.
void WriteRunOutput(const std::string& path, const char* data, std::size_t size)
{
    std::string error;
    if (!WriteFileAtomically(path, std::string_view(data, size), &error))
        throw TRunFileError("Could not write [" + path + "]: " + error);
}

namespace {

bool IsBelowOrAt(const QString& path, const QString& root)
{
    return path == root || path.startsWith(root.endsWith(u'/') ? root : root + u'/');
}

// True when something (a dangling link included) is at `path`.
bool Occupied(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

} // namespace

std::string ConfinedOutputPath(const std::string& path, const std::string& root)
{
    const QString cleanRoot = QDir::cleanPath(QString::fromStdString(root));
    const QString cleanPath = QDir::cleanPath(QString::fromStdString(path));
    if (cleanPath == cleanRoot || !IsBelowOrAt(cleanPath, cleanRoot))
        return {};

    // The deepest folder on the way that exists decides where the missing ones will be made.
    QString existing = QFileInfo(cleanPath).path();
    while (existing != cleanRoot && !Occupied(existing))
        existing = QFileInfo(existing).path();
    if (existing == cleanRoot && !Occupied(cleanRoot))
        return cleanPath.toStdString();  // nothing below the root exists yet
    const QString realRoot = QFileInfo(cleanRoot).canonicalFilePath();
    const QString realFolder = QFileInfo(existing).canonicalFilePath();
    if (realRoot.isEmpty() || realFolder.isEmpty() || !IsBelowOrAt(realFolder, realRoot))
        return {};
    return cleanPath.toStdString();
}

bool CopyFileKeepingTime(const std::string& source, const std::string& target, std::string* error)
{
    auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        return false;
    };
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return fail(source + ": " + std::strerror(errno));
    struct TCloser {
        int fd;
        ~TCloser() { ::close(fd); }
    } closer{in};
    struct stat st {};
    if (::fstat(in, &st) != 0)
        return fail(source + ": " + std::strerror(errno));

    TAtomicWriter out(target);
    if (!out.Open())
        return fail(target + ": " + out.Error());
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(in, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const std::string reason = std::strerror(errno);
            out.Cancel();
            return fail(source + ": " + reason);
        }
        if (n == 0)
            break;
        if (!out.Write(chunk, static_cast<std::size_t>(n)))
            return fail(target + ": " + out.Error());
    }
    if (!out.Commit(&st.st_mtim))
        return fail(target + ": " + out.Error());
    return true;
}

} // namespace mivo
