#include "engine/run_files.h"

#include "base/atomic_file.h"
#include "base/file_read.h"
#include "base/input_file.h"
#include "base/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace mivo {

// The run writes a thousand outputs in a row; an output can always be made again, so it gets no
// fsync before the rename: it only must never be seen half-written.
void WriteRunOutput(const std::string& path, std::string_view text, const struct stat* existing)
{
    TAtomicWriter file(path, /*sync=*/false, TLinkAtTarget::Replace);
    if (!file.Open(existing) || !file.Write(text.data(), text.size()) || !file.Commit())
        throw TRunFileError("Could not write [" + PrintablePath(path) + "]: " + file.Error());
}

bool IsSameFile(const std::string& path, const struct stat& info)
{
    struct stat st {};
    return StatPath(path, st) && st.st_dev == info.st_dev && st.st_ino == info.st_ino;
}

std::string PrintablePath(std::string_view path)
{
    std::string shown;
    shown.reserve(path.size());
    for (const char c : path) {
        if (c == '\0')
            shown += "\\0";
        else
            shown += c;
    }
    return shown;
}

TOutputTarget LookAt(const std::string& path)
{
    TOutputTarget target;
    target.exists = StatPath(path, target.info);
    return target;
}

namespace {

bool IsBelowOrAt(const QString& path, const QString& root)
{
    return path == root || path.startsWith(root.endsWith(u'/') ? root : root + u'/');
}

// True when something (a dangling link included: lstat) is at `path`.
bool Occupied(const QString& path)
{
    struct stat st {};
    return StatPath(QFile::encodeName(path).toStdString(), st, /*followLink=*/false);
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
    TInputFile in(source);
    struct stat st {};
    if (!in.IsOpen() || !in.Stat(st))
        return fail(source + ": " + std::strerror(in.Error()));

    TAtomicWriter out(target, /*sync=*/false, TLinkAtTarget::Replace);
    if (!out.Open())
        return fail(target + ": " + out.Error());
    char chunk[65536];
    for (;;) {
        const std::int64_t n = in.Read(chunk, sizeof chunk);
        if (n < 0) {
            out.Cancel();
            return fail(source + ": " + std::strerror(in.Error()));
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

namespace {

// What writing `text` to `path` would do. Only a file of the same size is read.
TOutputChange ChangeOfWrite(const std::string& path, const TOutputTarget& target,
                            std::string_view text, std::string& buffer)
{
    if (!target.exists)
        return TOutputChange::New;
    const struct stat& st = target.info;
    if (!S_ISREG(st.st_mode) || static_cast<std::uint64_t>(st.st_size) != text.size())
        return TOutputChange::Changed;
    if (ReadWholeFile(path, buffer) != 0 || buffer != text)
        return TOutputChange::Changed;
    return TOutputChange::Unchanged;
}

// What copying `source` to `target` would do; read side by side, a chunk at a time, only when
// the sizes match. A source that cannot be read counts as a change, so the copy reports it.
TOutputChange ChangeOfCopy(const std::string& source, const std::string& target)
{
    struct stat sourceInfo {};
    struct stat targetInfo {};
    if (!StatPath(target, targetInfo))
        return TOutputChange::New;
    if (!StatPath(source, sourceInfo) || !S_ISREG(targetInfo.st_mode) ||
        sourceInfo.st_size != targetInfo.st_size)
        return TOutputChange::Changed;
    TInputFile a(source);
    TInputFile b(target);
    if (!a.IsOpen() || !b.IsOpen())
        return TOutputChange::Changed;
    static constexpr std::size_t kChunk = 65536;
    std::string left(kChunk, '\0');
    std::string right(kChunk, '\0');
    for (;;) {
        const std::int64_t n = a.Read(left.data(), kChunk);
        const std::int64_t m = b.Read(right.data(), kChunk);
        if (n < 0 || m < 0 || n != m ||
            std::memcmp(left.data(), right.data(), static_cast<std::size_t>(n)) != 0)
            return TOutputChange::Changed;
        if (n == 0)
            return TOutputChange::Unchanged;
    }
}

} // namespace

const char* OutputChangeText(TOutputChange change)
{
    switch (change) {
    case TOutputChange::New: return "new";
    case TOutputChange::Changed: return "changed";
    case TOutputChange::Unchanged: return "unchanged";
    }
    return "";
}

TOutputChange TRunOutputs::Note(const std::string& path, TOutputChange change)
{
    if (change == TOutputChange::Unchanged)
        ++unchanged_;
    if (dryRun_)
        planned_.push_back({path, change});
    return change;
}

TOutputChange TRunOutputs::Write(const std::string& path, std::string_view text,
                                 const TOutputTarget& target)
{
    const TOutputChange change = Note(path, ChangeOfWrite(path, target, text, existing_));
    if (!dryRun_ && change == TOutputChange::Unchanged)
        RemoveLeftoverTemporaries(FolderOf(path));
    if (!dryRun_ && change != TOutputChange::Unchanged)
        WriteRunOutput(path, text, target.exists ? &target.info : nullptr);
    return change;
}

bool TRunOutputs::Copy(const std::string& source, const std::string& target, std::string* error)
{
    const TOutputChange change = ChangeOfCopy(source, target);
    if (dryRun_ || change == TOutputChange::Unchanged) {
        if (!dryRun_)
            RemoveLeftoverTemporaries(FolderOf(target));
        Note(target, change);
        return true;
    }
    if (!CopyFileKeepingTime(source, target, error))
        return false;
    Note(target, change);
    return true;
}

void TRunOutputs::MakeFolder(const std::string& folder)
{
    if (dryRun_)
        return;
    // The parent is usually there already, made for the folder before.
    if (::mkdir(folder.c_str(), 0777) == 0)
        NoteFolderMadeNow(folder);
    else if (!QDir().mkpath(QString::fromStdString(folder)))
        throw TRunFileError("Could not create the folder [" + folder + "]");
}

} // namespace mivo
