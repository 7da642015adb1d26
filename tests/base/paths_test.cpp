// Paths taken apart and put together, and the project's folders as the project file stores
// them.
#include <gtest/gtest.h>

#include <QDir>

#include <string>

#include "base/paths.h"

namespace mivo {
namespace {

// One table drives eight path helpers: a row names the wrapper to call, its input and the expected
// text. A new case is just a row, and a new helper needs only a wrapper of the same shape.
TEST(PathsTest, PartsAndFoldersOfAPath)
{
    using TCall = std::string (*)(const std::string& path, const std::string& folder);
    // These lambdas capture nothing, which is what lets them convert to the plain function pointer
    // TCall. Helpers with one argument ignore the folder.
    const TCall extension = [](const std::string& p, const std::string&) { return PathExtension(p); };
    const TCall folderPart = [](const std::string& p, const std::string&) { return PathFolder(p); };
    const TCall fileName = [](const std::string& p, const std::string&) { return PathFileName(p); };
    const TCall folderOf = [](const std::string& p, const std::string&) { return FolderOf(p); };
    const TCall slash = [](const std::string& p, const std::string&) { return WithBackslash(p); };
    const TCall projectFolder = [](const std::string& p, const std::string&) {
        return ProjectFolderOf(p);
    };
    const TCall inProject = [](const std::string& p, const std::string& f) {
        return FolderInProject(p, f);
    };
    // InProjectFolder takes the folder first and the name second, the reverse of FolderInProject.
    // Both are strings, so the compiler would not notice a mix-up; the swap is made here and the
    // rows keep one order.
    const TCall nameInProject = [](const std::string& p, const std::string& f) {
        return InProjectFolder(f, p);
    };
    // A bare project file name resolves against the current folder of the process, so this
    // expectation has to be computed at run time.
    const std::string here = QDir::currentPath().toStdString();
    struct TCase {
        const char* what;
        TCall call;
        std::string path;
        // Read only by the inProject and nameInProject wrappers; the other rows leave it empty.
        std::string folder;
        std::string expected;
    };
    // PathFolder and FolderOf differ on purpose in these rows: for /a/b/c.txt the first keeps the
    // closing slash (/a/b/), the second drops it (/a/b) except at the root, and for a bare name
    // they give an empty text and "." respectively.
    const TCase cases[] = {
        {"extension, lower case", extension, "/a/Page.MgTemplate", "", ".mgtemplate"},
        {"the last dot counts", extension, "a.tar.gz", "", ".gz"},
        {"a dot in a folder is no extension", extension, "/a.d/readme", "", ""},
        {"a hidden file's name is its extension", extension, "/a/.profile", "", ".profile"},
        {"folder part", folderPart, "/a/b/c.txt", "", "/a/b/"},
        {"no folder part", folderPart, "c.txt", "", ""},
        {"file name", fileName, "/a/b/c.txt", "", "c.txt"},
        {"file name of a bare name", fileName, "c.txt", "", "c.txt"},
        {"folder of a file", folderOf, "/a/b/c.txt", "", "/a/b"},
        {"folder of a file at the top", folderOf, "/c.txt", "", "/"},
        {"folder of a bare name", folderOf, "c.txt", "", "."},
        {"slash added", slash, "/data", "", "/data/"},
        {"slash kept", slash, "/data/", "", "/data/"},
        {"empty stays empty", slash, "", "", ""},
        {"project folder", projectFolder, "/p/q/../site.mgproj", "", "/p/"},
        {"project folder of a relative name", projectFolder, "site.mgproj", "", here + "/"},
        {"relative folder in the project", inProject, "src", "/p/", "/p/src/"},
        {"absolute folder as it is", inProject, "/srv/out", "/p/", "/srv/out/"},
        {"empty folder stays empty", inProject, "", "/p/", ""},
        {"relative name in the project", nameInProject, "t/../page.mgTemplate", "/p/",
         "/p/page.mgTemplate"},
        {"absolute name as it is", nameInProject, "/srv//x.csv", "/p/", "/srv/x.csv"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(c.call(c.path, c.folder), c.expected) << c.what;
}

// Storing and loading are checked side by side, but they are not exact inverses: a folder without
// its closing slash comes back with one, and an empty folder is stored as empty text and comes
// back as the project folder itself.
TEST(PathsTest, ProjectFoldersAsStoredAndBack)
{
    // The closing slash matters to the expectations: expanded texts are this folder plus the
    // stored text.
    const std::string folder = "/home/ann/proj/";
    struct Case {
        std::string dir;
        std::string text;      // what the file stores
        std::string expanded;  // what a load makes of it
    } cases[] = {
        {"/home/ann/proj/src/", "src/", "/home/ann/proj/src/"},
        {"/home/ann/proj/src/deep", "src/deep/", "/home/ann/proj/src/deep/"},
        {"/home/ann/proj/", "", folder},
        {"/home/ann/proj", "", folder},
        {"", "", folder},
        {"/home/ann/out/", "../out/", "/home/ann/out/"},
        {"/home/ann/", "../", "/home/ann/"},
        {"/home/bob/site/x/", "../../bob/site/x/", "/home/bob/site/x/"},
        // Letter case counts: Proj is another folder here.
        {"/home/ann/Proj/src/", "../Proj/src/", "/home/ann/Proj/src/"},
        {"/home/ann/project/", "../project/", "/home/ann/project/"},
        // Sharing only the root is another drive: stored absolute, so it does not move.
        {"/mnt/usb/data/", "/mnt/usb/data/", "/mnt/usb/data/"},
        {"/", "/", "/"},
        // A Windows drive path cannot exist here; it stays as written.
        {"C:\\Data\\Site\\", "C:\\Data\\Site\\", "C:\\Data\\Site\\"},
    };
    // For /home/bob/site/x/ only /home/ is shared with the project, so two steps up leave proj and
    // ann, and bob/site/x/ follows. Whole folder names are compared: project shares four letters
    // with proj yet is stored as ../project/.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        EXPECT_EQ(RelativeDirText(c.dir, folder), c.text);
        // Expands the expected text, not the result of the call above, so a failure in one
        // direction does not hide or cause one in the other.
        EXPECT_EQ(ExpandDirText(c.text, folder), c.expanded);
    }

    // A project at the root holds everything below it.
    EXPECT_EQ(RelativeDirText("/", "/"), "");
    // Here the root is the project folder itself, so sharing only the root still gives a relative
    // text, unlike /mnt/usb/data/ above.
    EXPECT_EQ(RelativeDirText("/srv/site", "/"), "srv/site/");

    // Texts only other writers produce.
    struct Read {
        std::string text;
        std::string expanded;
    } reads[] = {
        {"src\\sub\\", "/home/ann/proj/src/sub/"},
        {"..\\..\\", "/home/"},
        {"./src", "/home/ann/proj/src/"},
        {"\\\\server\\share\\", "\\\\server\\share\\"},
        {"d:/data/", "d:/data/"},
        {"/abs//x/../y", "/abs/y/"},
    };
    for (const Read& r : reads) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(ExpandDirText(r.text, folder), r.expanded);
    }
}

} // namespace
} // namespace mivo
