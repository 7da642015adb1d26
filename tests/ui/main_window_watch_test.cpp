// Watch and Preview in Browser in the main window, on a project on disk: the page is served
// for real, the browser is a recording desktop.
#include <optional>
#include <QAction>
#include <QEventLoop>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/shell_services.h"
#include "project/project_file.h"
#include "ui/editor/editor_links.h"
#include "ui/fake_dialogs.h"
#include "ui/main/main_window.h"
#include "ui/screenshot.h"
#include "test_files.h"
#include "test_home.h"

namespace mivo {
namespace {

using test::WriteText;

// Drives a main window over a small project in a temporary home, checking that a watch runs the
// project again when a source changes and that a preview opens an address on this machine. The
// fixture writes the project and its sources, loads them into the window's state and calls the
// update timer's handler before each test. Addresses come back through the recording shell, pages
// are fetched with curl, and runs are counted from the window's log. Waiting is done by running
// the event loop, because timers and process signals are delivered there.
class TRecordingShell : public TShellServices {
public:
    bool OpenDocument(const std::string& path) override
    {
        opened.push_back(path);
        return true;
    }
    bool RunShellVerb(const std::string&, const std::string&) override { return true; }
    std::vector<std::string> opened;
};

// Runs a nested event loop until the timer quits it, so timers and sockets of this thread go on
// working during the wait. A plain sleep would hold them up.
void Spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Polls with Spin instead of blocking on the process, so this thread's events are still handled
// while curl waits for its answer. It gives up after 500 rounds of 10 ms, about five seconds, and
// returns whatever has arrived; if curl cannot start, finished is not emitted and the result is
// empty after the full wait.
std::string Get(const std::string& address)
{
    QProcess curl;
    curl.start("curl", {"-s", QString::fromStdString(address)});
    bool done = false;
    QObject::connect(&curl, &QProcess::finished, [&] { done = true; });
    for (int i = 0; i < 500 && !done; ++i)
        Spin(10);
    return curl.readAllStandardOutput().toStdString();
}

class MainWindowWatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home_.isValid());
        testHome_.emplace(home_.path(), home_.path() + "/config");
        base_ = home_.path().toStdString() + "/site/";
        WriteText(base_ + "site.mgproj",
                  "[Properties]\r\nTitle=Watched\r\nSourceDir=src/\r\nDestDir=out/\r\n"
                  "Mask=*.html\r\nMaintainDirs=1\r\nOverwrite=1\r\nRecurse=1\r\n"
                  "TempFileOutExt=.html\r\n\r\n");
        WriteText(base_ + "src/index.html", "<body>#TITLE# one</body>");
        WriteText(base_ + "src/pages/about.mgTemplate", "<body>about</body>");
        dialogs_ = std::make_unique<test::TFakeDialogs>();
        window_ = std::make_unique<TfrmMain>(std::vector<std::string>{}, &shell_);
        ASSERT_TRUE(LoadProject(window_->State(), base_ + "site.mgproj"));
        // The project was loaded straight into the state, so the timer's handler is called by hand
        // rather than waited for.
        window_->tmrUpdateTimer();
    }

    void TearDown() override
    {
        // The window goes first, while the dialogs and the home it was made under still exist; the
        // rest follows in the reverse of SetUp's order.
        window_.reset();
        dialogs_.reset();
        testHome_.reset();
    }

    // Adds one for each log line holding the closing message of a run, so the number is a total
    // since the log was last empty. The tests compare totals: 1 after the first run, 2 after the
    // change.
    int Runs() const
    {
        int runs = 0;
        for (const std::string& line : window_->State().lbLog.Lines())
            runs += line.find("Execution finished in") != std::string::npos;
        return runs;
    }

    QAction* Action(TMainAction id) const { return window_->Action(id); }

    QTemporaryDir home_;
    std::optional<test::TTestHome> testHome_;
    std::string base_;
    // Declared before window_, which is given its address, so it is destroyed after the window.
    TRecordingShell shell_;
    std::unique_ptr<test::TFakeDialogs> dialogs_;
    std::unique_ptr<TfrmMain> window_;
};

TEST_F(MainWindowWatchTest, WatchRunsOnEveryChangeUntilItIsTurnedOff)
{
    QAction* watch = Action(TMainAction::actExeWatch);
    ASSERT_TRUE(watch->isCheckable());
    EXPECT_EQ(watch->objectName(), "actExeWatch");
    EXPECT_EQ(watch->property("category").toString(), "Execution");

    watch->trigger();
    EXPECT_TRUE(watch->isChecked());
    Spin(100);
    EXPECT_EQ(Runs(), 1);  // a watch starts with a run

    WriteText(base_ + "src/index.html", "<body>#TITLE# two</body>");
    Spin(400);
    EXPECT_EQ(Runs(), 2);
    EXPECT_EQ(test::ReadText(base_ + "out/index.html"), "<body>Watched two</body>");

    watch->trigger();
    EXPECT_FALSE(watch->isChecked());
    WriteText(base_ + "src/index.html", "<body>#TITLE# three</body>");
    // As long a wait as the one that let the second run through, so a run still set off by this
    // change would have time to show in the count.
    Spin(400);
    EXPECT_EQ(Runs(), 2);
}

TEST_F(MainWindowWatchTest, PreviewInBrowserServesTheSiteAndOpensItsPage)
{
    window_->actExePreviewInBrowserExecute();
    ASSERT_EQ(shell_.opened.size(), 1u);
    const std::string address = shell_.opened[0];
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the address begins with this text.
    EXPECT_EQ(address.rfind("http://127.0.0.1:", 0), 0u) << address;
    EXPECT_EQ(address.back(), '/') << address;
    EXPECT_TRUE(Action(TMainAction::actExeWatch)->isChecked());
    Spin(100);
    // The served page goes on with a script tag, where the file written to disk in the test above
    // closes the body at once.
    EXPECT_EQ(Get(address + "index.html").rfind("<body>Watched one<script", 0), 0u);

    // The editor's page: the file's place below the source, a template with the output's
    // extension; the same server.
    window_->PreviewInBrowser(base_ + "src/pages/about.mgTemplate");
    ASSERT_EQ(shell_.opened.size(), 2u);
    EXPECT_EQ(shell_.opened[1], address + "pages/about.html");
    EXPECT_EQ(Get(shell_.opened[1]).rfind("<body>about<script", 0), 0u);

    // Without the folders kept, the run writes every file into the destination root: so is
    // its page.
    window_->State().project.MaintainDirs = false;
    window_->PreviewInBrowser(base_ + "src/pages/about.mgTemplate");
    ASSERT_EQ(shell_.opened.size(), 3u);
    EXPECT_EQ(shell_.opened[2], address + "about.html");
}

TEST_F(MainWindowWatchTest, TheExecutionMenuOffersBoth)
{
    QMenu* execution = window_->findChild<QMenu*>("mnuExecution");
    ASSERT_NE(execution, nullptr);
    EXPECT_TRUE(execution->actions().contains(Action(TMainAction::actExeWatch)));
    EXPECT_TRUE(execution->actions().contains(Action(TMainAction::actExePreviewInBrowser)));
}

// A tool run by hand: MIVO_WATCH_SHOTS=FOLDER saves the Execution menu with Watch ticked.
TEST_F(MainWindowWatchTest, GrabsTheExecutionMenu)
{
    MIVO_SCREENSHOT_TARGET(folder, "MIVO_WATCH_SHOTS", "a folder for the pictures");
    Action(TMainAction::actExeWatch)->trigger();
    Spin(100);
    window_->show();
    QMenu* execution = window_->findChild<QMenu*>("mnuExecution");
    // popup returns at once, unlike exec, so the test can go on to take the picture while the menu
    // is open.
    execution->popup(window_->mapToGlobal(QPoint(40, 30)));
    Spin(100);
    EXPECT_TRUE(Action(TMainAction::actExeWatch)->isChecked());
    EXPECT_TRUE(test::SaveGrab(*execution, folder + "/execution_menu.png"));
    execution->hide();
}

} // namespace
} // namespace mivo
