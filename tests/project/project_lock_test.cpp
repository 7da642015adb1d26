// The hold of a run on its project file: who may take it beside whom, and that it follows the
// file a save renames into place.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

#include "project/project_lock.h"
#include "project/project_sections.h"
#include "test_files.h"

namespace mivo {
namespace {

using TMode = TProjectLock::TMode;

class ProjectLockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        path_ = dir_.path().toStdString() + "/p.mgproj";
        test::WriteText(path_, "[Properties]\r\n");
    }

    QTemporaryDir dir_;
    std::string path_;
};

TEST_F(ProjectLockTest, AWritingRunHoldsTheProjectForItself)
{
    const struct {
        TMode first, second;
        bool secondTakes;
    } cases[] = {
        {TMode::Exclusive, TMode::Exclusive, false},
        {TMode::Exclusive, TMode::Shared, false},
        {TMode::Shared, TMode::Exclusive, false},
        {TMode::Shared, TMode::Shared, true},  // two dry runs
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.first) * 2 + int(c.second));
        TProjectLock first, second;
        ASSERT_TRUE(first.Take(path_, c.first)) << first.Error();
        EXPECT_EQ(second.Take(path_, c.second), c.secondTakes);
        if (!c.secondTakes) {
            EXPECT_EQ(second.Error(), ProjectInUseText(path_));
        }
        // The holder's own process may load what it holds.
        EXPECT_FALSE(ProjectInUse(path_));
    }
    TProjectLock again;
    EXPECT_TRUE(again.Take(path_, TMode::Exclusive)) << "released with the locks above";
}

TEST_F(ProjectLockTest, TheHoldFollowsTheFileASaveRenamesIntoPlace)
{
    TProjectLock holder;
    ASSERT_TRUE(holder.Take(path_, TMode::Exclusive));
    // A save: a new file renamed over the held one. The old hold is on a file nobody reads.
    const std::string saved = path_ + ".new";
    test::WriteText(saved, "[Properties]\r\nTitle=Saved\r\n");
    ASSERT_EQ(std::rename(saved.c_str(), path_.c_str()), 0);
    {
        TProjectLock other;
        EXPECT_TRUE(other.Take(path_, TMode::Exclusive));
    }
    ASSERT_TRUE(holder.Renew());
    TProjectLock other;
    EXPECT_FALSE(other.Take(path_, TMode::Exclusive));

    QFile::remove(QString::fromStdString(path_));
    EXPECT_FALSE(other.Take(path_, TMode::Shared));
    EXPECT_EQ(other.Error(),
              "cannot open the project file \"" + path_ + "\": No such file or directory");
}

// A save of this program (a run's SETTAG, the closing save) renames a new file over the held
// one: the hold moves with it, in the mode it was taken in.
TEST_F(ProjectLockTest, ASaveOfTheHoldingProgramKeepsTheHold)
{
    for (const TMode mode : {TMode::Exclusive, TMode::Shared}) {
        SCOPED_TRACE(int(mode));
        TProjectLock holder;
        ASSERT_TRUE(holder.Take(path_, mode));
        {
            TProjectFile file(path_);
            file.Store().WriteString("Properties", "Title", "Saved " + std::to_string(int(mode)));
            file.Save();
        }
        EXPECT_FALSE(ProjectInUse(path_));  // still this process's own
        TProjectLock other;
        EXPECT_FALSE(other.Take(path_, TMode::Exclusive));
        EXPECT_EQ(other.Take(path_, TMode::Shared), mode == TMode::Shared);
    }
}

} // namespace
} // namespace mivo
