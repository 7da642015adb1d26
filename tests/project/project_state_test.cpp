/*
 * Checks that a project state returns to its configured defaults, that log messages are split and
 * dated, and that log listeners hear each change with the index of the first line affected. A
 * recording view turns the state's callbacks into text, so one comparison covers which calls were
 * made, in what order and what the project held at that moment. The clock is pinned for the tests
 * that look at dates, which lets them compare whole log lines and timestamps exactly. The listener
 * tests work on a bare log list and need neither the clock nor a view.
 */
#include <gtest/gtest.h>

#include "base/clock.h"
#include "base/system_info.h"
#include "project/project_state.h"

namespace mivo {
namespace {

// Reads the project inside each callback instead of afterwards, so an entry shows how far the
// state had got when the call came. It keeps a reference to the state, which therefore has to be
// declared before the view.
class TRecordingView : public TProjectView {
public:
    explicit TRecordingView(TProjectState& state) : state_(state) {}
    void ShowProject() override { calls.push_back("show " + state_.project.Title); }
    void SetCaption(const std::string& caption, const std::string& appTitle) override
    {
        calls.push_back("caption " + caption + " | " + appTitle + " | file " +
                        state_.project.FileName);
    }
    void SetStopEnabled(bool enabled) override
    {
        calls.push_back(std::string("stop ") + (enabled ? "on" : "off"));
    }
    std::vector<std::string> calls;

private:
    TProjectState& state_;
};

class ProjectStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetClockForTesting([] { return QDateTime(QDate(2026, 12, 15), QTime(9, 7, 3)); });
    }
    // The replacement clock is reached through a free function and outlives the fixture, so it is
    // taken away here to keep the pinned time out of later tests in the same process.
    void TearDown() override { SetClockForTesting({}); }
};

TEST_F(ProjectStateTest, ResetTakesTheDefaultsFromTheSettings)
{
    TProjectState state;
    TRecordingView view(state);
    state.SetView(&view);
    state.Settings.DefaultUser = "Ida Mivo";
    state.Settings.DefaultWebsite = "https://example.org";
    state.Settings.DefaultEmail = "ida@example.org";
    state.Settings.DefaultMatch = false;
    state.Settings.DefaultOverwrite = true;
    state.Settings.DefaultRecurse = false;
    Project& p = state.project;
    // Every field starts with a leftover value, so a field that Reset skips shows up as "old"
    // instead of passing by being empty already.
    p.FileName = "/tmp/old.mgproj";
    p.Subject = p.Tags = p.TagLine = "old";
    p.SourceDir = p.DestDir = "/old/";
    p.TempFileOutExt = ".html";
    p.Dirty = true;
    // AddLog writes to both logs, while the next line goes to lbLast alone. After the reset lbLast
    // must still hold both lines, in that order.
    state.AddLog("before");
    state.lbLast.Append("last run");

    state.Reset();

    EXPECT_FALSE(p.Dirty);
    // Title takes the configured user, while Author takes the name the system reports, so the two
    // may differ.
    EXPECT_EQ(p.Title, "Ida Mivo");
    EXPECT_EQ(p.Author, GetUserNameText());
    EXPECT_EQ(p.Website, "https://example.org");
    EXPECT_EQ(p.EMail, "ida@example.org");
    EXPECT_EQ(p.Subject + p.Tags + p.TagLine, "");
    EXPECT_EQ(p.Copyright, "Copyright \xC2\xA9 2023, Ida Mivo");
    EXPECT_EQ(p.Mask, "*.txt;*.html;*.htm;*.tex");
    EXPECT_EQ(p.CopyMask, "*.jpg;*.jpeg;*.webp;*.png");
    EXPECT_EQ(p.Created, QDateTime(QDate(2026, 12, 15), QTime(9, 7, 3)));
    EXPECT_EQ(p.Modified, p.Created);
    EXPECT_EQ(p.SourceDir + p.DestDir, "");
    // The three flags are expected as false, true, false, the values given above to DefaultMatch,
    // DefaultOverwrite and DefaultRecurse.
    EXPECT_FALSE(p.MaintainDirs);
    EXPECT_TRUE(p.Overwrite);
    EXPECT_FALSE(p.Recurse);
    EXPECT_EQ(p.TempFileOutExt, ".txt");
    EXPECT_EQ(p.FileName, "");
    // The running log is cleared, the last-run log kept.
    EXPECT_TRUE(state.lbLog.Empty());
    EXPECT_EQ(state.lbLast.Lines(),
              (TStringList{"15/12/2026 09:07:03 : before", "last run"}));
    // The caption is set before the file name is cleared, as the window expects.
    EXPECT_EQ(view.calls,
              (std::vector<std::string>{"show Ida Mivo",
                                        "caption mivoTextGen :: Untitled | mivoTXTGen | file "
                                        "/tmp/old.mgproj",
                                        "stop off"}));
    // The view is declared after the state and so is destroyed first; detaching it keeps the state
    // from holding a dangling pointer.
    state.SetView(nullptr);
}

TEST_F(ProjectStateTest, AddLogWritesOneDatedLinePerLineToBothLogs)
{
    struct TCase {
        const char* name;
        std::string message;
        TStringList lines;
    };
    // CR LF counts as one break: "a\r\nb\nc\rd" gives four lines, with no empty one between a and
    // b. A final line end adds no line, yet an empty message still writes one line with just the
    // date.
    const TCase cases[] = {
        {"one line", "Processing started", {"15/12/2026 09:07:03 : Processing started"}},
        {"empty message", "", {"15/12/2026 09:07:03 : "}},
        {"CR, LF and CR LF", "a\r\nb\nc\rd",
         {"15/12/2026 09:07:03 : a", "15/12/2026 09:07:03 : b", "15/12/2026 09:07:03 : c",
          "15/12/2026 09:07:03 : d"}},
        {"trailing line end", "done\n", {"15/12/2026 09:07:03 : done"}},
        {"empty line inside", "a\n\nb",
         {"15/12/2026 09:07:03 : a", "15/12/2026 09:07:03 : ", "15/12/2026 09:07:03 : b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TProjectState state;
        state.AddLog(c.message);
        EXPECT_EQ(state.lbLog.Lines(), c.lines);
        EXPECT_EQ(state.lbLast.Lines(), c.lines);
        // Logging alone marks a new project as changed.
        EXPECT_TRUE(state.project.Dirty);
    }
}

TEST(LogList, ListenersHearEveryChangeUntilRemoved)
{
    TLogList log;
    std::vector<std::string> heard;
    const int id = log.AddListener([&](TLogList::TChange change, std::size_t first) {
        heard.push_back((change == TLogList::TChange::Appended ? "append " : "reset ") +
                        std::to_string(first));
    });
    log.Append("a");
    log.Append("b");
    log.Assign({"x", "y", "z"});
    log.Append("w");
    log.Clear();
    log.RemoveListener(id);
    log.Append("unheard");
    // After Assign puts in three lines at 0 to 2, "w" lands at index 3. Assign and Clear both
    // report a reset from 0, since earlier indexes no longer hold.
    EXPECT_EQ(heard, (std::vector<std::string>{"append 0", "append 1", "reset 0", "append 3",
                                               "reset 0"}));
    EXPECT_EQ(log.Lines(), TStringList{"unheard"});
}

TEST(LogList, ListenersMayRemoveThemselvesAndOthersWhileTold)
{
    TLogList log;
    std::vector<std::string> heard;
    int second = 0;
    int late = 0;
    int self = 0;
    // The callback goes on using its captures after removing itself, so the list has to keep the
    // callable alive until it returns. The ids are captured by reference because they are assigned
    // only once AddListener has returned.
    self = log.AddListener([&](TLogList::TChange, std::size_t first) {
        heard.push_back("self " + std::to_string(first));
        log.RemoveListener(self);
        log.RemoveListener(second);
        late = log.AddListener([&](TLogList::TChange, std::size_t at) {
            heard.push_back("late " + std::to_string(at));
        });
    });
    second = log.AddListener([&](TLogList::TChange, std::size_t) { heard.push_back("second"); });
    log.Append("a");
    log.Append("b");
    log.RemoveListener(late);
    log.Append("c");
    // "second" is removed during the first round before its turn and hears nothing. "late" joins
    // in that same round but is first told of the next append, at index 1. By the third append no
    // listener is left.
    EXPECT_EQ(heard, (std::vector<std::string>{"self 0", "late 1"}));
}

} // namespace
} // namespace mivo
