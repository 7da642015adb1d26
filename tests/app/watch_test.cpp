// End to end: the built program watching and serving a small project, changed on disk while
// it runs, and stopped by signals.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <string>
#include <vector>

#include "app/program_environment.h"
#include "test_files.h"

namespace mivo {
namespace {

using test::ReadText;
using test::WriteText;

int Count(const std::string& text, const std::string& part)
{
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

class WatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp_.isValid());
        root_ = tmp_.path().toStdString() + "/";
        project_ = root_ + "site/site.mgproj";
        WriteText(project_,
                  "[Properties]\r\nTitle=Test Site\r\nSourceDir=src/\r\nDestDir=out/\r\n"
                  "Mask=*.html\r\nMaintainDirs=1\r\nOverwrite=1\r\nRecurse=1\r\n\r\n");
        WriteText(root_ + "site/src/index.html", "<body>#INCLUDE=parts/head.txt# one</body>");
        WriteText(root_ + "site/parts/head.txt", "HEAD");
    }

    void Start(const QStringList& extra)
    {
        process_.setProcessEnvironment(test::ProgramEnvironment(root_));
        process_.setWorkingDirectory(QString::fromStdString(root_));
        process_.start(MIVO_PROGRAM, QStringList{QString::fromStdString(project_), "-comp"} + extra);
        ASSERT_TRUE(process_.waitForStarted(30000));
    }

    // Reads the program's output until it has said `part` `times` times.
    bool WaitFor(const std::string& part, int times = 1, int timeoutMs = 10000)
    {
        QElapsedTimer clock;
        clock.start();
        while (Count(out_, part) < times && clock.elapsed() < timeoutMs) {
            process_.waitForReadyRead(100);
            out_ += process_.readAllStandardOutput().toStdString();
        }
        return Count(out_, part) >= times;
    }

    int StopWith(const std::vector<int>& signals)
    {
        // Held stopped, the program gets the signals one right after the other.
        const auto pid = static_cast<pid_t>(process_.processId());
        ::kill(pid, SIGSTOP);
        for (const int signal : signals)
            ::kill(pid, signal);
        ::kill(pid, SIGCONT);
        if (!process_.waitForFinished(10000)) {
            process_.kill();
            process_.waitForFinished();
            return -1;
        }
        out_ += process_.readAllStandardOutput().toStdString();
        return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
    }

    std::string Output() const { return ReadText(root_ + "site/out/index.html"); }

    QTemporaryDir tmp_;
    std::string root_, project_, out_;
    QProcess process_;
};

TEST_F(WatchTest, RunsAgainOnEveryChangeAndStopsOnASignal)
{
    Start({"--watch"});
    ASSERT_TRUE(WaitFor("Problems: ")) << out_;
    EXPECT_EQ(Output(), "<body>HEAD one</body>");

    WriteText(root_ + "site/src/index.html", "<body>#INCLUDE=parts/head.txt# two</body>");
    ASSERT_TRUE(WaitFor("Problems: ", 2)) << out_;
    EXPECT_EQ(Output(), "<body>HEAD two</body>");

    // An include outside the source tree, and then its deletion.
    WriteText(root_ + "site/parts/head.txt", "NEW HEAD");
    ASSERT_TRUE(WaitFor("Problems: ", 3)) << out_;
    EXPECT_EQ(Output(), "<body>NEW HEAD two</body>");
    std::remove((root_ + "site/parts/head.txt").c_str());
    ASSERT_TRUE(WaitFor("Problems: 1 errors", 1)) << out_;

    // Its own outputs and saves started nothing more.
    QThread::msleep(500);
    out_ += process_.readAllStandardOutput().toStdString();
    EXPECT_EQ(Count(out_, "Problems: "), 4) << out_;

    EXPECT_EQ(StopWith({SIGINT}), 0) << process_.readAllStandardError().toStdString();
    // Every run's log is in the project file: four in its log, the last again as the last run's.
    EXPECT_EQ(Count(ReadText(project_), "Execution finished in"), 5);
    // Of the runs before the last, the log keeps what --quiet prints: the last run's log
    // alone holds its routine lines.
    EXPECT_EQ(Count(ReadText(project_), "Starting Processing"), 1);
    EXPECT_EQ(Count(ReadText(project_), "Missing Include ["), 2);
}

// A watch is one long run: another run of its project is refused while it goes on, and a
// project that is not trusted starts no program in any of its runs.
TEST_F(WatchTest, HoldsItsProjectAndStartsNoProgramUntrusted)
{
    WriteText(root_ + "site/src/tool.mgBoiler",
              "[Boilers]\r\nCount=1\r\n1=Tool\r\n\r\n[Plate_Tool]\r\nCount=1\r\n"
              "1=RUN=/bin/touch|" + root_ + "ran\r\n\r\n");
    Start({"--watch"});
    ASSERT_TRUE(WaitFor("Problems: ")) << out_;
    EXPECT_NE(out_.find("not started: the project is not trusted"), std::string::npos) << out_;
    EXPECT_FALSE(test::Exists(root_ + "ran"));

    // After the first run's save too: the hold moved to the file the save put in place.
    QProcess second;
    second.setProcessEnvironment(test::ProgramEnvironment(root_));
    second.start(MIVO_PROGRAM, {QString::fromStdString(project_), "-comp"});
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitCode(), 1);
    EXPECT_NE(second.readAllStandardError().toStdString().find("is in use by another run"),
              std::string::npos);
    EXPECT_EQ(StopWith({SIGTERM}), 0);
}

TEST_F(WatchTest, AProjectFileChangedBySomeoneElseIsLoadedAgain)
{
    WriteText(root_ + "site/src/index.html", "<body>#TITLE#</body>");
    Start({"--watch"});
    ASSERT_TRUE(WaitFor("Problems: ")) << out_;
    EXPECT_EQ(Output(), "<body>Test Site</body>");

    // Another program writes it (the run's own saves start nothing: one run so far).
    std::string project = ReadText(project_);
    project.replace(project.find("Title=Test Site"), 15, "Title=New Name");
    WriteText(project_, project);
    ASSERT_TRUE(WaitFor("Problems: ", 2)) << out_;
    EXPECT_EQ(Output(), "<body>New Name</body>");
    QThread::msleep(400);
    out_ += process_.readAllStandardOutput().toStdString();
    EXPECT_EQ(Count(out_, "Problems: "), 2) << out_;
    EXPECT_EQ(StopWith({SIGTERM}), 0);
    EXPECT_NE(ReadText(project_).find("Title=New Name"), std::string::npos);
}

TEST_F(WatchTest, ServesTheDestinationAndPrintsItsAddress)
{
    Start({"--serve", "--quiet"});
    ASSERT_TRUE(WaitFor("Problems: ")) << out_;
    const auto at = out_.find("Serving http://127.0.0.1:");
    ASSERT_NE(at, std::string::npos) << out_;
    const std::string address = out_.substr(at + 8, out_.find('\n', at) - at - 8);
    // Quiet: the address, then each run's summary alone.
    EXPECT_EQ(out_.find("Processing"), std::string::npos) << out_;

    QProcess curl;
    curl.start("curl", {"-s", QString::fromStdString(address)});
    ASSERT_TRUE(curl.waitForFinished(5000));
    const std::string page = curl.readAllStandardOutput().toStdString();
    EXPECT_EQ(page.rfind("<body>HEAD one<script data-mivotextgen=\"live-reload\">", 0), 0u) << page;
    EXPECT_EQ(Output(), "<body>HEAD one</body>");
    EXPECT_EQ(StopWith({SIGTERM}), 0);
}

TEST_F(WatchTest, ASecondSignalEndsAtOnce)
{
    Start({"--watch"});
    ASSERT_TRUE(WaitFor("Problems: ")) << out_;
    EXPECT_EQ(StopWith({SIGINT, SIGTERM}), 3);
}

TEST_F(WatchTest, UsageErrors)
{
    const struct {
        QStringList args;
        std::string err;
    } cases[] = {
        {{"site.mgproj", "--watch"}, "mivotextgen: --watch needs PROJECT -comp\n"},
        {{"--serve"}, "mivotextgen: --serve needs PROJECT -comp\n"},
        {{"site.mgproj", "-comp", "--watch", "--dry-run"}, "mivotextgen: --watch cannot go with --dry-run\n"},
        {{"site.mgproj", "-comp", "--serve=0"}, "mivotextgen: --serve=0: the port must be a number from 1 to 65535\n"},
        {{"site.mgproj", "-comp", "--serve=80a"}, "mivotextgen: --serve=80a: the port must be a number from 1 to 65535\n"},
        {{"site.mgproj", "-comp", "--serve=99999"}, "mivotextgen: --serve=99999: the port must be a number from 1 to 65535\n"},
    };
    for (const auto& c : cases) {
        QProcess process;
        process.setProcessEnvironment(test::ProgramEnvironment(root_));
        process.start(MIVO_PROGRAM, c.args);
        ASSERT_TRUE(process.waitForFinished(10000));
        EXPECT_EQ(process.exitCode(), 2) << c.args.join(' ').toStdString();
        EXPECT_EQ(process.readAllStandardError().toStdString().rfind(c.err, 0), 0u)
            << c.args.join(' ').toStdString();
    }
}

} // namespace
} // namespace mivo
