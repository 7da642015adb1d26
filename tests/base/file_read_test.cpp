#include "base/file_read.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>

#include "test_files.h"

namespace mivo {
namespace {

class FileReadTest : public ::testing::Test {
protected:
    std::string Path(const char* name) const { return dir.filePath(name).toStdString(); }
    void Write(const char* name, const QByteArray& bytes) const
    {
        test::WriteText(dir.filePath(name), bytes);
    }
    QTemporaryDir dir;
};

TEST_F(FileReadTest, ReadsWholeFilesIntoReusedStorage)
{
    const QByteArray big(200000, 'x');  // beyond the first guess of an unknown size
    Write("big", big);
    Write("small", "ab\r\n");
    Write("empty", "");
    std::string bytes;
    ASSERT_EQ(ReadWholeFile(Path("big"), bytes), 0);
    EXPECT_EQ(bytes, big.toStdString());
    ASSERT_EQ(ReadWholeFile(Path("small"), bytes), 0);
    EXPECT_EQ(bytes, "ab\r\n");
    ASSERT_EQ(ReadWholeFile(Path("empty"), bytes), 0);
    EXPECT_EQ(bytes, "");
    EXPECT_EQ(ReadWholeFile("/proc/self/stat", bytes), 0);  // size 0 on stat, yet not empty
    EXPECT_FALSE(bytes.empty());
}

TEST_F(FileReadTest, ReportsWhyAFileCannotBeRead)
{
    std::string bytes = "old";
    EXPECT_EQ(ReadWholeFile(Path("missing"), bytes), ENOENT);
    EXPECT_EQ(ReadWholeFile(dir.path().toStdString(), bytes), EISDIR);
    EXPECT_EQ(bytes, "");
}

// One buffer for file after file: a file larger than its room makes it grow; a smaller one read
// after it shows nothing of the larger; an error leaves it empty.
TEST_F(FileReadTest, ReadBufferReadsFileAfterFileIntoTheSameRoom)
{
    const QByteArray big(200000, 'x');
    const QByteArray exact(65536, 'y');  // exactly the first room
    Write("big", big);
    Write("exact", exact);
    Write("small", "ab\r\n");
    Write("empty", "");
    const struct {
        std::string path;
        int error;
        std::string bytes;
    } steps[] = {
        {Path("small"), 0, "ab\r\n"},
        {Path("exact"), 0, exact.toStdString()},
        {Path("big"), 0, big.toStdString()},
        {Path("small"), 0, "ab\r\n"},
        {Path("missing"), ENOENT, ""},
        {Path("empty"), 0, ""},
        {dir.path().toStdString(), EISDIR, ""},
    };
    TReadBuffer buffer;
    for (const auto& step : steps) {
        EXPECT_EQ(buffer.Read(step.path), step.error) << step.path;
        EXPECT_EQ(buffer.View(), step.bytes) << step.path;
    }
    EXPECT_EQ(buffer.Read("/proc/self/stat"), 0);  // size 0 on stat, yet not empty
    EXPECT_FALSE(buffer.View().empty());
    buffer.Assign(big.toStdString());
    EXPECT_EQ(buffer.View(), big.toStdString());
}

TEST_F(FileReadTest, StampChangesWhenTheFileIsReplaced)
{
    EXPECT_FALSE(FileStampOf(Path("f")).exists);
    Write("f", "1234");
    const TFileStamp first = FileStampOf(Path("f"));
    EXPECT_TRUE(first.exists);
    EXPECT_EQ(first.size, 4);
    EXPECT_EQ(FileStampOf(Path("f")), first);
    // Another file of the same size and, on a coarse clock, the same time, renamed into place.
    Write("g", "5678");
    ASSERT_TRUE(QDir(dir.path()).rename("g", "h"));
    ASSERT_EQ(::rename(Path("h").c_str(), Path("f").c_str()), 0);
    EXPECT_NE(FileStampOf(Path("f")), first);
}

} // namespace
} // namespace mivo
