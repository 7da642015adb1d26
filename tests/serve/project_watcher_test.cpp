// The watcher on real folders: each change is made on disk the way an editor, a user or the
// run itself makes it, and the row says whether a run follows.
#include <gtest/gtest.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <string>

#include "base/atomic_file.h"
#include "serve/project_watcher.h"
#include "test_files.h"

namespace mivo {
namespace {

using test::WriteText;

// Runs a nested event loop for the given time. The watcher's signals and timers need a running
// loop in this thread; a plain sleep would block them, and a count of zero runs would then prove
// nothing.
void Spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The ASSERT macros return from the function they stand in, so a failed write ends this helper but
// not the test that called it. That is also why it returns void, as gtest demands of functions
// with fatal checks.
void WriteAtomically(const std::string& path, const std::string& text)
{
    TAtomicWriter writer(path, /*sync=*/false);
    ASSERT_TRUE(writer.Open()) << writer.Error();
    ASSERT_TRUE(writer.Write(text.data(), text.size()));
    ASSERT_TRUE(writer.Commit()) << writer.Error();
}

// A source tree with the destination inside it, an include outside it and the project file
// beside it.
class ProjectWatcherTest : public ::testing::Test {
protected:
    // The row test also calls this by hand between its rows, so it must work on a folder already
    // in use: it rewrites the sources, includes and project file, which brings back deleted ones.
    // Files a row added, such as src/c.html, stay.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        base = dir.path().toStdString() + "/";
        WriteText(base + "src/a.html", "a");
        WriteText(base + "src/sub/b.html", "b");
        WriteText(base + "src/out/a.html", "old output");
        WriteText(base + "inc/header.txt", "header");
        WriteText(base + "inc/other.txt", "not read");
        WriteText(base + "site.mgproj", "[Properties]\r\n");
        // In order: the source folder, the destination inside it, the project file and the
        // includes that were read. inc/other.txt is left out on purpose, as one row expects no run
        // when it changes.
        scope = {base + "src", base + "src/out", base + "site.mgproj", {base + "inc/header.txt"}};
    }

    // Starts a watcher, makes the change, and counts the runs that would follow.
    int RunsAfter(const std::function<void()>& change, int waitMs = 450)
    {
        TProjectWatcher watcher;
        EXPECT_TRUE(watcher.IsValid()) << watcher.Error();
        int runs = 0;
        QObject::connect(&watcher, &TProjectWatcher::Changed, [&] { ++runs; });
        watcher.Watch(scope);
        // Called after Watch and before the change, so the project file as SetUp wrote it counts
        // as known and only what the change does to it can be reported.
        watcher.NoteProjectFileWritten();
        change();
        Spin(waitMs);
        // Must be asked before the return, since the watcher dies with this function; the answer
        // goes to the fixture for the caller to compare.
        projectChanged = watcher.TakeProjectFileChanged();
        return runs;
    }

    QTemporaryDir dir;
    std::string base;
    TWatchScope scope;
    bool projectChanged = false;
};

TEST_F(ProjectWatcherTest, ChangesAndWhetherARunFollows)
{
    struct TRow {
        const char* what;
        std::function<void()> change;
        int runs;
        bool projectChanged;
    };
    // The functions capture the fixture by reference and run only in the loop below, so they use
    // the files as the latest SetUp left them.
    const std::vector<TRow> rows = {
        {"a source written in place", [&] { WriteText(base + "src/a.html", "A"); }, 1, false},
        {"a source in a subfolder", [&] { WriteText(base + "src/sub/b.html", "B"); }, 1, false},
        {"a source renamed over", [&] {
             WriteText(base + "src/.a.html.new", "A");
             // QFile::rename does not replace an existing file, so the old one has to go first.
             // The new file, the removal and the rename must still add up to one run.
             QFile::remove(QString::fromStdString(base + "src/a.html"));
             QFile::rename(QString::fromStdString(base + "src/.a.html.new"),
                           QString::fromStdString(base + "src/a.html"));
         }, 1, false},
        {"a source saved by this program's writer", [&] { WriteAtomically(base + "src/a.html", "A"); }, 1, false},
        {"a source deleted", [&] { QFile::remove(QString::fromStdString(base + "src/a.html")); }, 1, false},
        {"a new file", [&] { WriteText(base + "src/c.html", "c"); }, 1, false},
        {"many writes in a row: one run", [&] {
             // Eight writes about 30 ms apart spread over some 240 ms. One run is expected, so a
             // gap of 30 ms must not be long enough to count as quiet.
             for (int i = 0; i < 8; ++i) {
                 WriteText(base + "src/a.html", std::to_string(i));
                 Spin(30);
             }
         }, 1, false},
        {"the include written", [&] { WriteText(base + "inc/header.txt", "new"); }, 1, false},
        {"the include deleted", [&] { QFile::remove(QString::fromStdString(base + "inc/header.txt")); }, 1, false},
        {"a file beside the include that no run read", [&] { WriteText(base + "inc/other.txt", "x"); }, 0, false},
        {"an output written", [&] { WriteAtomically(base + "src/out/a.html", "new output"); }, 0, false},
        {"a new folder in the destination", [&] {
             QDir().mkpath(QString::fromStdString(base + "src/out/deep"));
             WriteText(base + "src/out/deep/x.html", "x");
         }, 0, false},
        {"the project file changed by someone else", [&] {
             WriteText(base + "site.mgproj", "[Properties]\r\nTitle=Other\r\n");
         }, 1, true},
    };
    for (const TRow& row : rows) {
        // gtest has called SetUp once for the whole test; this call restores the files for the
        // next row.
        SetUp();
        EXPECT_EQ(RunsAfter(row.change), row.runs) << row.what;
        EXPECT_EQ(projectChanged, row.projectChanged) << row.what;
    }
}

TEST_F(ProjectWatcherTest, TheRunsOwnSaveOfTheProjectFileStartsNothing)
{
    TProjectWatcher watcher;
    int runs = 0;
    QObject::connect(&watcher, &TProjectWatcher::Changed, [&] { ++runs; });
    watcher.Watch(scope);
    watcher.NoteProjectFileWritten();
    // Three rounds, so that a save noted in one round is shown not to confuse the next.
    for (int i = 0; i < 3; ++i) {
        watcher.SetRunning(true);
        WriteAtomically(base + "site.mgproj", "[Properties]\r\nLog" + std::to_string(i) + "\r\n");
        Spin(200);  // the quiet time passes while the run goes on
        WriteAtomically(base + "site.mgproj", "[Properties]\r\nSaved" + std::to_string(i) + "\r\n");
        // The save is noted while the run still counts as going on. If SetRunning(false) came
        // first, the watcher would leave the run with a changed project file that nobody had
        // claimed.
        watcher.NoteProjectFileWritten();
        watcher.SetRunning(false);
        Spin(250);
    }
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(watcher.TakeProjectFileChanged());
}

TEST_F(ProjectWatcherTest, AChangeDuringARunStartsOneMoreRunAfterIt)
{
    TProjectWatcher watcher;
    int runs = 0;
    QObject::connect(&watcher, &TProjectWatcher::Changed, [&] { ++runs; });
    watcher.Watch(scope);
    watcher.NoteProjectFileWritten();
    watcher.SetRunning(true);
    WriteText(base + "src/a.html", "during");
    WriteText(base + "src/sub/b.html", "during");
    Spin(300);
    EXPECT_EQ(runs, 0);
    watcher.SetRunning(false);
    // The held-back run has to come soon after the end of the run, within 50 ms. The longer wait
    // below shows that the two changed files do not bring a second one.
    Spin(50);
    EXPECT_EQ(runs, 1);
    Spin(300);
    EXPECT_EQ(runs, 1);
}

TEST_F(ProjectWatcherTest, FoldersMadeLaterAreWatchedToo)
{
    TProjectWatcher watcher;
    int runs = 0;
    QObject::connect(&watcher, &TProjectWatcher::Changed, [&] { ++runs; });
    watcher.Watch(scope);
    const std::size_t before = watcher.WatchCount();
    // Makes two folders in one go, the inner one possibly before the outer is watched. Both must
    // end up watched, hence the count of before + 2 at the end.
    QDir().mkpath(QString::fromStdString(base + "src/new/deeper"));
    Spin(300);
    EXPECT_EQ(runs, 1);
    WriteText(base + "src/new/deeper/page.html", "p");
    Spin(300);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(watcher.WatchCount(), before + 2);
}

TEST_F(ProjectWatcherTest, TheWatchLimitIsNamedOnceAndTheRestGoesUnwatched)
{
    // With room for one watch, the source folder takes it and src/sub is the first folder refused.
    // src/out is not named, being the destination.
    TProjectWatcher watcher(nullptr, /*watchLimit=*/1);
    QStringList messages;
    QObject::connect(&watcher, &TProjectWatcher::LimitReached,
                     [&](const QString& message) { messages << message; });
    watcher.Watch(scope);
    EXPECT_EQ(watcher.WatchCount(), 1u);
    // Fatal, because messages[0] is read next.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QString::fromStdString("Watching stopped at [" + base + "src/sub]")))
        << messages[0].toStdString();
    EXPECT_EQ(WatchLimitMessage("/s/sub", 8192),
              "Watching stopped at [/s/sub]: the system's limit of inotify watches is reached "
              "(fs.inotify.max_user_watches = 8192); changes in this folder and the folders not yet "
              "watched start no run. Raise the limit with: sudo sysctl "
              "fs.inotify.max_user_watches=524288");
}

} // namespace
} // namespace mivo
