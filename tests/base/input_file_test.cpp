#include "base/input_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "test_files.h"

namespace mivo {
namespace {

// A shared file reads the bytes of the file that was opened, whoever renames another file over
// its path; reads at an offset stop at the end and leave the running position alone.
TEST(InputFile, SharedFileReadsTheOpenedFileAtAnyOffset)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("a").toStdString();
    test::WriteText(path, "0123456789");
    TInputFile file(path);
    ASSERT_TRUE(file.IsOpen());
    const TInputFile shared = file.Share();
    ASSERT_TRUE(shared.IsOpen());
    test::WriteText(path + ".new", "other");
    ASSERT_EQ(std::rename((path + ".new").c_str(), path.c_str()), 0);

    char bytes[16] = {};
    EXPECT_EQ(shared.ReadAt(bytes, 4, 3), 4);
    EXPECT_EQ(std::string(bytes, 4), "3456");
    EXPECT_EQ(shared.ReadAt(bytes, 16, 8), 2);  // only to the end
    EXPECT_EQ(std::string(bytes, 2), "89");
    EXPECT_EQ(shared.ReadAt(bytes, 4, 10), 0);
    EXPECT_EQ(file.Read(bytes, 3), 3);  // from the start still
    EXPECT_EQ(std::string(bytes, 3), "012");

    TInputFile moved = std::move(file);
    EXPECT_TRUE(moved.IsOpen());
    EXPECT_FALSE(file.IsOpen());  // NOLINT(bugprone-use-after-move): the move empties it
    EXPECT_EQ(moved.Read(bytes, 16), 7);
}

TEST(InputFile, MissingFilesAndDanglingLinks)
{
    QTemporaryDir dir;
    const std::string link = dir.filePath("link").toStdString();
    ASSERT_TRUE(QFile::link(dir.filePath("nowhere"), QString::fromStdString(link)));
    struct stat info {};
    EXPECT_FALSE(StatPath(link, info));
    EXPECT_TRUE(StatPath(link, info, /*followLink=*/false));
    EXPECT_TRUE(S_ISLNK(info.st_mode));

    TInputFile missing(link);
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_EQ(missing.Error(), ENOENT);
    EXPECT_FALSE(missing.Share().IsOpen());
}

} // namespace
} // namespace mivo
