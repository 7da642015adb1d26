#include "engine/run_files.h"

#include <QFile>
#include <QSaveFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace mivo {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

std::string Reason(const QFileDevice& file) { return file.errorString().toStdString(); }

} // namespace

void TLineBuffer::Read(const std::string& path)
{
    QFile file(Q(path));
    if (!file.open(QIODevice::ReadOnly))
        throw TRunFileError("Could not read [" + path + "]: " + Reason(file));
    // Read to the end rather than trusting the size, which may change or be unknown.
    bytes_.clear();
    const qint64 expected = file.size();
    if (expected > 0)
        bytes_.reserve(static_cast<std::size_t>(expected));
    char chunk[65536];
    for (;;) {
        const qint64 n = file.read(chunk, sizeof chunk);
        if (n < 0)
            throw TRunFileError("Could not read [" + path + "]: " + Reason(file));
        if (n == 0)
            break;
        bytes_.append(chunk, static_cast<std::size_t>(n));
    }

    count_ = 0;
    const char* p = bytes_.data();
    const char* end = p + bytes_.size();
    while (p < end) {
        const char* q = p;
        while (q < end && *q != '\r' && *q != '\n')
            ++q;
        if (count_ < lines_.size())
            lines_[count_].assign(p, static_cast<std::size_t>(q - p));
        else
            lines_.emplace_back(p, static_cast<std::size_t>(q - p));
        ++count_;
        if (q < end && *q == '\r' && q + 1 < end && q[1] == '\n')
            q += 2;
        else if (q < end)
            ++q;
        p = q;
    }
}

void TLineBuffer::Write(const std::string& path)
{
    bytes_.clear();
    for (std::size_t i = 0; i < count_; ++i) {
        bytes_ += lines_[i];
        bytes_ += "\r\n";
    }
    WriteFileAtomically(path, bytes_.data(), bytes_.size());
}

void WriteFileAtomically(const std::string& path, const char* data, std::size_t size)
{
    QSaveFile file(Q(path));
    if (!file.open(QIODevice::WriteOnly))
        throw TRunFileError("Could not write [" + path + "]: " + Reason(file));
    if (size > 0 && file.write(data, static_cast<qint64>(size)) != static_cast<qint64>(size)) {
        const std::string reason = Reason(file);
        file.cancelWriting();
        throw TRunFileError("Could not write [" + path + "]: " + reason);
    }
    if (!file.commit())
        throw TRunFileError("Could not write [" + path + "]: " + Reason(file));
}

bool CopyFileKeepingTime(const std::string& source, const std::string& target, std::string* error)
{
    auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        return false;
    };
    struct stat st {};
    if (::stat(source.c_str(), &st) != 0)
        return fail(source + ": " + std::strerror(errno));

    QFile in(Q(source));
    if (!in.open(QIODevice::ReadOnly))
        return fail(source + ": " + Reason(in));
    QSaveFile out(Q(target));
    if (!out.open(QIODevice::WriteOnly))
        return fail(target + ": " + Reason(out));
    char chunk[65536];
    for (;;) {
        const qint64 n = in.read(chunk, sizeof chunk);
        if (n < 0) {
            out.cancelWriting();
            return fail(source + ": " + Reason(in));
        }
        if (n == 0)
            break;
        if (out.write(chunk, n) != n) {
            const std::string reason = Reason(out);
            out.cancelWriting();
            return fail(target + ": " + reason);
        }
    }
    if (!out.commit())
        return fail(target + ": " + Reason(out));

    struct timespec times[2] = {{0, UTIME_OMIT}, st.st_mtim};
    if (::utimensat(AT_FDCWD, target.c_str(), times, 0) != 0)
        return fail(target + ": " + std::strerror(errno));
    return true;
}

} // namespace mivo
