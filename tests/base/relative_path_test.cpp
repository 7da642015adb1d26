/*
 * Checks how a file's path is written relative to a base folder, and which mount a path belongs
 * to. The two meet in the rule that a relative path is given only within one file system; across a
 * border, or without a base, the full path comes back. The tests need /proc to be a mount of its
 * own, apart from the temporary folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "base/relative_path.h"

namespace mivo {
namespace {

TEST(RelativePath, StepsUpAndDownFromTheBaseFolder)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const std::string root = QDir(tmp.path()).canonicalPath().toStdString() + "/";
    // srcx begins with the letters of src but lies beside it. src/new is not made, because one
    // case needs a missing folder.
    for (const char* folder : {"src/parts", "src/a/b", "srcx", "other"})
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(root + folder)));

    struct TCase {
        const char* name;
        std::string base;
        std::string file;
        std::string expected;
    };
    // From src/a/b/ to src/c.txt the way leads up out of b and a, hence ../../c.txt.
    const TCase cases[] = {
        {"below the base", root + "src/", root + "src/parts/head.txt", "parts/head.txt"},
        {"in the base", root + "src/", root + "src/a.txt", "a.txt"},
        {"base without its closing slash", root + "src", root + "src/a.txt", "a.txt"},
        {"beside the base", root + "src/", root + "other/x.txt", "../other/x.txt"},
        {"two levels up", root + "src/a/b/", root + "src/c.txt", "../../c.txt"},
        {"a folder whose name starts like the base's", root + "src/", root + "srcx/y.txt",
         "../srcx/y.txt"},
        {"dots in the paths are resolved", root + "src/a/../", root + "src/./parts/h.txt",
         "parts/h.txt"},
        {"a file that does not exist yet", root + "src/", root + "src/new/n.txt", "new/n.txt"},
        {"no base: the full path", "", root + "src/a.txt", root + "src/a.txt"},
        {"another file system: the full path", root + "src/", "/proc/version", "/proc/version"},
        {"base on another file system", "/proc/", root + "src/a.txt", root + "src/a.txt"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RelativePath(c.base, c.file), c.expected);
    }
}

TEST(RelativePath, FileSystemRootOfMountsAndMissingPaths)
{
    // A path that does not exist still gets the root of the mount it would lie on, with a closing
    // slash; an empty path gets none.
    EXPECT_EQ(FileSystemRoot(""), "");
    EXPECT_EQ(FileSystemRoot("/proc/version"), "/proc/");
    EXPECT_EQ(FileSystemRoot("/proc/no/such/file"), "/proc/");
    EXPECT_EQ(FileSystemRoot("/"), "/");
}

} // namespace
} // namespace mivo
