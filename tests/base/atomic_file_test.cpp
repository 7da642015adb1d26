#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sys/wait.h>
#include <sys/file.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "base/atomic_file.h"
#include "test_files.h"

namespace mivo {
namespace {

using test::ReadText;
using test::WriteText;

QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                  QDir::System, QDir::Name);
}

// A save through a link changes the file the link leads to, in that file's folder, and the link
// stays; an output replaces the link and leaves the file it led to alone.
TEST(AtomicWriter, LinksAtTheTargetAreFollowedOrReplacedAsAsked)
{
    const struct {
        const char* what;
        TLinkAtTarget mode;
        const char* linkTo;   // the link at the target's place, relative to its folder
        const char* real;     // the file the link leads to, below the temporary folder; null: none
        const char* written;  // the file that gets the new bytes
        bool linkStays;
    } cases[] = {
        {"a link to a file", TLinkAtTarget::Follow, "real.txt", "at/real.txt", "at/real.txt", true},
        {"a link into another folder", TLinkAtTarget::Follow, "../elsewhere/real.txt",
         "elsewhere/real.txt", "elsewhere/real.txt", true},
        {"a link to a link", TLinkAtTarget::Follow, "hop", "at/real.txt", "at/real.txt", true},
        {"a link to nowhere yet", TLinkAtTarget::Follow, "../elsewhere/new.txt", nullptr,
         "elsewhere/new.txt", true},
        {"an output at a link", TLinkAtTarget::Replace, "real.txt", "at/real.txt", "at/out.txt",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const std::string top = dir.path().toStdString() + "/";
        ASSERT_TRUE(QDir().mkpath(dir.filePath("at")) && QDir().mkpath(dir.filePath("elsewhere")));
        if (c.real)
            WriteText(top + c.real, "old");
        ASSERT_EQ(::chmod((top + "at").c_str(), 0755), 0);
        ASSERT_EQ(::symlink("real.txt", (top + "at/hop").c_str()), 0);
        const std::string target = top + "at/out.txt";
        ASSERT_EQ(::symlink(c.linkTo, target.c_str()), 0);

        TAtomicWriter writer(target, /*sync=*/true, c.mode);
        ASSERT_TRUE(writer.Open() && writer.Write("new", 3) && writer.Commit()) << writer.Error();
        EXPECT_EQ(QDir::cleanPath(QString::fromStdString(writer.Target())).toStdString(),
                  top + c.written);
        EXPECT_EQ(ReadText(top + c.written), "new");
        struct stat st {};
        ASSERT_EQ(::lstat(target.c_str(), &st), 0);
        EXPECT_EQ(S_ISLNK(st.st_mode), c.linkStays);
        if (c.real && std::string(c.real) != c.written) {
            EXPECT_EQ(ReadText(top + c.real), "old");
        }
        for (const char* folder : {"at", "elsewhere"})
            for (const QString& name : Entries(dir.filePath(folder)))
                EXPECT_FALSE(IsTemporaryFileName(name.toStdString())) << name.toStdString();
    }
}

// A link that leads back to itself is refused, as opening it would be, and nothing is written.
TEST(AtomicWriter, LinkLoopIsRefused)
{
    QTemporaryDir dir;
    const std::string target = dir.filePath("loop").toStdString();
    ASSERT_EQ(::symlink("loop", target.c_str()), 0);
    TAtomicWriter writer(target);
    EXPECT_FALSE(writer.Open());
    EXPECT_EQ(writer.Error(), "Too many levels of symbolic links");
    EXPECT_EQ(Entries(dir.path()), QStringList{"loop"});
}

// The temporary files a killed writer left are removed by the next write into their folder;
// one still being written (its lock held) and names that merely look alike stay.
TEST(AtomicWriter, NextWriteRemovesTheLeftoversOfKilledWriters)
{
    QTemporaryDir dir;
    const std::string top = dir.path().toStdString() + "/";
    const std::string left = top + "page.html.~mivo0123456789abcdef";
    const std::string live = top + "other.txt.~mivofedcba9876543210";
    const QStringList alike = {"a.~mivo0123", "b.~mivo0123456789ABCDEF", "c.~0123456789abcdef",
                               ".~mivo0123456789abcdef"};
    WriteText(left, "half");
    WriteText(live, "in use");
    for (const QString& name : alike)
        WriteText(top + name.toStdString(), "mine");
    const int held = ::open(live.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    std::string error;
    ASSERT_TRUE(WriteFileAtomically(top + "new.txt", "new", &error)) << error;
    QStringList expected = alike;
    expected << "new.txt" << "other.txt.~mivofedcba9876543210";
    expected.sort();
    EXPECT_EQ(Entries(dir.path()), expected);
    ::close(held);
}

// A new file has no name until it is complete: a writer killed on the way leaves nothing, and
// one whose place was taken meanwhile replaces what came there, as it would an old file.
TEST(AtomicWriter, ANewFileAppearsOnlyWhenCompleteAndAKillLeavesNothing)
{
    QTemporaryDir dir;
    const int probe = ::open(dir.path().toUtf8().constData(), O_TMPFILE | O_WRONLY, 0600);
    if (probe < 0)
        GTEST_SKIP() << "this file system has no unnamed files";
    ::close(probe);
    const std::string target = dir.filePath("new.txt").toStdString();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TAtomicWriter writer(target);
        if (writer.Open() && writer.Write("half", 4))
            ::raise(SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(Entries(dir.path()), QStringList{});

    for (const bool taken : {false, true}) {
        SCOPED_TRACE(taken ? "place taken while writing" : "place still free");
        std::filesystem::remove(target);
        TAtomicWriter writer(target);
        ASSERT_TRUE(writer.Open() && writer.Write("new", 3)) << writer.Error();
        EXPECT_EQ(Entries(dir.path()), QStringList{});
        if (taken)
            WriteText(target, "came meanwhile");
        ASSERT_TRUE(writer.Commit()) << writer.Error();
        EXPECT_EQ(ReadText(target), "new");
        EXPECT_EQ(Entries(dir.path()), QStringList{"new.txt"});
    }
}

// Cancelled or failed, a write leaves the target as it was and no file of its own.
TEST(AtomicWriter, CancelLeavesTheOldFileAndNothingElse)
{
    QTemporaryDir dir;
    const std::string target = dir.filePath("keep.txt").toStdString();
    WriteText(target, "old");
    {
        TAtomicWriter writer(target);
        ASSERT_TRUE(writer.Open() && writer.Write("new", 3));
        EXPECT_EQ(Entries(dir.path()).size(), 2);  // the file and its temporary one
    }  // dropped without Commit
    EXPECT_EQ(ReadText(target), "old");
    EXPECT_EQ(Entries(dir.path()), QStringList{"keep.txt"});
}

// The system would read the name only up to the NUL byte: the temporary file would be the
// target itself, created in its place and renamed onto itself.
TEST(AtomicWriter, NameWithANulByteIsRefused)
{
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString() + "/";
    WriteText(folder + "index.html", "old");
    for (const TLinkAtTarget mode : {TLinkAtTarget::Follow, TLinkAtTarget::Replace}) {
        TAtomicWriter file(folder + std::string("index.html\0.bak", 15), false, mode);
        EXPECT_FALSE(file.Open());
        EXPECT_EQ(file.Error(), "the file name holds a NUL byte");
    }
    EXPECT_EQ(ReadText(folder + "index.html"), "old");
    EXPECT_EQ(Entries(dir.path()), QStringList{"index.html"});
}

} // namespace
} // namespace mivo
