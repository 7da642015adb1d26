#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "base/atomic_file.h"

namespace mivo {
namespace {

std::string ReadBytes(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "<unreadable>";
}

// Whether files without a name can be made in `dir`; where not, the writer uses named ones.
bool UnnamedFilesIn(const QTemporaryDir& dir)
{
    const int fd = ::open(dir.path().toLocal8Bit().constData(), O_WRONLY | O_TMPFILE | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

QStringList Entries(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                      QDir::System);
}

// An unnamed file takes the target's name only while nobody has it: whatever stands there
// stays as it was, and no file is left behind either way.
TEST(AtomicWriter, UnnamedFileTakesOnlyAFreeName)
{
    const struct {
        const char* what;
        const char* before;  // the file at the target's place; null: nothing
        bool danglingLink;   // a link to nowhere at the target's place
    } cases[] = {
        {"free name", nullptr, false},
        {"a file there", "old", false},
        {"a link to nowhere there", nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        if (!UnnamedFilesIn(dir))
            GTEST_SKIP() << "no files without a name in " << dir.path().toStdString();
        const std::string target = dir.filePath("out.txt").toStdString();
        if (c.before) {
            QFile file(QString::fromStdString(target));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.before);
        }
        if (c.danglingLink) {
            ASSERT_EQ(::symlink("nowhere", target.c_str()), 0);
        }

        TAtomicWriter writer(target);
        ASSERT_TRUE(writer.OpenUnnamed());
        ASSERT_TRUE(writer.Write(std::vector<std::string_view>{"new ", "bytes"}));
        const bool free = !c.before && !c.danglingLink;
        EXPECT_EQ(writer.Link(), free);
        EXPECT_EQ(Entries(dir), QStringList{"out.txt"});
        if (c.danglingLink) {
            char link[16] = {};
            EXPECT_EQ(::readlink(target.c_str(), link, sizeof link - 1), 7);
        } else {
            EXPECT_EQ(ReadBytes(target), c.before ? c.before : "new bytes");
        }
    }
}

// A new file made either way gets the same permissions.
TEST(AtomicWriter, UnnamedAndRenamedNewFilesGetTheSamePermissions)
{
    QTemporaryDir dir;
    if (!UnnamedFilesIn(dir))
        GTEST_SKIP() << "no files without a name in " << dir.path().toStdString();
    const std::string renamed = dir.filePath("renamed").toStdString();
    const std::string linked = dir.filePath("linked").toStdString();
    TAtomicWriter first(renamed);
    ASSERT_TRUE(first.Open() && first.Write("x", 1) && first.Commit());
    TAtomicWriter second(linked);
    ASSERT_TRUE(second.OpenUnnamed() && second.Write("x", 1) && second.Link());
    struct stat a {};
    struct stat b {};
    ASSERT_EQ(::stat(renamed.c_str(), &a), 0);
    ASSERT_EQ(::stat(linked.c_str(), &b), 0);
    EXPECT_EQ(a.st_mode, b.st_mode);
}

// A file written over a long time replaces its target as Open and Commit do, with the target's
// permissions, and has no name of its own before: a crash meanwhile would leave nothing.
TEST(AtomicWriter, UnnamedReplacementHasNoNameUntilCommit)
{
    QTemporaryDir dir;
    if (!UnnamedFilesIn(dir))
        GTEST_SKIP() << "no files without a name in " << dir.path().toStdString();
    const std::string target = dir.filePath("p.mgproj").toStdString();
    {
        QFile file(QString::fromStdString(target));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    TAtomicWriter writer(target, /*sync=*/true);
    ASSERT_TRUE(writer.OpenUnnamedToReplace());
    ASSERT_TRUE(writer.SkipTo(4));
    ASSERT_TRUE(writer.Write("tail", 4));
    ASSERT_TRUE(writer.WriteAt(0, "head"));
    EXPECT_EQ(Entries(dir), QStringList{"p.mgproj"});
    EXPECT_EQ(ReadBytes(target), "old");
    ASSERT_TRUE(writer.Commit());
    EXPECT_EQ(Entries(dir), QStringList{"p.mgproj"});
    EXPECT_EQ(ReadBytes(target), "headtail");
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// Pieces are written in batches; more pieces than one batch holds, of sizes that do not line
// up with anything, come out as one text.
TEST(AtomicWriter, ManyPiecesMakeOneFile)
{
    QTemporaryDir dir;
    const std::string target = dir.filePath("pieces").toStdString();
    std::vector<std::string> texts;
    std::string whole;
    for (int k = 0; k < 3000; ++k) {
        texts.push_back(std::string(static_cast<std::size_t>(k % 7), static_cast<char>('a' + k % 26)));
        whole += texts.back();
    }
    const std::vector<std::string_view> pieces(texts.begin(), texts.end());
    TAtomicWriter writer(target);
    ASSERT_TRUE(writer.Open() && writer.Write(pieces) && writer.Commit());
    EXPECT_EQ(ReadBytes(target), whole);
}

} // namespace
} // namespace mivo
