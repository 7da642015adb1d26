// The session's start and close, which the window and the unattended run share: what the
// start takes from the settings, and what the close saves in each case.
#include <optional>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "project/ini_store.h"
#include "project/project_file.h"
#include "project/session.h"
#include "project/settings.h"
#include "test_files.h"
#include "test_home.h"

namespace mivo {
namespace {

using test::ReadText;
using test::WriteText;

// Runs a whole session against a temporary home: StartSession fills the state from the settings
// file, a test changes the project, and CloseSession writes back and reports per file what worked.
// The state is shared by these steps, and a new start clears what the last session left in it.
// This view collects the warnings, so a test can check both that a good run is silent and which
// file a failed one names.
class TWarnings : public TProjectView {
public:
    void ShowWarning(const std::string& /*title*/, const std::string& text) override
    {
        shown.push_back(text);
    }
    std::vector<std::string> shown;
};

class SessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp_.isValid());
        home_ = tmp_.path().toStdString();
        // Built here and not with the fixture, because it needs the path of the temporary folder.
        // TearDown ends it while that folder still exists.
        testHome_.emplace(tmp_.path(), tmp_.path() + "/.config");
        state_.SetView(&view_);
    }
    void TearDown() override
    {
        state_.SetView(nullptr);
        testHome_.reset();
    }

    QTemporaryDir tmp_;
    std::string home_;
    std::optional<test::TTestHome> testHome_;
    TWarnings view_;
    TProjectState state_;
};

TEST_F(SessionTest, StartTakesTheSettingsAndLowersTheRunFlags)
{
    WriteText(home_ + "/.config/Mivo/Mivo.cfg",
          "[mivoTXTGen]\r\nDefaultUser=Ann\r\nDefaultRecurse=0\r\n\r\n"
          "[mivoTXTGen_OutEXT]\r\nCount=2\r\n1=.md\r\n2=.csv\r\n");
    // These values are the opposite of what a start must leave, so the checks below fail if
    // StartSession skips one of them.
    state_.StopRequested = true;
    state_.Unattended = true;
    state_.FirstShow = false;
    state_.project.FileName = "/elsewhere/old.mgproj";

    const TStringList extensions = StartSession(state_);

    // Stored as .md, .csv and returned sorted.
    EXPECT_EQ(extensions, (TStringList{".csv", ".md"}));
    EXPECT_EQ(state_.SettingsFile, home_ + "/.config/Mivo/Mivo.cfg");
    // The reset came after the settings: its defaults are theirs.
    EXPECT_EQ(state_.project.Title, "Ann");
    EXPECT_FALSE(state_.project.Recurse);
    EXPECT_TRUE(state_.project.FileName.empty());
    EXPECT_FALSE(state_.StopRequested);
    EXPECT_FALSE(state_.Unattended);
    EXPECT_TRUE(state_.FirstShow);
    EXPECT_TRUE(view_.shown.empty());
}

TEST_F(SessionTest, CloseSavesWhatWasAskedForAndAlwaysTheSettings)
{
    const std::string project = home_ + "/job.mgproj";
    // titled means that the project was saved once and so has a file name. The close writes the
    // project only when titled and save are both true.
    struct TCase {
        const char* name;
        bool titled;
        bool save;
        bool projectWritten;
    } cases[] = {
        {"titled, save", true, true, true},
        {"titled, no save", true, false, false},
        {"untitled, save: nothing to save to", false, true, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(QString::fromStdString(project));
        // Starting again clears the file name, so the untitled case does not inherit the name from
        // the titled ones.
        StartSession(state_);
        if (c.titled) {
            ASSERT_TRUE(SaveProject(state_, project));
        }
        // The save above made the file. With it removed, a file found after the close can only
        // come from the close.
        QFile::remove(QString::fromStdString(project));
        state_.project.Title = "Changed";
        state_.project.Dirty = true;

        const TSessionClosed closed = CloseSession(state_, c.save, {".md", ".md"}, ".csv");

        // True also where nothing was to be written: it tells that no save failed, not that one
        // took place.
        EXPECT_TRUE(closed.projectSaved);
        EXPECT_TRUE(closed.settingsSaved);
        EXPECT_EQ(ReadText(QString::fromStdString(project)).contains("Title=Changed"), c.projectWritten);
        // Checked in each case, also without a project save. The doubled .md is stored once and
        // the typed .csv joins it.
        EXPECT_EQ(ReadOutputExtensions(state_.SettingsFile), (TStringList{".csv", ".md"}));
    }
    EXPECT_TRUE(view_.shown.empty());
}

TEST_F(SessionTest, CloseReportsWhatItCouldNotWrite)
{
    StartSession(state_);
    const std::string project = home_ + "/job.mgproj";
    ASSERT_TRUE(SaveProject(state_, project));
    state_.project.Title = "Changed";
    // Folders where the two files should be: neither can be written.
    QFile::remove(QString::fromStdString(project));
    // mkpath makes job.mgproj itself a folder with another inside. The file had to go first, since
    // a folder cannot be made where a file stands.
    QDir().mkpath(QString::fromStdString(project + "/inside"));
    QFile::remove(QString::fromStdString(state_.SettingsFile));
    QDir().mkpath(QString::fromStdString(state_.SettingsFile + "/inside"));

    const TSessionClosed closed = CloseSession(state_, true, {}, ".txt");

    EXPECT_FALSE(closed.projectSaved);
    EXPECT_FALSE(closed.settingsSaved);
    // Two warnings, the project first: its failure does not keep the close from trying the
    // settings.
    ASSERT_EQ(view_.shown.size(), 2u);
    EXPECT_NE(view_.shown[0].find(project), std::string::npos) << view_.shown[0];
    EXPECT_NE(view_.shown[1].find(state_.SettingsFile), std::string::npos) << view_.shown[1];
}

} // namespace
} // namespace mivo
