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
#include <sys/stat.h>
#include <unistd.h>
#include <string>
#include <vector>

#include "app/program_environment.h"
#include "project/ini_store.h"
#include "project/settings.h"
#include "test_files.h"

namespace mivo {
namespace {

using test::ReadText;
using test::WriteText;

// Tests lay out a small project, add sources below Src(), run the program through Run or Start,
// and compare its exit status, its two streams, the files below Out() and the log read back from
// the project file. Lines and Message make a stream comparable: "a\nb\n" gives two lines with no
// empty third, and the date and time, which differ from run to run, are cut off. Home and settings
// lie under the same temporary root, so settings written before a run are the ones it reads.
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
    // Only the first " : " is cut at, so a message that holds the same characters stays whole:
    // "15/12/2026 09:07:03 : a : b" gives "a : b". A line without it, such as the closing count of
    // problems, comes back as it is.
    const auto at = line.find(" : ");
    return at == std::string::npos ? line : line.substr(at + 3);
}

// A status of -1 stands for a run that crashed or had to be killed. The program's own statuses in
// these tests are 0 to 3, so the two cannot be mixed up.
struct TResult {
    int status = -1;
    std::string out, err;
};

class UnattendedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp_.isValid());
        // The slash at the end is what ProgramEnvironment asks for, and it lets the paths below be
        // made by plain joining.
        root_ = tmp_.path().toStdString() + "/";
        project_ = root_ + "site/site.mgproj";
    }

    QProcessEnvironment Environment() const { return test::ProgramEnvironment(root_); }

    void Start(QProcess& process, const QStringList& args, const std::string& workDir = "",
               const QProcessEnvironment* env = nullptr) const
    {
        process.setProcessEnvironment(env ? *env : Environment());
        process.setWorkingDirectory(QString::fromStdString(workDir.empty() ? root_ : workDir));
        process.start(MIVO_PROGRAM, args);
        ASSERT_TRUE(process.waitForStarted(30000));
    }

    TResult Run(const QStringList& args, const std::string& workDir = "") const
    {
        return RunIn(Environment(), args, workDir);
    }

    TResult RunIn(const QProcessEnvironment& env, const QStringList& args,
                  const std::string& workDir = "") const
    {
        QProcess process;
        Start(process, args, workDir, &env);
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
        // The tests compare texts that follow from these values. "earlier run" shows whether a run
        // adds to the log or clears it, the Motto tag holds a tag itself, and TempFileOutExt makes
        // page.mgTemplate come out as page.html.
        WriteText(project_,
                  "[Properties]\r\nTitle=Test Site\r\nAuthor=Ann\r\nSourceDir=src/\r\nDestDir=out/\r\n"
                  "Mask=*.txt\r\nCopyMask=*.png\r\nMaintainDirs=1\r\nOverwrite=1\r\nRecurse=1\r\n"
                  "TempFileOutExt=.html\r\n\r\n"
                  "[Log]\r\nCount=1\r\n1=earlier run\r\n\r\n"
                  "[MojoTags]\r\nCount=1\r\n1=Motto\r\n\r\n"
                  "[tag_Motto]\r\nTagName=Motto\r\nCount=1\r\n1=By #AUTHOR#\r\n\r\n");
    }

    // The slash at the end matches the way the program prints folders, so both can be put into
    // expected messages unchanged.
    std::string Src() const { return root_ + "site/src/"; }
    std::string Out() const { return root_ + "site/out/"; }

    QTemporaryDir tmp_;
    std::string root_;
    std::string project_;
};

TEST_F(UnattendedTest, RunsTheProjectPrintsItsLogAndSavesItIntoTheProject)
{
    WriteProject();
    // "#Motto#" gives "By #AUTHOR#" and that gives "By Ann": the text of a custom tag has to be
    // expanded in its turn.
    WriteText(Src() + "a.txt", "#TITLE#\n#Motto#\n");
    // Mask names only *.txt, yet the template is processed too and makes up the "Found [2] files."
    // together with a.txt. The picture matches CopyMask, so it is copied and not counted there.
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
    // Fatal, because a shorter output would make the index size() - 2 below run out of range.
    ASSERT_GE(printed.size(), 5u);
    // Searching backwards from position 0 can match only at the very beginning, so this tests for
    // a prefix and leaves the rest of the line, which varies, out of the comparison.
    EXPECT_EQ(Message(printed.front()).rfind("Starting Processing: ", 0), 0u);
    EXPECT_EQ(Message(printed[printed.size() - 2]).rfind("Finished Processing: ", 0), 0u);
    // The closing count is output only: the log in the project file ends as the run ended.
    EXPECT_EQ(printed.back(), "Problems: 0 errors, 0 warnings");
    std::vector<std::string> messages;
    for (const std::string& line : printed)
        messages.push_back(Message(line));
    // Looked for as whole messages but in no particular order.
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
    // These lines keep their date and time, so the saved log must equal the printed one to the
    // character. "Log" holds the earlier line and then this run, "Last" this run alone.
    const TStringList logged(printed.begin(), printed.end() - 1);
    EXPECT_EQ(TStringList(log.begin() + 1, log.end()), logged);
    EXPECT_EQ(last, logged);
    // Relative folders stay relative, and the custom tag is kept.
    EXPECT_EQ(saved.ReadString("Properties", "SourceDir", "?"), "src/");
    // "By Ann" here would mean that the run had written its expanded text back into the project.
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
    // The run writes the settings file again to record the project, and the option it was given
    // there must survive that.
    EXPECT_EQ(settings.ReadString("mivoTXTGen", "ClearOnProcess", "?"), "1");
    TStringList recent;
    settings.ReadNumberedList("mivoGenMRU", recent, "");
    // The settings began without such a list, so exactly one entry is expected, the path given on
    // the command line.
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
        // Both cases share one temporary root. Clearing site/ leaves the first without a project
        // file, and the second with a project but no site/src/, as WriteProject writes only the
        // project file.
        QDir(QString::fromStdString(root_ + "site")).removeRecursively();
        if (c.writeProject)
            WriteProject();
        const std::string before = ReadText(project_);
        const TResult r = Run({QString::fromStdString(project_), "-comp"});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, c.expectedError);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(ReadText(project_), before);  // nothing was saved
        // The destination folder may be made only after the project and its source folder are
        // found, or a refused start would leave an empty one behind.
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

    // The status is the same as for a run that could not start. What differs is the project file:
    // this run had begun, so its log is saved, ending with the text that also went to standard
    // error.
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
    // The switch is given once with its value as the next argument and once joined by "=". The
    // value is itself NAME=ANSWER, so "--answer=PROMPTFILE=/data/list.txt" answers PROMPTFILE with
    // "/data/list.txt".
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
    // Both cases use the same project and output, so the second run has to replace "Hello Ada!"
    // with "Hello !". A prompt without an answer is only logged; the status stays 0.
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

// A downloaded project whose plate starts a program and opens a share: unattended, neither is
// done, each is an error line saying why, and the rest of the run goes on. The dry run lists
// the program; --trust, or a Yes the window remembered for exactly that command, runs it.
TEST_F(UnattendedTest, AProjectStartsProgramsOnlyWhenTrusted)
{
    WriteProject();
    const std::string run = "RUN=/bin/touch|" + root_ + "ran";
    WriteText(Src() + "theme.mgBoiler",
              "[Boilers]\r\nCount=1\r\n1=T\r\n\r\n[Plate_T]\r\nCount=4\r\n1=" + run +
                  "\r\n2=SHELL=open|smb://server/share\r\n3=OUTFILE=theme.txt\r\n"
                  "4=TEMPLATE=theme.tpl\r\n\r\n");
    WriteText(root_ + "site/theme.tpl", "theme\n");
    WriteText(Src() + "a.txt", "#TITLE#\n");
    const QStringList comp{QString::fromStdString(project_), "-comp"};
    const auto ran = [&] { return QFileInfo::exists(QString::fromStdString(root_ + "ran")); };

    TResult r = Run(comp);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find(" : Error: [" + run + "] not started: the project is not trusted (allow "
                         "it with --trust, or answer Yes when the window asks)\n"),
              std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" : Error: [SHELL=open|smb://server/share] refused: only http, https "
                         "and mailto addresses and files in the project or destination folder "
                         "are handed to the desktop\n"),
              std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Problems: 2 errors, 0 warnings"), std::string::npos) << r.out;
    EXPECT_EQ(ReadText(Out() + "a.txt"), "Test Site\n");
    EXPECT_EQ(ReadText(Out() + "theme.txt"), "theme\n");
    EXPECT_FALSE(ran());

    r = Run(comp + QStringList{"--dry-run"});
    EXPECT_NE(r.out.find(" : would run /bin/touch " + root_ + "ran\n"), std::string::npos) << r.out;
    EXPECT_FALSE(ran());

    r = Run(comp + QStringList{"--trust"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(ran());

    // Remembered for another command of this project, or for this one under another path:
    // still refused. Remembered for this one: started.
    QFile::remove(QString::fromStdString(root_ + "ran"));
    const std::string settings = root_ + "home/.config/Mivo/Mivo.cfg";
    TrustCommands(settings, project_, {"RUN=/bin/touch|" + root_ + "other"});
    TrustCommands(settings, root_ + "elsewhere.mgproj", {run});
    Run(comp);
    EXPECT_FALSE(ran());
    TrustCommands(settings, project_, {run});
    r = Run(comp);
    EXPECT_NE(r.out.find("Problems: 1 errors, 0 warnings"), std::string::npos) << r.out;
    EXPECT_TRUE(ran());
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
    Start(process, {QString::fromStdString(project_), "-comp", "--trust"});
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
    // Runs in the child between fork and exec, after QProcess has set up its own channels, so dup2
    // puts the broken pipe in place of the one QProcess made. Only calls allowed after a fork,
    // such as these two, belong in it.
    process.setChildProcessModifier([writeEnd] {
        ::signal(SIGPIPE, SIG_DFL);
        ::dup2(writeEnd, STDOUT_FILENO);
    });
    // Start returns once the child has started and holds its own copy of the write end. Only then
    // may this process close its descriptor.
    Start(process, {QString::fromStdString(project_), "-comp"});
    ::close(writeEnd);
    ASSERT_TRUE(process.waitForFinished(30000));

    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_EQ(ReadText(Out() + "a.txt"), "Test Site");
    // The log in the project must be complete to its last line although none of it could be
    // printed.
    TBigIniFile saved(project_);
    TStringList log;
    saved.ReadNumberedList("Log", log, "");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(Message(log.back()).rfind("Finished Processing: ", 0), 0u) << log.back();
}

// A new QFileInfo for each call reads the time from the disk and not from an earlier look. UTC is
// the zone of the fixed time it is compared with.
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
    // A time long past cannot be one the second run would set, so the test need not wait for the
    // clock to move between the runs.
    const QDateTime old(QDate(2020, 1, 2), QTime(3, 4, 5), QTimeZone::utc());
    for (const char* name : {"a.txt", "b.txt", "logo.png"}) {
        QFile f(QString::fromStdString(Out() + name));
        // Setting the time needs an open file, and Append opens it without cutting it: the
        // contents must stay as the first run left them.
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
    // The two are a.txt and logo.png, so a copied file is counted as unchanged like a processed
    // one.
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
    // Outputs written by hand, with no earlier run: same.txt holds just what "#TITLE#" gives and
    // diff.txt another title, so the list has to show all three marks.
    WriteText(Out() + "same.txt", "Test Site\n");
    WriteText(Out() + "diff.txt", "Old Site\n");
    const std::string projectBytes = ReadText(project_);

    const TResult r = Run({QString::fromStdString(project_), "-comp", "--dry-run"});

    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadText(project_), projectBytes);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(root_ + "home/.config/Mivo/Mivo.cfg")));
    // Just the two files from above and no sub/ folder, though sub/deep.txt is in the list of
    // files to write. entryList sorts by name unless told otherwise, so the order is fixed.
    EXPECT_EQ(QDir(QString::fromStdString(Out())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{"diff.txt", "same.txt"}));
    EXPECT_EQ(ReadText(Out() + "diff.txt"), "Old Site\n");

    const std::vector<std::string> printed = Lines(r.out);
    ASSERT_GE(printed.size(), 8u);
    EXPECT_EQ(printed.back(), "Problems: 0 errors, 0 warnings");
    // Counted from the end: the closing count is last, before it come the heading and five files,
    // and "Finished Processing" stands eighth from the end. That is why at least eight lines are
    // demanded above.
    const std::vector<std::string> list(printed.end() - 7, printed.end() - 1);
    // The processed files come first, in the order of their paths, and the copied picture last.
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

    // The real run goes first, so the dry run finds its outputs in place and still has to list
    // them.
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
        // Three lines are the missing include, the time taken and the count. A dry run adds its
        // heading and one line each for a.txt and b.txt, which makes six.
        EXPECT_EQ(messages.size(), extra.isEmpty() ? 3u : 6u) << r.out;
        // The missing include counts as an error, yet the status above is 0: only an error that
        // ends the run changes it.
        EXPECT_EQ(messages.back(), "Problems: 1 errors, 0 warnings");
    }
}

TEST_F(UnattendedTest, HelpVersionAndUsageErrors)
{
    const std::string hint = "\nTry 'mivotextgen --help'.\n";
    const struct {
        QStringList args;
        int status;
        std::string outStart, err;
    } cases[] = {
        {{"--help"}, 0, "Usage: mivotextgen [FILE | PROJECT -comp [OPTION]...]\n", ""},
        {{"-h", "--bogus"}, 0, "Usage: mivotextgen", ""},
        {{"--version"}, 0, std::string("mivotextgen ") + MIVO_VERSION + "\n", ""},
        // Anything that looks like an option and is none, also in the first place.
        {{"--bogus"}, 2, "", "mivotextgen: unknown option --bogus" + hint},
        {{"-x", "a.mgproj"}, 2, "", "mivotextgen: unknown option -x" + hint},
        {{"-V"}, 2, "", "mivotextgen: unknown option -V" + hint},
        {{"a.mgproj", "-comp", "--bogus=1"}, 2, "", "mivotextgen: unknown option --bogus" + hint},
        {{"-comp"}, 2, "", "mivotextgen: -comp needs a project: mivotextgen PROJECT -comp" + hint},
        {{"a.mgproj", "-comp", "--answer"}, 2, "",
         "mivotextgen: --answer needs a value of the form QUESTION=VALUE" + hint},
        {{"a.mgproj", "-comp", "--answer=x"}, 2, "",
         "mivotextgen: --answer \"x\" is not of the form QUESTION=VALUE" + hint},
        {{"a.mgproj", "-comp", "--dry-run=yes"}, 2, "", "mivotextgen: --dry-run takes no value" + hint},
        {{"a.mgproj", "-comp", "extra"}, 2, "", "mivotextgen: too many arguments" + hint},
        {{"a.mgproj", "--dry-run"}, 2, "", "mivotextgen: --dry-run needs PROJECT -comp" + hint},
        {{"--quiet", "a.mgproj"}, 2, "", "mivotextgen: --quiet needs PROJECT -comp" + hint},
        {{"a.mgproj", "--strict"}, 2, "", "mivotextgen: --strict needs PROJECT -comp" + hint},
        {{"a.mgproj", "--clean"}, 2, "", "mivotextgen: --clean needs PROJECT -comp" + hint},
        {{"a.mgproj", "--trust"}, 2, "", "mivotextgen: --trust needs PROJECT -comp" + hint},
        {{"a.mgproj", "--no-input"}, 2, "", "mivotextgen: --no-input needs PROJECT -comp" + hint},
        // After "--" nothing is an option: "-comp" is a second file.
        {{"a.mgproj", "--", "-comp"}, 2, "", "mivotextgen: too many arguments" + hint},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const TResult r = Run(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out.rfind(c.outStart, 0), 0u) << r.out;
        if (c.outStart.empty()) {
            EXPECT_EQ(r.out, "");
        }
        EXPECT_EQ(r.err, c.err);
    }
}

// A script that asked for the help or the version and got nothing is told so.
TEST_F(UnattendedTest, AFailedWriteToStandardOutputIsAnError)
{
    for (const char* option : {"--help", "--version"}) {
        SCOPED_TRACE(option);
        QProcess process;
        process.setStandardOutputFile("/dev/full");
        Start(process, {option});
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), 1);
        EXPECT_EQ(process.readAllStandardError().toStdString(),
                  std::string("mivotextgen: cannot write the ") + (option + 2) +
                      " to standard output: No space left on device\n");
    }
}

// "--" ends the options, so a project whose name starts with "-" can be run; -comp may come
// before the project too.
TEST_F(UnattendedTest, DoubleDashEndsTheOptions)
{
    WriteProject();
    WriteText(Src() + "a.txt", "#TITLE#");
    ASSERT_TRUE(QFile::rename(QString::fromStdString(project_),
                              QString::fromStdString(root_ + "site/-site.mgproj")));
    const TResult r = Run({"-comp", "--quiet", "--", "-site.mgproj"}, root_ + "site");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadText(Out() + "a.txt"), "Test Site");
}

// What is not a project file is refused, named with the reason, and left as it was: no
// project sections written into it, no file of its folder expanded, no settings written.
TEST_F(UnattendedTest, RefusesWhatIsNoProjectFileAndChangesNothing)
{
    WriteText(root_ + "notes.txt", "Some notes\n");
    WriteText(root_ + "sub/page.html", "#TITLE# by #AUTHOR#");
    ASSERT_EQ(::symlink("loop.mgproj", (root_ + "loop.mgproj").c_str()), 0);
    QDir().mkpath(QString::fromStdString(root_ + "folder.mgproj"));
    const struct {
        std::string file, err;
    } cases[] = {
        {"notes.txt", "\"" + root_ + "notes.txt\" is not a project file (it has no [Properties] "
                      "section); it was left as it is"},
        {"loop.mgproj", "cannot open the project file \"" + root_ +
                            "loop.mgproj\": Too many levels of symbolic links"},
        {"folder.mgproj", "the project file \"" + root_ + "folder.mgproj\" is a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const TResult r = Run({QString::fromStdString(c.file), "-comp"});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "mivotextgen: " + c.err + "\n");
        EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(ReadText(root_ + "notes.txt"), "Some notes\n");
    EXPECT_EQ(ReadText(root_ + "sub/page.html"), "#TITLE# by #AUTHOR#");
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(root_ + "home/.config/Mivo/Mivo.cfg")));
}

// A run holds its project from the load to its end: a second run, dry or not, is refused and
// writes nothing. A kill lets go of it and leaves nothing behind, even while a program the
// run started lives on.
TEST_F(UnattendedTest, OneRunAtATimeHoldsTheProject)
{
    WriteProject();
    WriteText(Src() + "slow.mgBoiler",
              "[Boilers]\r\nCount=1\r\n1=Wait\r\n\r\n"
              "[Plate_Wait]\r\nCount=1\r\n1=RUN=/bin/sleep|20\r\n\r\n");
    WriteText(Src() + "a.txt", "#TITLE#");
    QProcess first;
    Start(first, {QString::fromStdString(project_), "-comp", "--trust"});
    std::string out;
    while (out.find("Processing Boiler Plate [") == std::string::npos &&
           first.state() == QProcess::Running) {
        first.waitForReadyRead(1000);
        out += first.readAllStandardOutput().toStdString();
    }
    ASSERT_EQ(first.state(), QProcess::Running) << out;
    const std::string projectBytes = ReadText(project_);

    for (const QStringList& extra : {QStringList{}, QStringList{"--dry-run"}}) {
        SCOPED_TRACE(extra.join(' ').toStdString());
        const TResult second = Run(QStringList{QString::fromStdString(project_), "-comp"} + extra);
        EXPECT_EQ(second.status, 1);
        EXPECT_EQ(second.err,
                  "mivotextgen: the project file \"" + project_ + "\" is in use by another run\n");
        EXPECT_EQ(second.out, "");
        EXPECT_EQ(ReadText(project_), projectBytes);
    }
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(Out() + "a.txt")));

    first.kill();
    ASSERT_TRUE(first.waitForFinished(20000));
    EXPECT_EQ(QDir(QString::fromStdString(root_ + "site"))
                  .entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList{"site.mgproj"});
    QFile::remove(QString::fromStdString(Src() + "slow.mgBoiler"));
    const TResult next = Run({QString::fromStdString(project_), "-comp"});
    EXPECT_EQ(next.status, 0) << next.err;
    EXPECT_EQ(ReadText(Out() + "a.txt"), "Test Site");
}

// Settings that cannot be written cost the recent list, not the run: one warning, and the
// status the run had.
TEST_F(UnattendedTest, SettingsThatCannotBeWrittenWarnOnceAndKeepTheRunsStatus)
{
    WriteProject();
    WriteText(Src() + "a.txt", "#TITLE#");
    WriteText(root_ + "config", "a file where the settings folder should be");
    QProcessEnvironment env = Environment();
    env.insert("XDG_CONFIG_HOME", QString::fromStdString(root_ + "config/x"));
    const TResult r = RunIn(env, {QString::fromStdString(project_), "-comp", "--quiet"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "mivotextgen: Cannot write \"" + root_ +
                         "config/x/Mivo/Mivo.cfg\": Not a directory\n");
    EXPECT_EQ(ReadText(Out() + "a.txt"), "Test Site");
}

// --strict: a run that logged an error ends with 4, as its closing count says; without it, or
// without an error, the status stays what it was.
TEST_F(UnattendedTest, StrictEndsWithFourWhenTheRunLoggedAnError)
{
    WriteProject();
    const struct {
        const char* source;
        QStringList extra;
        int status;
        const char* problems;
    } cases[] = {
        {"#INCLUDE=missing.mginc#", {"--strict"}, 4, "Problems: 1 errors, 0 warnings"},
        {"#INCLUDE=missing.mginc#", {"--strict", "--dry-run"}, 4, "Problems: 1 errors, 0 warnings"},
        {"#INCLUDE=missing.mginc#", {}, 0, "Problems: 1 errors, 0 warnings"},
        {"#TITLE#", {"--strict"}, 0, "Problems: 0 errors, 0 warnings"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " " + c.extra.join(' ').toStdString());
        WriteText(Src() + "a.txt", c.source);
        const TResult r = Run(QStringList{QString::fromStdString(project_), "-comp", "--quiet"} +
                              c.extra);
        EXPECT_EQ(r.status, c.status) << r.err;
        const std::vector<std::string> printed = Lines(r.out);
        ASSERT_FALSE(printed.empty());
        EXPECT_EQ(printed.back(), c.problems);
    }
}

// --no-input: even where a display is named, a prompt opens no dialog; it is answered from
// --answer, or left empty and logged.
TEST_F(UnattendedTest, NoInputAnswersPromptsAsWithoutADisplay)
{
    WriteProject();
    WriteText(Src() + "ask.txt", "Hello #PROMPT=Your name#!\n");
    QProcessEnvironment env = Environment();
    env.insert("DISPLAY", ":97");
    const struct {
        QStringList extra;
        std::string output;
    } cases[] = {
        {{"--answer", "Your name=Ada"}, "Hello Ada!\n"},
        {{}, "Hello !\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        const TResult r =
            RunIn(env, QStringList{QString::fromStdString(project_), "-comp", "--no-input"} + c.extra);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(ReadText(Out() + "ask.txt"), c.output);
        EXPECT_EQ(r.out.find(" : Prompt [Your name] had no answer") == std::string::npos,
                  !c.extra.isEmpty())
            << r.out;
    }
}

// A dry run says which of its files a real run could not write, and counts each as an error.
TEST_F(UnattendedTest, DryRunSaysWhereARealRunCouldNotWrite)
{
    WriteProject();
    WriteText(Src() + "a.txt", "#TITLE#");
    WriteText(Src() + "sub/b.txt", "b");
    WriteText(Out() + "a.txt", "old");
    // A file where the folder of an output should be: no run can make it, not even root's.
    WriteText(Out() + "sub", "a file");
    const bool root = ::geteuid() == 0;
    if (!root) {
        ASSERT_TRUE(QFile::setPermissions(QString::fromStdString(Out()),
                                          QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }

    const TResult r = Run({QString::fromStdString(project_), "-comp", "--dry-run", "--quiet"});

    QFile::setPermissions(QString::fromStdString(Out()),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> printed = Lines(r.out);
    ASSERT_GE(printed.size(), 3u) << r.out;
    const std::string denied = " (a real run could not write it: Permission denied)";
    EXPECT_EQ(std::vector<std::string>(printed.end() - 3, printed.end()),
              (std::vector<std::string>{
                  "  changed   " + Out() + "a.txt" + (root ? "" : denied),
                  "  new       " + Out() + "sub/b.txt (a real run could not write it: Not a directory)",
                  root ? "Problems: 1 errors, 0 warnings" : "Problems: 2 errors, 0 warnings"}));
}

// The outputs an earlier run wrote and no source makes any more are listed by a dry run and
// removed by --clean; never a file no run wrote, one changed since, or one outside the
// destination.
TEST_F(UnattendedTest, StaleOutputsAreListedByADryRunAndRemovedByClean)
{
    WriteProject();
    for (const char* name : {"a.txt", "b.txt", "c.txt", "logo.png"})
        WriteText(Src() + name, name);
    ASSERT_EQ(Run({QString::fromStdString(project_), "-comp"}).status, 0);
    WriteText(Out() + "mine.txt", "the user's own file");
    QFile::remove(QString::fromStdString(Src() + "b.txt"));
    QFile::rename(QString::fromStdString(Src() + "logo.png"), QString::fromStdString(Src() + "logo2.png"));
    QFile::remove(QString::fromStdString(Src() + "c.txt"));
    {
        // Edited by hand after the run that wrote it.
        QFile edited(QString::fromStdString(Out() + "c.txt"));
        ASSERT_TRUE(edited.open(QIODevice::Append));
        edited.write(" edited");
        ASSERT_TRUE(edited.flush());
        ASSERT_TRUE(edited.setFileTime(QDateTime::currentDateTimeUtc().addSecs(60),
                                       QFileDevice::FileModificationTime));
    }
    const auto outFiles = [this] {
        return QDir(QString::fromStdString(Out())).entryList(QDir::Files, QDir::Name);
    };

    const TResult dry = Run({QString::fromStdString(project_), "-comp", "--dry-run", "--quiet"});
    ASSERT_EQ(dry.status, 0) << dry.err;
    std::vector<std::string> printed = Lines(dry.out);
    ASSERT_GE(printed.size(), 4u) << dry.out;
    EXPECT_EQ(std::vector<std::string>(printed.end() - 4, printed.end() - 1),
              (std::vector<std::string>{"Outputs of earlier runs that no source makes any more: 2",
                                        "  stale     " + Out() + "b.txt",
                                        "  stale     " + Out() + "logo.png"}));
    EXPECT_EQ(outFiles(), (QStringList{"a.txt", "b.txt", "c.txt", "logo.png", "mine.txt"}));

    const TResult clean = Run({QString::fromStdString(project_), "-comp", "--clean", "--quiet"});
    ASSERT_EQ(clean.status, 0) << clean.err;
    EXPECT_EQ(outFiles(), (QStringList{"a.txt", "c.txt", "logo2.png", "mine.txt"}));
    EXPECT_NE(clean.out.find(" : Removed stale output [" + Out() + "b.txt]\n"), std::string::npos)
        << clean.out;
    TBigIniFile saved(project_);
    TStringList log;
    saved.ReadNumberedList("Log", log, "");
    EXPECT_NE(std::find_if(log.begin(), log.end(),
                           [&](const std::string& line) {
                               return Message(line) == "Removed stale output [" + Out() + "logo.png]";
                           }),
              log.end());

    // Nothing more is stale; and with another destination, the old one's files are left alone.
    ASSERT_EQ(Run({QString::fromStdString(project_), "-comp", "--clean"}).status, 0);
    EXPECT_EQ(outFiles(), (QStringList{"a.txt", "c.txt", "logo2.png", "mine.txt"}));
    {
        TBigIniFile ini(project_);
        ini.WriteString("Properties", "DestDir", "out2/");
        ini.UpdateFile();
    }
    QFile::remove(QString::fromStdString(Src() + "a.txt"));
    ASSERT_EQ(Run({QString::fromStdString(project_), "-comp", "--clean"}).status, 0);
    EXPECT_EQ(outFiles(), (QStringList{"a.txt", "c.txt", "logo2.png", "mine.txt"}));
}

} // namespace
} // namespace mivo
