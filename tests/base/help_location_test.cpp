/*
 * Builds small folder trees in a temporary place and checks which help page is found for a program
 * folder in each. A page in Help beside the program wins over one in share/mivotextgen/Help next
 * to the program's own folder, and an empty text means that neither exists. Each row of the table
 * runs as a test of its own with a fresh tree.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "base/help_location.h"
#include "test_files.h"

namespace mivo {
namespace {

// One tree and its answer. A path in folders may itself end in index.html, which makes a folder of
// that name and shows that only a file counts as the page.
struct THelpCase {
    const char* name;
    std::vector<std::string> files;    // created below the temporary root
    std::vector<std::string> folders;  // created empty below the temporary root
    const char* programDir;            // below the root
    const char* expected;              // below the root; "" for none
};

// The program in a build folder, a copied folder and an installed prefix.
const THelpCase kHelpCases[] = {
    {"BesideTheProgram", {"build/Help/index.html"}, {}, "build", "build/Help/index.html"},
    {"InstalledBelowShare", {"usr/share/mivotextgen/Help/index.html"}, {"usr/bin"}, "usr/bin",
     "usr/share/mivotextgen/Help/index.html"},
    {"BesideWinsOverInstalled",
     {"usr/bin/Help/index.html", "usr/share/mivotextgen/Help/index.html"}, {}, "usr/bin",
     "usr/bin/Help/index.html"},
    {"HelpFolderWithoutPageFallsThrough",
     {"usr/share/mivotextgen/Help/index.html"}, {"usr/bin/Help"}, "usr/bin",
     "usr/share/mivotextgen/Help/index.html"},
    {"FolderNamedLikeThePageIsNoPage", {}, {"usr/bin/Help/index.html", "usr/share/mivotextgen/Help/index.html"},
     "usr/bin", ""},
    {"OtherProgramsShareIsNotOurs", {"usr/share/othertool/Help/index.html"}, {"usr/bin"},
     "usr/bin", ""},
    {"NoHelpAnywhere", {}, {"usr/bin"}, "usr/bin", ""},
};

class HelpLocationTest : public ::testing::TestWithParam<THelpCase> {};

TEST_P(HelpLocationTest, FindsThePage)
{
    const THelpCase& c = GetParam();
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // The results are compared as text, so links in the temporary path are resolved first.
    const std::string root = QDir(tmp.path()).canonicalPath().toStdString() + "/";
    for (const std::string& folder : c.folders)
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(root + folder)));
    // Some rows list a file but no folder for it, so this relies on WriteText to make the parent
    // folders.
    for (const std::string& file : c.files) {
        test::WriteText(root + file, "<html></html>\n");
    }
    // An empty expectation must stay empty; with the root put before it, it would name the
    // temporary folder.
    const std::string expected = *c.expected ? root + c.expected : "";
    EXPECT_EQ(HelpFilePath(root + c.programDir), expected);
    // A folder path ending in "/" names the same folder.
    EXPECT_EQ(HelpFilePath(root + c.programDir + "/"), expected);
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Layouts, HelpLocationTest, ::testing::ValuesIn(kHelpCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace mivo
