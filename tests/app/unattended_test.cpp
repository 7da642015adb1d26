// End to end: the built program run unattended ("PROJECT -comp") on small projects in a
// temporary folder, without a display, with its settings kept inside that folder.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTimeZone>

#include <algorithm>
#include <csignal>
#include <unistd.h>
#include <string>
#include <vector>

#include "app/program_environment.h"
#include "project/ini_store.h"
#include "test_files.h"

namespace mivo {
namespace {

using test::ReadText;
using test::WriteText;

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The message of a log line: what follows the date and time.
std::string Message(const std::string& line)
{
    const auto at = line.find(" : ");
    return at == std::string::npos ? line : line.substr(at + 3);
}

struct TResult {
    int status = -1;
    std::string out, err;
};

class UnattendedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp_.isValid());
        root_ = tmp_.path().toStdString() + "/";
        project_ = root_ + "site/site.mgproj";
    }

    QProcessEnvironment Environment() const { return test::ProgramEnvironment(root_); }

    void Start(QProcess& process, const QStringList& args, const std::string& workDir = "") const
    {
        process.setProcessEnvironment(Environment());
        process.setWorkingDirectory(QString::fromStdString(workDir.empty() ? root_ : workDir));
        process.start(MIVO_PROGRAM, args);
        ASSERT_TRUE(process.waitForStarted(30000));
    }

    TResult Run(const QStringList& args, const std::string& workDir = "") const
    {
        QProcess process;
        Start(process, args, workDir);
        TResult r;
        if (!process.waitForFinished(120000)) {
            process.kill();
            process.waitForFinished();
        }
        r.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        r.out = process.readAllStandardOutput().toStdString();
        r.err = process.readAllStandardError().toStdString();
        return r;
    }

    // A project below site/ with its sources in site/src/ and outputs in site/out/.
    void WriteProject()
    {
        WriteText(project_,
                  "[Properties]\r\nTitle=Test Site\r\nAuthor=Ann\r\nSourceDir=src/\r\nDestDir=out/\r\n"
                  "Mask=*.txt\r\nCopyMask=*.png\r\nMaintainDirs=1\r\nOverwrite=1\r\nRecurse=1\r\n"
                  "TempFileOutExt=.html\r\n\r\n"
                  "[Log]\r\nCount=1\r\n1=earlier run\r\n\r\n"
                  "[MojoTags]\r\nCount=1\r\n1=Motto\r\n\r\n"
                  "[tag_Motto]\r\nTagName=Motto\r\nCount=1\r\n1=By #AUTHOR#\r\n\r\n");
    }

    std::string Src() const { return root_ + "site/src/"; }
    std::string Out() const { return root_ + "site/out/"; }

    QTemporaryDir tmp_;
    std::string root_;
    std::string project_;
};

TEST_F(UnattendedTest, RunsTheProjectPrintsItsLogAndSavesItIntoTheProject)
{
    WriteProject();
    WriteText(Src() + "a.txt", "#TITLE#\n#Motto#\n");
    WriteText(Src() + "sub/page.mgTemplate", "<p>#SOURCEFILEPART#</p>");
    WriteText(Src() + "logo.png", "png bytes");

    // The switch in any letter case; a relative project path against the working folder.
    const TResult r = Run({"site/site.mgproj", "-COMP"});

    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(ReadText(Out() + "a.txt"), "Test Site\nBy Ann\n");
    EXPECT_EQ(ReadText(Out() + "sub/page.html"), "<p>page.mgTemplate</p>");
    EXPECT_EQ(ReadText(Out() + "logo.png"), "png bytes");

    // Standard output holds every line of the run, as the log in the project file does.
    const std::vector<std::string> printed = Lines(r.out);
    ASSERT_GE(printed.size(), 5u);
    EXPECT_EQ(Message(printed.front()).rfind("Starting Processing: ", 0), 0u);
    EXPECT_EQ(Message(printed[printed.size() - 2]).rfind("Finished Processing: ", 0), 0u);
    // The closing count is output only: the log in the project file ends as the run ended.
    EXPECT_EQ(printed.back(), "Problems: 0 errors, 0 warnings");
    std::vector<std::string> messages;
    for (const std::string& line : printed)
        messages.push_back(Message(line));
    for (const std::string& expected :
         {std::string("Found [2] files."), "Sucessfully processed [" + Out() + "a.txt]",
          "Sucessfully processed [" + Out() + "sub/page.html]",
          "Copied File [" + Src() + "logo.png] to [" + Out() + "logo.png]"})
        EXPECT_NE(std::find(messages.begin(), messages.end(), expected), messages.end()) << expected;

    TBigIniFile saved(project_);
    TStringList log, last;
    saved.ReadNumberedList("Log", log, "");
    saved.ReadNumberedList("Last", last, "");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "earlier run");
    const TStringList logged(printed.begin(), printed.end() - 1);
    EXPECT_EQ(TStringList(log.begin() + 1, log.end()), logged);
    EXPECT_EQ(last, logged);
    // Relative folders stay relative, and the custom tag is kept.
    EXPECT_EQ(saved.ReadString("Properties", "SourceDir", "?"), "src/");
    EXPECT_EQ(saved.ReadString("tag_Motto", "1", "?"), "By #AUTHOR#");

    // The settings are written where the window keeps them.
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(root_ + "home/.config/Mivo/Mivo.cfg")));
}

TEST_F(UnattendedTest, ReadsTheSettingsTheWindowKeeps)
{
    // "Clear the log on processing" set in the options: the earlier log is gone after the run.
    WriteText(root_ + "home/.config/Mivo/Mivo.cfg", "[mivoTXTGen]\r\nClearOnProcess=1\r\n\r\n");
    WriteProject();
    WriteText(Src() + "a.txt", "a");
    const TResult r = Run({QString::fromStdString(project_), "-comp"});
    ASSERT_EQ(r.status, 0) << r.err;
    TBigIniFile saved(project_);
    TStringList log;
    saved.ReadNumberedList("Log", log, "");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(Message(log.front()).rfind("Starting Processing: ", 0), 0u) << log.front();
    TBigIniFile settings(root_ + "home/.config/Mivo/Mivo.cfg");
    EXPECT_EQ(settings.ReadString("mivoTXTGen", "ClearOnProcess", "?"), "1");
    TStringList recent;
    settings.ReadNumberedList("mivoGenMRU", recent, "");
    EXPECT_EQ(recent, TStringList{project_});
}

TEST_F(UnattendedTest, CouldNotStartEndsWithStatusOneAndNamesWhatIsMissing)
{
    struct Case {
        const char* what;
        bool writeProject;
        std::string expectedError;
    };
    const Case cases[] = {
        {"missing project", false,
         "mivotextgen: the project file \"" + root_ + "site/site.mgproj\" does not exist\n"},
        {"missing source folder", true,
         "mivotextgen: the source folder \"" + root_ + "site/src/\" of \"" + root_ +
             "site/site.mgproj\" does not exist\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(QString::fromStdString(root_ + "site")).removeRecursively();
        if (c.writeProject)
            WriteProject();
        const std::string before = ReadText(project_);
        const TResult r = Run({QString::fromStdString(project_), "-comp"});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, c.expectedError);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(ReadText(project_), before);  // nothing was saved
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(Out())));
    }
}

TEST_F(UnattendedTest, RunEndingWithAnErrorSavesItsLogAndEndsWithStatusOne)
{
    // A file where the destination folder should be: the run cannot create it.
    WriteProject();
    WriteText(Src() + "a.txt", "a");
    WriteText(root_ + "site/out", "a file where the folder should be");

    const TResult r = Run({QString::fromStdString(project_), "-comp"});

    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("mivotextgen: Could not create the folder [" + Out() + "]"), std::string::npos)
        << r.err;
    TBigIniFile saved(project_);
    TStringList log;
    saved.ReadNumberedList("Log", log, "");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(Message(log.back()), "Execution ended with an error - Could not create the folder [" + Out() + "]");
}

TEST_F(UnattendedTest, PromptsTakeTheirAnswerFromTheCommandLineOrStayEmpty)
{
    WriteProject();
    WriteText(Src() + "ask.txt", "Hello #PROMPT=Your name#!\n[#PROMPTFILE#]\n");
    const struct {
        QStringList extra;
        std::string output;
        std::vector<std::string> logged;
    } cases[] = {
        {{"--answer", "Your name=Ada", "--answer=PROMPTFILE=/data/list.txt"},
         "Hello Ada!\n[/data/list.txt]\n",
         {}},
        {{},
         "Hello !\n[]\n",
         {"Prompt [Your name] had no answer and was left empty (give one with --answer \"Your "
          "name=VALUE\")",
          "File prompt [Select File] had no answer and was left empty (give one with --answer "
          "\"PROMPTFILE=PATH\")"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        QStringList args{QString::fromStdString(project_), "-comp"};
        args += c.extra;
        const TResult r = Run(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(ReadText(Out() + "ask.txt"), c.output);
        for (const std::string& message : c.logged)
            EXPECT_NE(r.out.find(" : " + message + "\n"), std::string::npos) << message;
    }
}

TEST_F(UnattendedTest, TerminationInterruptsTheRunWithStatusThree)
{
    // A plate runs a long program; the stop request ends it and the files after it.
    WriteProject();
    WriteText(Src() + "slow.mgBoiler",
              "[Boilers]\r\nCount=1\r\n1=Wait\r\n\r\n"
              "[Plate_Wait]\r\nCount=1\r\n1=RUN=/bin/sleep|30\r\n\r\n");
    WriteText(Src() + "a.txt", "a");
    WriteText(Src() + "logo.png", "png");

    QProcess process;
    Start(process, {QString::fromStdString(project_), "-comp"});
    std::string out;
    while (out.find("Processing Boiler Plate [") == std::string::npos &&
           process.state() == QProcess::Running) {
        process.waitForReadyRead(1000);
        out += process.readAllStandardOutput().toStdString();
    }
    process.terminate();  // SIGTERM
    ASSERT_TRUE(process.waitForFinished(20000));
    out += process.readAllStandardOutput().toStdString();

    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 3);
    EXPECT_NE(out.find(" : Execution Interupted!\n"), std::string::npos) << out;
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(Out() + "a.txt")));
    EXPECT_EQ(ReadText(Out() + "logo.png"), "png");  // the copies are still made
}

// A signal in the middle of a file: that file keeps its complete old output. The file is long
// enough that its passes take far longer than the program takes to print that it began them.
TEST_F(UnattendedTest, SignalInTheMiddleOfAFileKeepsItsOldOutput)
{
    std::string big;
    for (int i = 0; i < 1'000'000; ++i)
        big += "#TITLE#\n";
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        WriteProject();
        WriteText(Src() + "a.txt", big);
        WriteText(Src() + "b.txt", "b");
        WriteText(Out() + "a.txt", "complete old output\n");

        QProcess process;
        Start(process, {QString::fromStdString(project_), "-comp"});
        std::string out;
        const std::string began = " : Pass [1] For File [" + Src() + "a.txt]\n";
        while (out.find(began) == std::string::npos && process.state() == QProcess::Running) {
            process.waitForReadyRead(1000);
            out += process.readAllStandardOutput().toStdString();
        }
        ASSERT_EQ(::kill(static_cast<pid_t>(process.processId()), signal), 0);
        ASSERT_TRUE(process.waitForFinished(60000));
        out += process.readAllStandardOutput().toStdString();

        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 3);
        EXPECT_EQ(ReadText(Out() + "a.txt"), "complete old output\n");
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(Out() + "b.txt")));
        const std::string interrupted = " : Interupted - [" + Out() + "a.txt] not written\n";
        EXPECT_NE(out.find(interrupted), std::string::npos) << out;
        EXPECT_EQ(out.find("Sucessfully processed"), std::string::npos) << out;
        EXPECT_NE(ReadText(project_).find("Interupted - [" + Out() + "a.txt] not written\r\n"),
                  std::string::npos);
    }
}

TEST_F(UnattendedTest, ReaderThatGoesAwayDoesNotEndTheRun)
{
    WriteProject();
    WriteText(Src() + "a.txt", "#TITLE#");

    // Standard output is a pipe whose reader is gone before the program starts. Writing to it
    // raises SIGPIPE unless that is ignored; QProcess ignores it in this test program, and the
    // child would inherit that, so the child gets the default back.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::close(fds[0]);
    const int writeEnd = fds[1];
    QProcess process;
    process.setChildProcessModifier([writeEnd] {
        ::signal(SIGPIPE, SIG_DFL);
        ::dup2(writeEnd, STDOUT_FILENO);
    });
    Start(process, {QString::fromStdString(project_), "-comp"});
    ::close(writeEnd);
    ASSERT_TRUE(process.waitForFinished(30000));

    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_EQ(ReadText(Out() + "a.txt"), "Test Site");
    TBigIniFile saved(project_);
    TStringList log;
    saved.ReadNumberedList("Log", log, "");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(Message(log.back()).rfind("Finished Processing: ", 0), 0u) << log.back();
}

QDateTime ModifiedAt(const std::string& path)
{
    return QFileInfo(QString::fromStdString(path)).lastModified().toUTC();
}

// A second run over the same sources writes nothing: every output keeps its time, and the
// closing line counts them.
TEST_F(UnattendedTest, SecondRunLeavesUnchangedOutputsAlone)
{
    WriteProject();
    WriteText(Src() + "a.txt", "#TITLE#\n");
    WriteText(Src() + "b.txt", "b");
    WriteText(Src() + "logo.png", "png bytes");
    ASSERT_EQ(Run({QString::fromStdString(project_), "-comp"}).status, 0);
    const QDateTime old(QDate(2020, 1, 2), QTime(3, 4, 5), QTimeZone::utc());
    for (const char* name : {"a.txt", "b.txt", "logo.png"}) {
        QFile f(QString::fromStdString(Out() + name));
        ASSERT_TRUE(f.open(QIODevice::Append));
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    WriteText(Src() + "b.txt", "b changed");

    const TResult r = Run({QString::fromStdString(project_), "-comp"});

    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ModifiedAt(Out() + "a.txt"), old);
    EXPECT_EQ(ModifiedAt(Out() + "logo.png"), old);
    EXPECT_NE(ModifiedAt(Out() + "b.txt"), old);
    EXPECT_EQ(ReadText(Out() + "b.txt"), "b changed");
    EXPECT_NE(r.out.find("] files processed to [" + Out() + "], [2] unchanged\n"), std::string::npos)
        << r.out;
}

// A dry run prints the run's log and the list of what it would write, and changes nothing: no
// output, no folder, no copy, the same project file, no settings file.
TEST_F(UnattendedTest, DryRunWritesNothingAndListsNewChangedAndUnchanged)
{
    WriteProject();
    WriteText(Src() + "new.txt", "#TITLE#\n");
    WriteText(Src() + "same.txt", "#TITLE#\n");
    WriteText(Src() + "diff.txt", "#TITLE#\n");
    WriteText(Src() + "sub/deep.txt", "deep");
    WriteText(Src() + "logo.png", "png bytes");
    WriteText(Out() + "same.txt", "Test Site\n");
    WriteText(Out() + "diff.txt", "Old Site\n");
    const std::string projectBytes = ReadText(project_);

    const TResult r = Run({QString::fromStdString(project_), "-comp", "--dry-run"});

    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadText(project_), projectBytes);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(root_ + "home/.config/Mivo/Mivo.cfg")));
    EXPECT_EQ(QDir(QString::fromStdString(Out())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{"diff.txt", "same.txt"}));
    EXPECT_EQ(ReadText(Out() + "diff.txt"), "Old Site\n");

    const std::vector<std::string> printed = Lines(r.out);
    ASSERT_GE(printed.size(), 8u);
    EXPECT_EQ(printed.back(), "Problems: 0 errors, 0 warnings");
    const std::vector<std::string> list(printed.end() - 7, printed.end() - 1);
    EXPECT_EQ(list, (std::vector<std::string>{
                        "Files the run would write: 5",
                        "  changed   " + Out() + "diff.txt",
                        "  new       " + Out() + "new.txt",
                        "  unchanged " + Out() + "same.txt",
                        "  new       " + Out() + "sub/deep.txt",
                        "  new       " + Out() + "logo.png",
                    }));
    EXPECT_EQ(Message(printed[printed.size() - 8]).rfind("Finished Processing: ", 0), 0u);
    EXPECT_NE(r.out.find(" : Pass [3] For File [" + Src() + "new.txt]\n"), std::string::npos);
}

// Quiet: a missing include and the closing lines with the count of problems, nothing of the
// routine steps.
TEST_F(UnattendedTest, QuietPrintsOnlyProblemsAndTheSummary)
{
    WriteProject();
    WriteText(Src() + "a.txt", "#TITLE# #INCLUDE=missing.mginc#\n");
    WriteText(Src() + "b.txt", "b");

    for (const QStringList& extra : {QStringList{}, QStringList{"--dry-run"}}) {
        SCOPED_TRACE(extra.join(' ').toStdString());
        QStringList args{QString::fromStdString(project_), "-comp", "--quiet"};
        const TResult r = Run(args + extra);
        ASSERT_EQ(r.status, 0) << r.err;
        std::vector<std::string> messages;
        for (const std::string& line : Lines(r.out))
            messages.push_back(Message(line));
        ASSERT_GE(messages.size(), 2u) << r.out;
        EXPECT_EQ(messages[0].rfind("Missing Include [", 0), 0u) << messages[0];
        EXPECT_EQ(messages[1].rfind("Execution finished in ", 0), 0u) << messages[1];
        EXPECT_EQ(messages.size(), extra.isEmpty() ? 3u : 6u) << r.out;
        EXPECT_EQ(messages.back(), "Problems: 1 errors, 0 warnings");
    }
}

TEST_F(UnattendedTest, HelpVersionAndUsageErrors)
{
    const struct {
        QStringList args;
        int status;
        std::string outStart, errStart;
    } cases[] = {
        {{"--help"}, 0, "Usage: mivotextgen [FILE [-comp [--dry-run] [--quiet]]]", ""},
        {{"--version"}, 0, std::string("mivotextgen ") + MIVO_VERSION + "\n", ""},
        {{"--bogus"}, 2, "", "mivotextgen: unknown option --bogus\n"},
        {{"a.mgproj", "-comp", "--answer"}, 2, "", "mivotextgen: --answer needs a value"},
        {{"a.mgproj", "-comp", "extra"}, 2, "", "mivotextgen: too many arguments\n"},
        {{"a.mgproj", "--dry-run"}, 2, "", "mivotextgen: --dry-run needs PROJECT -comp\n"},
        {{"--quiet", "a.mgproj"}, 2, "", "mivotextgen: --quiet needs PROJECT -comp\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const TResult r = Run(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out.rfind(c.outStart, 0), 0u) << r.out;
        EXPECT_EQ(r.err.rfind(c.errStart, 0), 0u) << r.err;
    }
}

} // namespace
} // namespace mivo
