// The recent lists of the settings file: adding a project or an editor file, and the cleaning
// a recent menu does each time it opens.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "project/editor_settings.h"
#include "project/ini_store.h"
#include "project/recent_list.h"

namespace mivo {
namespace {

// Drives adding to, cleaning and captioning of the recent lists against real files in a temporary
// folder. The fixture builds the paths, stores a starting list straight into the settings file,
// makes the call under test and then reads the list back from disk. This view stands in for the
// window: the shared state points at it, and it counts the change notices and keeps the warning
// texts. The counts add up over the cases of one test, so a loop has to compare with the count
// from before its call.
class TCountingView : public TProjectView {
public:
    int recentChanged = 0;
    std::vector<std::string> warnings;
    void RecentProjectsChanged() override { ++recentChanged; }
    void ShowWarning(const std::string&, const std::string& text) override
    {
        warnings.push_back(text);
    }
};

class RecentListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        // canonicalPath resolves symbolic links, so the expected strings are built on the real
        // folder. The slash at the end lets F append a bare name.
        root = QDir(tmp.path()).canonicalPath().toStdString() + "/";
        settings = root + "Mivo.cfg";
        state.SettingsFile = settings;
        // The state is handed only the address. The view is declared before the state and so is
        // destroyed after it.
        state.SetView(&view);
    }
    // A path in the temporary folder; the file exists unless the name starts with "gone".
    std::string F(const std::string& name)
    {
        const std::string path = root + name;
        // With position 0, rfind can match only at the start, which makes this a prefix test.
        // "gone1.mgproj" yields a path without a file, while "a.mgproj" is created empty.
        if (name.rfind("gone", 0) != 0) {
            QFile f(QString::fromStdString(path));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        }
        return path;
    }
    // Numbers run from 1 and the order is kept: ("p", 30, ".mgproj") gives p1.mgproj to
    // p30.mgproj, each made on disk by F.
    TStringList Files(const std::string& prefix, int count, const std::string& ext)
    {
        TStringList list;
        for (int i = 1; i <= count; ++i) list.push_back(F(prefix + std::to_string(i) + ext));
        return list;
    }

    // Declared first, so the folder is removed after the other members are gone.
    QTemporaryDir tmp;
    std::string root, settings;
    TCountingView view;
    TProjectState state;
};

TEST_F(RecentListTest, AddRecentProjectRules)
{
    const TStringList thirty = Files("p", 30, ".mgproj");
    TStringList thirtyOne = thirty;
    thirtyOne.insert(thirtyOne.begin(), F("new.mgproj"));
    // The 31 entries are new, p1 to p30. The first 29 of them are new and p1 to p28, and newer in
    // front makes 30, so p29 and p30 fall off the end.
    TStringList newestThirty(thirtyOne.begin(), thirtyOne.begin() + 29);
    newestThirty.insert(newestThirty.begin(), F("newer.mgproj"));

    // F runs while the table is built, so the files of all cases exist before the first case
    // starts and stay until the test ends. The limit has some slack: 31 entries are left alone,
    // and 32 are cut to 30.
    struct Case {
        const char* name;
        TStringList before;
        std::string added;
        TStringList after;
    } cases[] = {
        {"first entry", {}, F("a.mgproj"), {F("a.mgproj")}},
        {"new path goes on top", {F("a.mgproj"), F("b.mgproj")}, F("c.mgproj"),
         {F("c.mgproj"), F("a.mgproj"), F("b.mgproj")}},
        {"known path moves up once", {F("a.mgproj"), F("b.mgproj"), F("c.mgproj")}, F("c.mgproj"),
         {F("c.mgproj"), F("a.mgproj"), F("b.mgproj")}},
        // Letter case makes another file on this file system.
        {"case of paths counts", {F("Case.mgproj")}, F("case.mgproj"),
         {F("case.mgproj"), F("Case.mgproj")}},
        {"vanished files dropped", {F("gone1.mgproj"), F("a.mgproj"), F("gone2.mgproj")},
         F("b.mgproj"), {F("b.mgproj"), F("a.mgproj")}},
        {"only projects kept", {F("notes.txt"), F("a.mgproj"), F("UP.MGPROJ"), F("x.mgproj.bak")},
         F("b.mgproj"), {F("b.mgproj"), F("a.mgproj"), F("UP.MGPROJ")}},
        {"a project saved under another extension stays out", {F("a.mgproj")}, F("saved.txt"),
         {F("a.mgproj")}},
        {"30 plus one gives 31", thirty, F("new.mgproj"), thirtyOne},
        {"31 plus one gives 30, newest first", thirtyOne, F("newer.mgproj"), newestThirty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stored directly, so a case does not build on the list the case before it left.
        WriteRecentList(settings, RecentProjectsSection, c.before);
        const int changed = view.recentChanged;

        AddRecentProject(state, c.added);

        EXPECT_EQ(ReadRecentList(settings, RecentProjectsSection), c.after);
        // One notice per call, even for saved.txt, which leaves the list as it was.
        EXPECT_EQ(view.recentChanged, changed + 1);
    }
    EXPECT_TRUE(view.warnings.empty());
}

TEST_F(RecentListTest, AddRecentEditorPathKeepsAnyKindOfFile)
{
    TStringList many = Files("t", 31, ".mgTemplate");
    // Unlike the project list, this one has no filter on the extension: .mgInc and .mgproj stand
    // side by side.
    struct Case {
        const char* name;
        TStringList before;
        std::string added;
        TStringList after;
    } cases[] = {
        {"any extension", {F("a.mgproj")}, F("b.mgInc"), {F("b.mgInc"), F("a.mgproj")}},
        {"moved up, vanished dropped", {F("gone.txt"), F("a.css"), F("b.txt")}, F("b.txt"),
         {F("b.txt"), F("a.css")}},
        {"trimmed to 30", many, F("x.txt"),
         [&] {
             // The 31 stored entries and the added one make 32, over the limit, so x.txt and t1 to
             // t29 remain.
             TStringList l(many.begin(), many.begin() + 29);
             l.insert(l.begin(), F("x.txt"));
             return l;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteRecentList(settings, RecentEditorFilesSection, c.before);
        // The list comes back to the caller and is stored as well, so both are compared.
        EXPECT_EQ(AddRecentEditorPath(settings, c.added), c.after);
        EXPECT_EQ(ReadRecentList(settings, RecentEditorFilesSection), c.after);
    }
}

TEST_F(RecentListTest, OpeningAMenuDropsVanishedFilesAndTrims)
{
    const TStringList forty = Files("p", 40, ".mgproj");
    const TStringList thirtyOne(forty.begin(), forty.begin() + 31);
    struct Case {
        const char* name;
        TStringList stored;
        TStringList shown;
    } cases[] = {
        {"vanished files", {F("a.mgproj"), F("gone.mgproj"), F("b.txt")}, {F("a.mgproj"), F("b.txt")}},
        {"31 stay 31", thirtyOne, thirtyOne},
        {"40 become 30", forty, TStringList(forty.begin(), forty.begin() + 30)},
    };
    // Both sections must give the same result. That b.txt stays in the project section shows that
    // cleaning looks at existence and length, not at the extension as adding a project does.
    for (const char* section : {RecentProjectsSection, RecentEditorFilesSection}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(section) + ": " + c.name);
            WriteRecentList(settings, section, c.stored);
            EXPECT_EQ(CleanRecentList(settings, section), c.shown);
            EXPECT_EQ(ReadRecentList(settings, section), c.shown);
        }
    }
}

TEST_F(RecentListTest, OpeningAMenuOnACleanListWritesNothing)
{
    // No settings file exists yet. Cleaning must give an empty list and must not create the file.
    EXPECT_TRUE(CleanRecentList(settings, RecentProjectsSection).empty());
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(settings)));

    WriteRecentList(settings, RecentProjectsSection, {F("a.mgproj")});
    const QString cfg = QString::fromStdString(settings);
    // Two days back, so that a write during the test would show as a clearly different time.
    const QDateTime old = QDateTime::currentDateTime().addDays(-2);
    {
        // ReadWrite keeps the content, where WriteOnly would empty the file. The block closes the
        // handle before the cleaning starts.
        QFile f(cfg);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(CleanRecentList(settings, RecentProjectsSection), TStringList{F("a.mgproj")});
    // Compared in whole seconds, so finer parts of the time that a file system may round off do
    // not matter.
    EXPECT_EQ(QFileInfo(cfg).lastModified().toSecsSinceEpoch(), old.toSecsSinceEpoch());
}

TEST_F(RecentListTest, SettingsFileThatCannotBeWrittenIsReported)
{
    state.SettingsFile = root + "no/such/folder/Mivo.cfg";
    AddRecentProject(state, F("a.mgproj"));
    // An assertion that stops the test, because the next line reads the first element.
    ASSERT_EQ(view.warnings.size(), 1u);
    EXPECT_NE(view.warnings[0].find(state.SettingsFile), std::string::npos) << view.warnings[0];
    // The notice comes even though the list could not be stored.
    EXPECT_EQ(view.recentChanged, 1);
    // This call gets only a path and has no view to warn through, so the failure reaches the
    // caller as an exception.
    EXPECT_THROW(AddRecentEditorPath(state.SettingsFile, F("b.txt")), TIniIoError);
}

} // namespace
} // namespace mivo

namespace mivo {
namespace {

TEST(RecentProjectCaptionTest, FolderAndFileName)
{
    // The caption is the last folder and the file name. A file directly under the root has no
    // folder name to show, so the name stands alone without a slash.
    const std::pair<std::string, std::string> cases[] = {
        {"/home/ann/site/p.mgproj", "site/p.mgproj"},
        {"/site/p.mgproj", "site/p.mgproj"},
        {"/p.mgproj", "p.mgproj"},
    };
    for (const auto& [path, caption] : cases) EXPECT_EQ(RecentProjectCaption(path), caption) << path;
}

} // namespace
} // namespace mivo
