/*
 * Checks how a file mask selects files, first as plain text turned into an extension list, then by
 * walking a temporary source tree. The fixture fills that tree with ordinary, hidden, linked and
 * special entries before each test, and the results of BuildFileList and FindFiles are cut down to
 * paths relative to its root. The file system may return entries in any order, so the tests sort
 * results or check grouping, except where the order of the processing list is itself the subject.
 * One test lowers the open-file limit of the whole process and must put it back.
 */
#include "engine/file_selection.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

#include "test_files.h"

namespace mivo {
namespace {

// The kind chooses between MaskExtensions and CopyMaskExtensions. The extensions are compared as
// one string, so their order and the single blanks between them count.
struct TMaskCase {
    const char* mask;
    TMaskKind kind;
    const char* extensions;
};

TEST(MaskExtensions, TurnsMasksIntoExtensionLists)
{
    // For processing, .mginc and .mgPlate are dropped, and .mgTemplate and .mgBoiler are appended
    // unless present in any case: "*.mgBOILER;*.cfg;*.mgcfg" gains only .mgTemplate. A "*.*" in
    // the mask replaces the whole list. A copy mask is taken as written, and an empty one stays
    // empty.
    const TMaskCase cases[] = {
        {"*.txt;*.html;*.htm;*.tex", TMaskKind::Process, ".txt .html .htm .tex .mgTemplate .mgBoiler"},
        {"", TMaskKind::Process, ".mgTemplate .mgBoiler"},
        {"*.txt; *.html", TMaskKind::Process, ".txt .html .mgTemplate .mgBoiler"},
        {"*.txt;*.mginc;*.mgTemplate", TMaskKind::Process, ".txt .mgTemplate .mgBoiler"},
        {"*.MGINC;*.mgPlate;*.txt", TMaskKind::Process, ".txt .mgTemplate .mgBoiler"},
        {"*.mgBOILER;*.cfg;*.mgcfg", TMaskKind::Process, ".mgBOILER .cfg .mgcfg .mgTemplate"},
        {"*.*;*.txt", TMaskKind::Process, "*.*"},
        {"page*.*", TMaskKind::Process, "*.*"},
        {"*.jpg;*.jpeg;*.webp;*.png", TMaskKind::CopyOnly, ".jpg .jpeg .webp .png"},
        {"*.*;*.txt", TMaskKind::CopyOnly, "*.*"},
        {"", TMaskKind::CopyOnly, ""},
        {"*.mginc; *.mgTemplate", TMaskKind::CopyOnly, ".mginc .mgTemplate"},
    };
    for (const TMaskCase& c : cases) {
        const std::string got = c.kind == TMaskKind::Process ? MaskExtensions(c.mask)
                                                             : CopyMaskExtensions(c.mask);
        EXPECT_EQ(got, c.extensions) << "mask \"" << c.mask << "\"";
    }
}

// A source tree with every kind of entry the walk has to tell apart.
class FileSelection : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp_.isValid());
        root_ = tmp_.path().toStdString() + "/src";
        for (const char* f : {"a.txt", "b.html", "c.htm", "d.HTML", "e.ht", "noext", "f.mginc",
                              "g.mgplate", "h.mgcfg", "i.mgTemplate", "j.mgBoiler", " k.txt ",
                              ".hidden.txt", ".secret/l.txt", "sub/m.txt", "sub/deeper/n.txt",
                              "sub/o.mgTemplate"})
            Touch(f);
        ASSERT_EQ(symlink("sub", (root_ + "/link-to-dir").c_str()), 0);
        // Leads from sub/ back to the root, so a walk that followed links to folders would go
        // round in circles.
        ASSERT_EQ(symlink("..", (root_ + "/sub/loop").c_str()), 0);
        ASSERT_EQ(symlink("a.txt", (root_ + "/link-to-file.txt").c_str()), 0);
        ASSERT_EQ(symlink("missing.txt", (root_ + "/dangling.txt").c_str()), 0);
        // Its name fits "*.txt", but it is no regular file; opening a pipe for reading would wait
        // until something opens it for writing.
        ASSERT_EQ(mkfifo((root_ + "/pipe.txt").c_str(), 0600), 0);
    }

    void Touch(const std::string& relative)
    {
        test::WriteText(root_ + "/" + relative, "");
    }

    // The list's paths relative to the root, in list order.
    TStringList Relative(const TStringList& list) const
    {
        TStringList result;
        for (const std::string& path : list) {
            // A path that does not start with the root is reported here. A doubled "/" after the
            // root would leave a "/" at the start of the relative path and fail the comparison.
            EXPECT_EQ(path.rfind(root_ + "/", 0), 0u) << path;
            result.push_back(path.substr(root_.size() + 1));
        }
        return result;
    }

    static TStringList Sorted(TStringList list)
    {
        std::sort(list.begin(), list.end());
        return list;
    }

    QTemporaryDir tmp_;
    std::string root_;  // without a trailing "/": the walk adds it
};

TEST_F(FileSelection, SelectsByExtensionSubstringSkippingHiddenAndSpecialEntries)
{
    struct TCase {
        const char* mask;
        TMaskKind kind;
        bool recurse;
        TStringList expected;  // in byte order
    };
    // pipe.txt, dangling.txt, .hidden.txt and .secret/l.txt all carry a ".txt" extension and yet
    // appear in no row. With "*.*" even .mginc and .mgplate files are listed.
    const TCase cases[] = {
        // ".htm" and ".ht" are leading parts of ".HTML", so they match as well.
        {"*.html", TMaskKind::Process, false,
         {"b.html", "c.htm", "d.HTML", "e.ht", "i.mgTemplate", "j.mgBoiler"}},
        {"", TMaskKind::Process, false, {"i.mgTemplate", "j.mgBoiler"}},
        {"", TMaskKind::Process, true, {"i.mgTemplate", "j.mgBoiler", "sub/o.mgTemplate"}},
        // A name with blanks round it is matched on its trimmed extension; a link to a file is
        // a file; a setup file is taken only when the mask names it.
        {"*.txt", TMaskKind::Process, false,
         {" k.txt ", "a.txt", "i.mgTemplate", "j.mgBoiler", "link-to-file.txt"}},
        {"*.txt;*.mgcfg", TMaskKind::Process, false,
         {" k.txt ", "a.txt", "h.mgcfg", "i.mgTemplate", "j.mgBoiler", "link-to-file.txt"}},
        {"*.*", TMaskKind::Process, true,
         {" k.txt ", "a.txt", "b.html", "c.htm", "d.HTML", "e.ht", "f.mginc", "g.mgplate",
          "h.mgcfg", "i.mgTemplate", "j.mgBoiler", "link-to-file.txt", "noext",
          "sub/deeper/n.txt", "sub/m.txt", "sub/o.mgTemplate"}},
        {"*.txt", TMaskKind::CopyOnly, true,
         {" k.txt ", "a.txt", "link-to-file.txt", "sub/deeper/n.txt", "sub/m.txt"}},
        {"", TMaskKind::CopyOnly, true, {}},
        {"*.mginc", TMaskKind::CopyOnly, false, {"f.mginc"}},
    };
    for (const TCase& c : cases) {
        const TStringList got = Relative(BuildFileList(c.kind, c.mask, root_, c.recurse));
        EXPECT_EQ(Sorted(got), c.expected)
            << "mask \"" << c.mask << "\" recurse " << c.recurse;
    }
}

TEST_F(FileSelection, WalksSubFoldersDepthFirstWhereTheyAreMet)
{
    TStringList list;
    ASSERT_TRUE(FindFiles(root_ + "/", "*.*", true, list));
    const TStringList got = Relative(list);
    // Whatever order the file system gives, a folder's files (its sub-folders' included) come
    // as one block, at the place where the folder itself was met.
    auto isInSub = [](const std::string& p) { return p.rfind("sub/", 0) == 0; };
    const auto first = std::find_if(got.begin(), got.end(), isInSub);
    const auto afterBlock = std::find_if_not(first, got.end(), isInSub);
    // The count over the whole list equals the length of the first run only if no path of sub/
    // stands apart from the others.
    EXPECT_EQ(std::count_if(got.begin(), got.end(), isInSub), afterBlock - first);
    // The three are sub/m.txt, sub/deeper/n.txt and sub/o.mgTemplate.
    EXPECT_EQ(afterBlock - first, 3);
    auto isInDeeper = [](const std::string& p) { return p.rfind("sub/deeper/", 0) == 0; };
    EXPECT_EQ(std::count_if(got.begin(), got.end(), isInDeeper), 1);
}

// A missing folder counts as success and adds nothing. Entries already in the list stay in front,
// ".mgboiler" matches j.mgBoiler whatever its case, and the root may be given without its "/".
TEST_F(FileSelection, AppendsToTheListAndCopesWithMissingFolders)
{
    TStringList list{"already/there.txt"};
    EXPECT_TRUE(FindFiles(root_ + "/no-such-folder", ".txt", true, list));
    EXPECT_TRUE(FindFiles(root_, ".mgboiler", false, list));
    EXPECT_EQ(list, (TStringList{"already/there.txt", root_ + "/j.mgBoiler"}));
}

// A tree deeper than the file descriptors a process may hold is walked to its bottom: the walk
// keeps one folder open at a time.
TEST_F(FileSelection, TreeDeeperThanTheOpenFileLimitIsWalkedWhole)
{
    std::string deep = "deep";
    for (int i = 0; i < 60; ++i)
        deep += "/d";
    Touch(deep + "/bottom.txt");
    // Counts the descriptors in use now, so that the limit can be set relative to them.
    int open = 0;
    for (const auto& entry : QDir("/proc/self/fd").entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        (void)entry;
        ++open;
    }
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &old), 0);
    struct rlimit tight = old;
    // Twenty spare descriptors are far fewer than the sixty nested folders, so a walk that held
    // one open for each level would run out before the bottom.
    tight.rlim_cur = static_cast<rlim_t>(open + 20);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    TStringList list;
    const bool ok = FindFiles(root_ + "/deep", ".txt", true, list);
    // The limit is restored before the result is checked, since a failed assertion returning early
    // would leave later tests with too few descriptors.
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &old), 0);
    EXPECT_TRUE(ok);
    EXPECT_EQ(Relative(list), TStringList{deep + "/bottom.txt"});
}

// Ignoring case puts a/Y.txt before a/z.txt and b.txt before C.txt; plain byte order would put
// C.txt first.
TEST(FileSelectionOrder, ProcessingListIsSortedByWholePathIgnoringCase)
{
    QTemporaryDir tmp;
    const std::string root = tmp.path().toStdString() + "/";
    for (const char* f : {"b.txt", "a/z.txt", "C.txt", "d/e/f.txt", "a/Y.txt"})
        test::WriteText(root + f, "");
    EXPECT_EQ(BuildFileList(TMaskKind::Process, "*.txt", root, true),
              (TStringList{root + "a/Y.txt", root + "a/z.txt", root + "b.txt", root + "C.txt",
                           root + "d/e/f.txt"}));
}

} // namespace
} // namespace mivo
