// The processing run on small source trees in a temporary folder, with a scripted host.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QTimeZone>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <climits>
#include <fcntl.h>
#include <unistd.h>
#include <csignal>
#include <regex>
#include <sys/resource.h>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/date_format.h"
#include "engine/fake_run_host.h"
#include "engine/processing_run.h"
#include "project/ini_store.h"
#include "project/log_kind.h"
#include "project/project_state.h"
#include "test_files.h"

namespace mivo {
namespace {

using test::ReadText;
using test::WriteText;
using test::Exists;

using namespace std::string_literals;

// The hour, minute and second have one digit each, so missing zeros would show, and the day is
// above 12, so a swapped day and month would show.
const QDateTime kNow(QDate(2026, 12, 15), QTime(9, 7, 3));

QDateTime ModifiedAt(const std::string& path)
{
    return QFileInfo(QString::fromStdString(path)).lastModified().toUTC();
}

// Changing a file's time through QFile needs an open file; Append opens it for writing without
// emptying it. A failed assertion ends this helper but not the test that called it.
void SetModifiedAt(const std::string& path, const QDateTime& when)
{
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::Append)) << path;
    ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime)) << path;
}

// Every file and folder below `folder`, relative, with the bytes of each file.
std::vector<std::string> TreeOf(const std::string& folder)
{
    // An entry reads "/a.txt=bytes" for a file and "/sub" for a folder when the folder is passed
    // without a trailing "/". Comparing two such lists shows added, removed and altered entries
    // alike.
    std::vector<std::string> entries;
    QDirIterator it(QString::fromStdString(folder), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        std::string entry = path.mid(static_cast<qsizetype>(folder.size())).toStdString();
        if (it.fileInfo().isFile())
            entry += "=" + ReadText(path.toStdString());
        entries.push_back(entry);
    }
    // QDirIterator promises no order, so the list is sorted to make two snapshots comparable.
    std::sort(entries.begin(), entries.end());
    return entries;
}

// A boiler-plate file with one plate "main", written through the store as the editor does.
void WriteBoiler(const std::string& path, const TStringList& plate)
{
    TBigIniFile store(path);
    // The plate's lines stand in a section named "Plate_" plus the name listed under "Boilers", so
    // the two calls must use the same name. It also appears in the log as "[main]".
    store.WriteNumberedList("Boilers", {"main"});
    store.WriteNumberedList("Plate_main", plate);
}

// Sets up one project with src/ and dst/ in a temporary folder and a scripted host. State and host
// live through the whole test, so log lines, questions and running states add up over several
// runs; tests that run in a loop clear what they check or use fresh objects.
class ProcessingRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp_.isValid());
        // With the clock standing still, each log line carries the same date and time, which
        // Messages() relies on to strip it.
        SetClockForTesting([] { return kNow; });
        root_ = tmp_.path().toStdString() + "/";
        src_ = root_ + "src/";
        dst_ = root_ + "dst/";
        QDir().mkpath(QString::fromStdString(src_));
        QDir().mkpath(QString::fromStdString(dst_));
        Project& p = state_.project;
        p.FileName = root_ + "test.mgproj";
        p.Title = "My Site";
        p.SourceDir = src_;
        p.DestDir = dst_;
        // The two masks do not overlap: text goes through the expansion and pictures through the
        // copy stage. A test that widens the first to "*.*" also empties the copy mask, so that
        // one file does not take both ways.
        p.Mask = "*.txt";
        p.CopyMask = "*.png";
        p.TempFileOutExt = ".html";
        p.Recurse = p.MaintainDirs = p.Overwrite = true;
        // The project also exists on disk. Tests that need notes or custom tags write them into
        // this file, not into the Project object, and the run finds them there.
        WriteText(p.FileName, "[Properties]\r\nTitle=My Site\r\n\r\n");
    }

    void TearDown() override
    {
        // The test clock is shared by the whole process. An empty function takes it away, so that
        // no later test runs on this time or calls a function that refers to a finished test's
        // variables.
        SetClockForTesting({});
    }

    // The messages of the running log, without their date and time.
    std::vector<std::string> Messages() const
    {
        const std::string prefix = DateTimeText(kNow) + " : ";
        std::vector<std::string> out;
        for (const std::string& line : state_.lbLog.Lines())
            out.push_back(line.rfind(prefix, 0) == 0 ? line.substr(prefix.size()) : "<" + line + ">");
        return out;
    }

    // Compares whole messages, found anywhere in the log. It says nothing about order or number,
    // so tests that care about those work on Messages() directly.
    bool Logged(const std::string& message) const
    {
        const auto m = Messages();
        return std::find(m.begin(), m.end(), message) != m.end();
    }

    TRunOutcome Run() { return actExeGoExecute(state_, host_); }

    QTemporaryDir tmp_;
    std::string root_, src_, dst_;
    TProjectState state_;
    test::TFakeRunHost host_;
};

TEST_F(ProcessingRunTest, LogsEveryStepWordForWordAndWritesOutputs)
{
    WriteText(src_ + "a.txt", "Hello #TITLE#\n");
    // Mixed line ends and bytes that are not UTF-8 pass through.
    WriteText(src_ + "sub/b.txt", "plain\r\nline\xff\xfe\rlast\n\nend"s);
    WriteText(src_ + "t.mgTemplate", "<h1>#title#</h1>");
    WriteText(src_ + "pic.png", "\x89PNG\r\n\x1a\n"s);
    // Fits neither the processing mask nor the copy mask, so it must be missing from the
    // destination and from the counts.
    WriteText(src_ + "notes.md", "not selected");

    EXPECT_EQ(Run(), TRunOutcome::Finished);

    const std::string date = DateTimeText(kNow);
    ASSERT_FALSE(state_.lbLog.Empty());
    EXPECT_EQ(state_.lbLog[0], date + " : Starting Processing: " + date);
    // The whole log in order. The files come sorted by path and take three passes each, even
    // b.txt, which has no tags; the copy stage starts after the last of them.
    const std::vector<std::string> expected = {
        "Starting Processing: " + date,
        "Making File List...",
        "Found [3] files.",
        "Processing ... " + src_ + "a.txt [1 of 3] files.",
        "Pass [1] For File [" + src_ + "a.txt]",
        "Pass [2] For File [" + src_ + "a.txt]",
        "Pass [3] For File [" + src_ + "a.txt]",
        "Sucessfully processed [" + dst_ + "a.txt]",
        "Processing ... " + src_ + "sub/b.txt [2 of 3] files.",
        "Pass [1] For File [" + src_ + "sub/b.txt]",
        "Pass [2] For File [" + src_ + "sub/b.txt]",
        "Pass [3] For File [" + src_ + "sub/b.txt]",
        "Sucessfully processed [" + dst_ + "sub/b.txt]",
        "Processing ... " + src_ + "t.mgTemplate [3 of 3] files.",
        "Pass [1] For File [" + src_ + "t.mgTemplate]",
        "Pass [2] For File [" + src_ + "t.mgTemplate]",
        "Pass [3] For File [" + src_ + "t.mgTemplate]",
        "Sucessfully processed [" + dst_ + "t.html]",
        "Making Copy Only File List...",
        "Found [1] files.",
        "Copied File [" + src_ + "pic.png] to [" + dst_ + "pic.png]",
        "<elapsed>",
        "Finished Processing: " + date,
    };
    std::vector<std::string> got = Messages();
    // The size is asserted first because entry 21, the line with the elapsed time, is read by
    // index below.
    ASSERT_EQ(got.size(), expected.size());
    // The elapsed time is matched by shape, since its digits are not fixed. The inner replacement
    // puts a backslash before characters special to a regular expression, so that a "." in the
    // temporary path matches just itself. The 4 files are three processed and one copied.
    const std::regex finished(R"(Execution finished in \d\d:\d\d:\d\d\.\d{2,3}\.  \[4\] files processed to \[)" +
                              std::regex_replace(dst_, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") +
                              R"(\], \[0\] unchanged)");
    EXPECT_TRUE(std::regex_match(got[21], finished)) << got[21];
    got[21] = "<elapsed>";
    EXPECT_EQ(got, expected);
    // After a single run on an empty log, the list of the last run and the running log hold the
    // same lines.
    EXPECT_EQ(state_.lbLast.Lines(), state_.lbLog.Lines());

    EXPECT_EQ(ReadText(dst_ + "a.txt"), "Hello My Site\n");
    EXPECT_EQ(ReadText(dst_ + "sub/b.txt"), "plain\r\nline\xff\xfe\rlast\n\nend"s);
    EXPECT_EQ(ReadText(dst_ + "t.html"), "<h1>My Site</h1>");
    EXPECT_EQ(ReadText(dst_ + "pic.png"), "\x89PNG\r\n\x1a\n"s);
    EXPECT_FALSE(Exists(dst_ + "notes.md"));

    // Running state entered and left once; the window's question was asked; dirty after.
    EXPECT_EQ(host_.runningStates, (std::vector<bool>{true, false}));
    EXPECT_EQ(host_.questions, (std::vector<std::string>{"Would you like to view output directory?"}));
    EXPECT_TRUE(host_.opened.empty());
    EXPECT_FALSE(host_.closed);
    EXPECT_TRUE(state_.project.Dirty);
    EXPECT_EQ(host_.statusTexts.front(), "Started Processing: " + date);
    EXPECT_EQ(host_.statusTexts.back(), "Finished Processing: " + date);
    // The host keeps the last value set for each bar, so these two lines check the state the run
    // leaves behind, not the steps on the way.
    EXPECT_EQ(host_.maximum[TProgressBar::Main], 2);
    EXPECT_EQ(host_.position[TProgressBar::Main], 0);
}

// MIVO_TEST_DATA must be defined by the build as a string naming the test data folder.
std::string FixtureBytes(const std::string& name)
{
    return ReadText(std::string(MIVO_TEST_DATA) + "/engine/fixtures/" + name);
}

// Each line keeps its own line end; line breaks inside an expanded value (the notes, an include)
// take the file's first line end; a file without tags, text or binary, comes out byte for byte.
TEST_F(ProcessingRunTest, OutputsKeepTheSourceLineEndsAndUntaggedFilesPassThroughWhole)
{
    WriteText(state_.project.FileName, "[Properties]\r\nTitle=My Site\r\n\r\n"
                                        "[Notes]\r\nCount=2\r\n1=note one\r\n2=note two\r\n\r\n");
    // Both the notes and this include file use "\r\n", so a "\n" in an expected output can only
    // come from the line ends of the page being made.
    WriteText(root_ + "two.mginc", "inc one\r\ninc two\r\n");
    const std::string png = FixtureBytes("pixel.png");
    const std::string gzip = FixtureBytes("notes.txt.gz");
    // The leading bytes of both formats are checked first, because an empty or wrong fixture could
    // pass the later comparison of output with input.
    ASSERT_EQ(png.substr(0, 4), "\x89PNG");
    ASSERT_EQ(gzip.substr(0, 2), "\x1f\x8b");
    // In include-lf.txt the first line ends in "\n" and the second in "\r\n": the break inside the
    // included text becomes "\n", while the second line keeps its own "\r\n". A page without any
    // line end, as in include-one-line.txt, gets "\n" inside the value.
    const struct {
        // The literal of bytes.txt is split after "\xbf" because a hex escape takes in all hex
        // digits that follow, and the "b" of "bom" is one. The "s" suffix keeps the text whole
        // past its null byte.
        std::string name, input, output;
    } cases[] = {
        {"empty.txt", "", ""},
        {"lf.txt", "#TITLE#\nplain\n", "My Site\nplain\n"},
        {"crlf.txt", "#TITLE#\r\nplain\r\n", "My Site\r\nplain\r\n"},
        {"cr.txt", "#TITLE#\rplain\r", "My Site\rplain\r"},
        {"mixed.txt", "a\r\r\nb\n\rc #TITLE#\r\n", "a\r\r\nb\n\rc My Site\r\n"},
        {"no-end.txt", "one\n#TITLE#", "one\nMy Site"},
        {"only-mark.txt", "#", "#"},
        {"mark-first-and-last.txt", "#TITLE#\r\n\r\nx #TITLE#", "My Site\r\n\r\nx My Site"},
        {"unknown.txt", "one # mark and #unknown# tag\n", "one # mark and #unknown# tag\n"},
        {"bytes.txt", "\xef\xbb\xbf" "bom\0nul\x80\n"s, "\xef\xbb\xbf" "bom\0nul\x80\n"s},
        {"notes-lf.txt", "[#NOTES#]\n", "[note one\nnote two]\n"},
        {"notes-crlf.txt", "[#NOTES#]\r\nend", "[note one\r\nnote two]\r\nend"},
        {"include-lf.txt", "x\n<#INCLUDE=two.mginc#>\r\n", "x\n<inc one\ninc two>\r\n"},
        {"include-one-line.txt", "<#INCLUDE=two.mginc#>", "<inc one\ninc two>"},
        {"pixel.png", png, png},
        {"notes.txt.gz", gzip, gzip},
    };
    // Sends the picture and the gzip file through the tag expansion, which is what has to leave
    // them untouched; with the copy mask filled they might arrive by the other way.
    state_.project.Mask = "*.*";
    state_.project.CopyMask = "";
    for (const auto& c : cases)
        WriteText(src_ + c.name, c.input);
    EXPECT_EQ(Run(), TRunOutcome::Finished);
    for (const auto& c : cases)
        EXPECT_EQ(ReadText(dst_ + c.name), c.output) << c.name;
}

// A second run over unchanged sources writes nothing: outputs, plate outputs and copies keep
// their time; only the output whose source changed is written. The log lines stay as they are.
TEST_F(ProcessingRunTest, UnchangedOutputsAreNotWrittenAgainAndKeepTheirTime)
{
    WriteText(src_ + "a.txt", "#TITLE#\n");
    WriteText(src_ + "b.txt", "plain");
    WriteText(src_ + "pic.png", "p");
    WriteText(root_ + "page.mgTemplate", "Page of #TITLE#\r\n");
    // The template lies in the project folder outside src/, so it is reached through the plate
    // alone. The plate's output page.txt lands in the destination and is counted: a.txt, b.txt,
    // page.txt and pic.png make the 4.
    WriteBoiler(src_ + "site.mgBoiler", {"OUTFILE=page.txt", "TEMPLATE=page.mgTemplate"});
    EXPECT_EQ(Run(), TRunOutcome::Finished);
    const std::string closing = "[4] files processed to [" + dst_ + "], [";
    ASSERT_GE(Messages().size(), 2u);
    // The line with the counts is the last but one, as "Finished Processing" follows it.
    EXPECT_NE(Messages()[Messages().size() - 2].find(closing + "0] unchanged"), std::string::npos)
        << Messages()[Messages().size() - 2];

    // A time years back and in whole seconds: any write would move it visibly, and a coarse file
    // system can still store it exactly.
    const QDateTime old(QDate(2020, 1, 2), QTime(3, 4, 5), QTimeZone::utc());
    for (const char* name : {"a.txt", "b.txt", "pic.png", "page.txt"})
        SetModifiedAt(dst_ + name, old);
    WriteText(src_ + "b.txt", "plain, changed");
    // Cleared so that the messages looked up below can only stem from the second run.
    state_.lbLog.Clear();
    EXPECT_EQ(Run(), TRunOutcome::Finished);

    // The copy of pic.png now has another time than its source and still counts as unchanged, so
    // equal content is enough to leave it alone.
    for (const char* name : {"a.txt", "pic.png", "page.txt"})
        EXPECT_EQ(ModifiedAt(dst_ + name), old) << name;
    EXPECT_NE(ModifiedAt(dst_ + "b.txt"), old);
    EXPECT_EQ(ReadText(dst_ + "b.txt"), "plain, changed");
    EXPECT_EQ(ReadText(dst_ + "page.txt"), "Page of My Site\r\n");
    // The form with " - " belongs to an output that was already there; it is logged even though
    // the file was not written again. A new output is logged without the dash.
    EXPECT_TRUE(Logged("Sucessfully processed - [" + dst_ + "a.txt]"));
    EXPECT_TRUE(Logged("Processed Boiler Plate...[main] - [" + dst_ + "page.txt]"));
    EXPECT_TRUE(Logged("Copied File [" + src_ + "pic.png] to [" + dst_ + "pic.png]"));
    // The three unchanged ones are a.txt, page.txt and pic.png; b.txt was written.
    EXPECT_NE(Messages()[Messages().size() - 2].find(closing + "3] unchanged"), std::string::npos)
        << Messages()[Messages().size() - 2];
}

// A dry run expands and logs like a run but leaves the destination and the project file as they
// were, runs and opens nothing, and lists what it would write. The SETTAG of a plate still
// reaches the expansions after it: the plate's output is seen to be unchanged.
TEST_F(ProcessingRunTest, DryRunWritesNothingAndListsWhatItWouldWrite)
{
    WriteText(src_ + "new.txt", "#TITLE#\n");
    WriteText(src_ + "same.txt", "#TITLE#\n");
    WriteText(src_ + "diff.txt", "x");
    WriteText(src_ + "sub/deep.txt", "d #SHELL=page.mgTemplate#");
    WriteText(src_ + "pic.png", "p");
    WriteText(root_ + "page.mgTemplate", "#Color#\n");
    // The plate has one line for each kind of side effect: a tag to store, a program to run and a
    // shell verb. The template then uses the tag, so the plate's result depends on SETTAG having
    // worked in memory.
    WriteBoiler(src_ + "site.mgBoiler", {"SETTAG=Color|blue", "RUN=/bin/echo|hello there",
                                         "SHELL=open|page.mgTemplate", "OUTFILE=page.txt",
                                         "TEMPLATE=page.mgTemplate"});
    WriteText(dst_ + "same.txt", "My Site\n");
    WriteText(dst_ + "diff.txt", "y");
    // Equal to what the template gives once Color is blue. If the tag were lost, page.txt would be
    // listed as changed.
    WriteText(dst_ + "page.txt", "blue\n");
    const std::string projectBytes = ReadText(state_.project.FileName);
    // Taken from the root, so the snapshot covers the sources, the destination and the project
    // file together.
    const std::vector<std::string> before = TreeOf(root_);

    std::vector<TPlannedOutput> planned;
    EXPECT_EQ(PreviewRun(state_, host_, planned), TRunOutcome::Finished);

    EXPECT_EQ(TreeOf(root_), before);
    EXPECT_EQ(ReadText(state_.project.FileName), projectBytes);
    // The name in the state must be the real project file again afterwards, since later runs and
    // saves go by it.
    EXPECT_EQ(state_.project.FileName, root_ + "test.mgproj");
    std::vector<std::string> got;
    for (const TPlannedOutput& p : planned)
        got.push_back(std::string(OutputChangeText(p.change)) + " " + p.path);
    // The list follows the order of the run: plate outputs first, then processed files by path,
    // then copies. The comparison is with the destination as it is on disk, giving new, changed or
    // unchanged.
    EXPECT_EQ(got, (std::vector<std::string>{
                       "unchanged " + dst_ + "page.txt",
                       "changed " + dst_ + "diff.txt",
                       "new " + dst_ + "new.txt",
                       "unchanged " + dst_ + "same.txt",
                       "new " + dst_ + "sub/deep.txt",
                       "new " + dst_ + "pic.png",
                   }));
    EXPECT_EQ(PlannedOutputLines(planned)[0], "Files the run would write: 6");
    EXPECT_EQ(PlannedOutputLines(planned)[1], "  unchanged " + dst_ + "page.txt");
    // The word for the change is padded to nine characters, the length of "unchanged", so that the
    // paths line up.
    EXPECT_EQ(PlannedOutputLines(planned)[3], "  new       " + dst_ + "new.txt");

    EXPECT_TRUE(Logged("would run /bin/echo hello there"));
    EXPECT_TRUE(Logged("would run shell verb \"open\" on [" + root_ + "page.mgTemplate]"));
    EXPECT_TRUE(Logged("would open [" + root_ + "page.mgTemplate]"));
    EXPECT_TRUE(Logged("Sucessfully processed [" + dst_ + "new.txt]"));
    EXPECT_TRUE(Logged("Copied File [" + src_ + "pic.png] to [" + dst_ + "pic.png]"));
    // The shell verb and the #SHELL# in sub/deep.txt show up as "would" lines in the log, and the
    // host must not have been called for either.
    EXPECT_TRUE(host_.verbs.empty());
    EXPECT_TRUE(host_.opened.empty());
    EXPECT_TRUE(host_.questions.empty());  // nothing was written to look at
    ASSERT_GE(Messages().size(), 2u);
    // The two unchanged outputs are page.txt and same.txt.
    EXPECT_NE(Messages()[Messages().size() - 2].find("], [2] unchanged"), std::string::npos);
}

TEST(RoutineLogMessages, OnlyProgressIsRoutine)
{
    // The first word does not decide: "Skipped" is routine for a banned kind of file but not for
    // an output outside the destination. Failures, the closing lines and an empty message are not
    // routine.
    const struct {
        std::string message;
        bool routine;
    } cases[] = {
        {"Processing ... /s/a.txt [1 of 2] files.", true},
        {"Pass [2] For File [/s/a.txt]", true},
        {"Sucessfully processed - [/d/a.txt]", true},
        {"Copied File [/s/p.png] to [/d/p.png]", true},
        {"Skipped [/s/a.mginc] - File is of type that is banned from norrmal processing!", true},
        {"would run /bin/echo hi", true},
        {"Failed to Copy File [/s/p.png] to [/d/p.png]", false},
        {"Skipped [/d/sub/a.txt] - lies outside the destination directory [/d/]", false},
        {"Template File [/p/] - Missing!", false},
        {"Error: File Not Found (tool)", false},
        {"Execution finished in 00:00:00.05.  [1] files processed to [/d/], [0] unchanged", false},
        {"Execution Interupted!", false},
        {"Execution ended with an error - Could not read [/s/a.txt]: No such file", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsRoutineLogMessage(c.message), c.routine) << c.message;
}

TEST_F(ProcessingRunTest, EndOfRunAsksOrClosesDependingOnUnattended)
{
    // The first run is answered with Yes, so the destination folder is handed to the host to open.
    host_.askAnswers = {TAskResult::Yes};
    Run();
    EXPECT_EQ(host_.opened, (std::vector<std::string>{dst_}));

    // A second host keeps the records of the unattended run apart from those of the first. In that
    // mode no question may be asked, since nobody is there to answer, and the window is closed
    // instead.
    test::TFakeRunHost quiet;
    state_.Unattended = true;
    actExeGoExecute(state_, quiet);
    EXPECT_TRUE(quiet.questions.empty());
    EXPECT_TRUE(quiet.closed);
}

TEST_F(ProcessingRunTest, OverwriteAndMaintainDirsDecideWhereOutputsGoAndWhichWins)
{
    // One combination of the two options with the files expected afterwards, the paths that must
    // not exist and some of the log lines. It does not list the whole log.
    struct Case {
        bool maintainDirs, overwrite;
        std::vector<std::pair<std::string, std::string>> files;  // under dst, content
        std::vector<std::string> absent;
        std::vector<std::string> logged;  // with {D} for the destination root
    };
    // Without MaintainDirs both same.txt files go to one place. x/ is processed before y/, so with
    // Overwrite the text from y is left at the end, and without it the text from x stays. The old
    // top.txt shows the same choice against a file from before the run.
    const Case cases[] = {
        {true, true,
         {{"x/same.txt", "from x"}, {"y/same.txt", "from y"}, {"top.txt", "top"}},
         {"same.txt"},
         {"Sucessfully processed - [{D}top.txt]", "Sucessfully processed [{D}x/same.txt]"}},
        {true, false,
         {{"x/same.txt", "from x"}, {"y/same.txt", "from y"}, {"top.txt", "old"}},
         {"same.txt"},
         {"Skipped due to options - [{D}top.txt]"}},
        {false, true,
         {{"same.txt", "from y"}, {"top.txt", "top"}},
         {"x", "y"},
         {"Sucessfully processed [{D}same.txt]", "Sucessfully processed - [{D}same.txt]"}},
        {false, false,
         {{"same.txt", "from x"}, {"top.txt", "old"}},
         {"x", "y"},
         {"Skipped due to options - [{D}same.txt]", "Skipped due to options - [{D}top.txt]"}},
    };
    WriteText(src_ + "top.txt", "top");
    WriteText(src_ + "x/same.txt", "from x");
    WriteText(src_ + "y/same.txt", "from y");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "MaintainDirs " << c.maintainDirs << " Overwrite " << c.overwrite);
        // Each row starts from a destination holding nothing but the old top.txt, or the outputs
        // of the row before would count as files already there.
        QDir(QString::fromStdString(dst_)).removeRecursively();
        WriteText(dst_ + "top.txt", "old");
        state_.project.MaintainDirs = c.maintainDirs;
        state_.project.Overwrite = c.overwrite;
        state_.lbLog.Clear();
        EXPECT_EQ(Run(), TRunOutcome::Finished);
        for (const auto& [name, content] : c.files)
            EXPECT_EQ(ReadText(dst_ + name), content) << name;
        for (const std::string& name : c.absent)
            EXPECT_FALSE(Exists(dst_ + name)) << name;
        // Taken by value because the placeholder is replaced in it. Each entry must contain "{D}":
        // replace throws if find has found nothing.
        for (std::string line : c.logged) {
            line.replace(line.find("{D}"), 3, dst_);
            EXPECT_TRUE(Logged(line)) << line;
        }
    }
}

// A folder the run has just made holds only what the run wrote into it; a second output of
// the same name there (a template after the file it also makes) meets the first as any output
// meets a file already at its place, and nothing else is left in the folder.
TEST_F(ProcessingRunTest, SecondOutputOfOneNameInAFolderTheRunMadeMeetsTheFirst)
{
    const struct {
        bool overwrite;
        std::string content;
        std::string secondLine;  // with {D} for the destination root
    } cases[] = {
        {true, "from the template", "Sucessfully processed - [{D}x/page.html]"},
        {false, "from the plain file", "Skipped due to options - [{D}x/page.html]"},
    };
    state_.project.Mask = "*.*";
    state_.project.CopyMask = "";
    // Both sources lead to x/page.html. The plain file sorts before the template, so it is written
    // first and the template's output is the one that meets an existing file.
    WriteText(src_ + "x/page.mgtemplate", "from the template");
    WriteText(src_ + "x/page.html", "from the plain file");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.overwrite ? "Overwrite" : "no Overwrite");
        QDir(QString::fromStdString(dst_)).removeRecursively();
        state_.project.Overwrite = c.overwrite;
        state_.lbLog.Clear();
        EXPECT_EQ(Run(), TRunOutcome::Finished);
        EXPECT_EQ(ReadText(dst_ + "x/page.html"), c.content);
        // Hidden entries are listed too, so that a temporary file left behind would be noticed.
        EXPECT_EQ(QDir(QString::fromStdString(dst_ + "x")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{"page.html"});
        std::string second = c.secondLine;
        second.replace(second.find("{D}"), 3, dst_);
        const std::vector<std::string> m = Messages();
        const auto first = std::find(m.begin(), m.end(), "Sucessfully processed [" + dst_ + "x/page.html]");
        EXPECT_NE(first, m.end());
        // The search starts at the first message, so the second one must come after it; if the
        // first is missing, this check fails as well.
        EXPECT_NE(std::find(first, m.end(), second), m.end()) << second;
    }
}

TEST_F(ProcessingRunTest, MaintainDirsReplacesOnlyTheLeadingSourceRoot)
{
    // A subfolder whose path repeats the whole source root: only the leading root is replaced.
    const std::string nested = src_ + "x" + src_;
    // With src_ as /t/src/ the file is /t/src/x/t/src/f.txt. Replacing each occurrence of the root
    // would also change the inner one and write to the wrong folder.
    WriteText(nested + "f.txt", "f");
    Run();
    EXPECT_EQ(ReadText(dst_ + "x" + src_ + "f.txt"), "f");
    EXPECT_TRUE(Logged("Sucessfully processed [" + dst_ + "x" + src_ + "f.txt]"));
}

TEST_F(ProcessingRunTest, NothingIsWrittenThroughADestinationFolderThatLinksElsewhere)
{
    WriteText(src_ + "sub/a.txt", "a");
    WriteText(src_ + "sub/p.png", "p");
    WriteText(src_ + "b.txt", "b");
    QDir().mkpath(QString::fromStdString(root_ + "elsewhere"));
    // Makes dst/sub a link to a folder beside the destination. By its text, dst/sub/a.txt lies
    // inside, so the check has to look at where the folder really is.
    ASSERT_TRUE(QFile::link(QString::fromStdString(root_ + "elsewhere"),
                            QString::fromStdString(dst_ + "sub")));
    EXPECT_EQ(Run(), TRunOutcome::Finished);
    // The two stages word the refusal differently: a processed file is skipped, a copy is reported
    // as failed. Neither ends the run, as b.txt shows.
    EXPECT_TRUE(Logged("Skipped [" + dst_ + "sub/a.txt] - lies outside the destination directory [" +
                       dst_ + "]"));
    EXPECT_TRUE(Logged("Failed to Copy File [" + src_ + "sub/p.png] to [" + dst_ + "sub/p.png]"));
    EXPECT_TRUE(QDir(QString::fromStdString(root_ + "elsewhere")).isEmpty());
    EXPECT_EQ(ReadText(dst_ + "b.txt"), "b");
}

// A link deeper down, below folders the run has already made or written into, is caught just
// the same, and so is one that leads back into the destination through a folder outside.
TEST_F(ProcessingRunTest, ALinkBelowFoldersTheRunKnowsStillKeepsOutputsIn)
{
    // Sorts before the files under in/ and out/, so the run has already written into a/b when it
    // meets the links. A folder once found to be inside must not vouch for the folders below it.
    WriteText(src_ + "a/b/first.txt", "1");
    WriteText(src_ + "a/b/out/x.txt", "x");
    WriteText(src_ + "a/b/in/y.txt", "y");
    WriteText(src_ + "a/b/in/deeper/z.txt", "z");
    QDir().mkpath(QString::fromStdString(root_ + "elsewhere"));
    QDir().mkpath(QString::fromStdString(dst_ + "a/b"));
    QDir().mkpath(QString::fromStdString(dst_ + "real"));
    ASSERT_TRUE(QFile::link(QString::fromStdString(root_ + "elsewhere"),
                            QString::fromStdString(dst_ + "a/b/out")));
    // Leads to another folder of the destination, which is allowed. The file in in/deeper/ also
    // needs a new folder made on the far side of the link.
    ASSERT_TRUE(QFile::link(QString::fromStdString(dst_ + "real"),
                            QString::fromStdString(dst_ + "a/b/in")));
    EXPECT_EQ(Run(), TRunOutcome::Finished);
    EXPECT_EQ(ReadText(dst_ + "a/b/first.txt"), "1");
    EXPECT_TRUE(Logged("Skipped [" + dst_ + "a/b/out/x.txt] - lies outside the destination directory [" +
                       dst_ + "]"));
    EXPECT_TRUE(QDir(QString::fromStdString(root_ + "elsewhere")).isEmpty());
    // A link that stays inside the destination is a folder of it like any other.
    EXPECT_EQ(ReadText(dst_ + "real/y.txt"), "y");
    EXPECT_EQ(ReadText(dst_ + "real/deeper/z.txt"), "z");
}

TEST_F(ProcessingRunTest, RelativeFoldersAndIncludesMeanTheProjectFolder)
{
    // Typed into the folder boxes as relative paths; the process is somewhere else.
    state_.project.SourceDir = "src";
    state_.project.DestDir = "dst";
    WriteText(src_ + "a.txt", "[#INCLUDE=parts/part.mginc#]");
    // Lies in the project folder, not beside a.txt in src/, so the include in a.txt is resolved
    // against the project folder.
    WriteText(root_ + "parts/part.mginc", "part");
    EXPECT_EQ(Run(), TRunOutcome::Finished);
    EXPECT_EQ(ReadText(dst_ + "a.txt"), "[part]");
    EXPECT_TRUE(Logged("Sucessfully processed [" + dst_ + "a.txt]"));
}

TEST_F(ProcessingRunTest, TemplatesTakeTheOutputExtensionExactlyAsTyped)
{
    // The template extension is removed together with its dot, and the typed text is added as it
    // stands: "html" gives "ahtml", and nothing gives "c.d", where just the last extension has
    // gone.
    const struct {
        std::string source, outExt, output;
    } cases[] = {
        {"a.mgTemplate", ".html", "a.html"},
        {"a.mgTemplate", "html", "ahtml"},
        {"B.MGTEMPLATE", ".php", "B.php"},
        {"c.d.mgtemplate", "", "c.d"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source + " with " + c.outExt);
        // The source folder is emptied too, or the template of the row before would be processed
        // again and spoil the count of one output.
        QDir(QString::fromStdString(src_)).removeRecursively();
        QDir(QString::fromStdString(dst_)).removeRecursively();
        WriteText(src_ + c.source, "x");
        QDir().mkpath(QString::fromStdString(dst_));
        state_.project.TempFileOutExt = c.outExt;
        Run();
        EXPECT_EQ(ReadText(dst_ + c.output), "x");
        EXPECT_EQ(QDir(QString::fromStdString(dst_)).entryList(QDir::Files).size(), 1);
    }
}

TEST_F(ProcessingRunTest, CopyOnlyFilesKeepTheirTimeAndAlwaysReplace)
{
    state_.project.Overwrite = false;  // not consulted for copies
    state_.project.CopyMask = "*.png;*.jpg";
    WriteText(src_ + "pic.png", "new picture");
    WriteText(src_ + "img/photo.jpg", "photo");
    WriteText(dst_ + "pic.png", "old picture");
    // Includes milliseconds, so a copy that kept the time in whole seconds only would fail. It is
    // set before the run on the sources and compared with the copies after it.
    const QDateTime stamp(QDate(2001, 2, 3), QTime(4, 5, 6, 789));
    for (const char* name : {"pic.png", "img/photo.jpg"}) {
        QFile f(QString::fromStdString(src_ + name));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(stamp, QFileDevice::FileModificationTime));
    }

    EXPECT_EQ(Run(), TRunOutcome::Finished);

    EXPECT_EQ(ReadText(dst_ + "pic.png"), "new picture");
    EXPECT_EQ(ReadText(dst_ + "img/photo.jpg"), "photo");
    for (const char* name : {"pic.png", "img/photo.jpg"})
        EXPECT_EQ(QFileInfo(QString::fromStdString(dst_ + name)).lastModified(), stamp) << name;
    EXPECT_TRUE(Logged("Copied File [" + src_ + "pic.png] to [" + dst_ + "pic.png]"));
    // These are the two pictures; no text file exists here, so the processing list cannot give
    // this number.
    EXPECT_TRUE(Logged("Found [2] files."));
    // No temporary file is left beside the copies.
    EXPECT_EQ(QDir(QString::fromStdString(dst_)).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// A folder already stands where pic.png should go, so that copy cannot succeed. Unlike a processed
// output that cannot be written, it does not end the run: z.png still arrives.
TEST_F(ProcessingRunTest, FailedCopyIsLoggedAndTheRunGoesOn)
{
    state_.project.MaintainDirs = false;
    WriteText(src_ + "pic.png", "p");
    WriteText(src_ + "z.png", "z");
    QDir().mkpath(QString::fromStdString(dst_ + "pic.png"));  // a folder where the copy goes
    EXPECT_EQ(Run(), TRunOutcome::Finished);
    EXPECT_TRUE(Logged("Failed to Copy File [" + src_ + "pic.png] to [" + dst_ + "pic.png]"));
    EXPECT_EQ(ReadText(dst_ + "z.png"), "z");
}

TEST_F(ProcessingRunTest, BannedKindsAreSkippedAndSetupFilesOnlyExpandTheirPath)
{
    state_.project.Mask = "*.*";
    state_.project.CopyMask = "";
    // The setup file's name holds a prompt: expanding its path once asks exactly once.
    const std::string setup = src_ + "#PROMPT=hello#.mgcfg";
    // This question must never reach the host. It would be asked if the content of the setup file
    // were expanded and not just its path.
    WriteText(setup, "#PROMPT=never asked#");
    WriteText(src_ + "a.mginc", "inc");
    WriteText(src_ + "b.mgplate", "plate");
    // ".mgi" is a leading part of ".mginc". Extensions are matched as parts of the list, so this
    // file is banned as well.
    WriteText(src_ + "c.mgi", "leading part of a banned extension");
    WriteText(src_ + "README", "no extension: an ordinary file");

    EXPECT_EQ(Run(), TRunOutcome::Finished);

    EXPECT_EQ(host_.prompts, (std::vector<std::string>{"hello"}));
    const auto m = Messages();
    EXPECT_EQ(std::count(m.begin(), m.end(), "Found Setup File - Processing..."), 1);
    EXPECT_EQ(std::count(m.begin(), m.end(), "Deleting Setup File from processing list!"), 1);
    // The setup file is still counted among the five, and it gets a "Skipped" line under its
    // unexpanded path even though the log says it was deleted from the list.
    EXPECT_TRUE(Logged("Found [5] files."));
    for (const std::string& name : {setup, src_ + "a.mginc", src_ + "b.mgplate", src_ + "c.mgi"})
        EXPECT_TRUE(Logged("Skipped [" + name +
                           "] - File is of type that is banned from norrmal processing!"))
            << name;
    EXPECT_EQ(ReadText(dst_ + "README"), "no extension: an ordinary file");
    EXPECT_EQ(QDir(QString::fromStdString(dst_)).entryList(QDir::Files).size(), 1);
}

TEST_F(ProcessingRunTest, RefusesToStartWithoutFileNameOrDirectories)
{
    const struct {
        const char* what;
        // A plain function pointer; the lambdas in the rows capture nothing and so convert to it.
        void (*change)(Project&);
        const char* warning;
    } cases[] = {
        {"no file name", [](Project& p) { p.FileName.clear(); }, "There is no file to operate on!"},
        {"no source", [](Project& p) { p.SourceDir.clear(); },
         "Must have both Source and Destination Directories!"},
        {"no destination", [](Project& p) { p.DestDir.clear(); },
         "Must have both Source and Destination Directories!"},
    };
    WriteText(src_ + "a.txt", "a");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // State and host are new for each row, so the empty log, the single warning and the clean
        // Dirty flag belong to this refusal alone.
        TProjectState state;
        state.project = state_.project;
        c.change(state.project);
        // The list of the last run must survive a refused start, so it may be cleared only after
        // these checks have passed.
        state.lbLast.Append("kept");
        test::TFakeRunHost host;
        EXPECT_EQ(actExeGoExecute(state, host), TRunOutcome::NotStarted);
        ASSERT_EQ(host.warnings.size(), 1u);
        EXPECT_EQ(host.warnings[0].first, "mivoTXTGen");
        EXPECT_EQ(host.warnings[0].second, c.warning);
        EXPECT_TRUE(state.lbLog.Empty());
        EXPECT_EQ(state.lbLast.Count(), 1u);
        EXPECT_TRUE(host.runningStates.empty());
        EXPECT_FALSE(state.project.Dirty);
    }
    EXPECT_FALSE(Exists(dst_ + "a.txt"));
}

TEST_F(ProcessingRunTest, EmptySourceReportsZeroFilesTwice)
{
    state_.Settings.ClearOnProcess = true;
    // Added without a date and time, so it would appear as "<old line>" at the front if the run
    // did not clear the log.
    state_.lbLog.Append("old line");
    EXPECT_EQ(Run(), TRunOutcome::Finished);
    const auto m = Messages();
    EXPECT_EQ(m.front(), "Starting Processing: " + DateTimeText(kNow));  // old line cleared
    // Once for the processing list and once for the copy list. Finding nothing is not an error:
    // the run still finishes.
    EXPECT_EQ(std::count(m.begin(), m.end(), "Found [0] files."), 2);
    EXPECT_NE(m[m.size() - 2].find(".  [0] files processed to [" + dst_ + "]"), std::string::npos);
}

TEST_F(ProcessingRunTest, CountsAreWrittenWithThousandsSeparators)
{
    // Numbering from 1000 to 1999 keeps all names equally long, so sorting by text agrees with the
    // numbers and f1999.txt is the thousandth file.
    for (int i = 0; i < 1000; ++i)
        WriteText(src_ + "f" + std::to_string(1000 + i) + ".txt", "");
    WriteText(src_ + "pic.png", "p");
    EXPECT_EQ(Run(), TRunOutcome::Finished);
    EXPECT_TRUE(Logged("Found [1,000] files."));
    EXPECT_TRUE(Logged("Processing ... " + src_ + "f1999.txt [1,000 of 1,000] files."));
    const auto m = Messages();
    // The picture is added to the thousand processed files for the closing count.
    EXPECT_NE(m[m.size() - 2].find(".  [1,001] files processed to ["), std::string::npos) << m[m.size() - 2];
}

// Custom tags whose values hold further tags: each pass expands one level more.
void WriteChainProject(const std::string& path)
{
    // Each name in [MojoTags] has its own "tag_" section with its value lines. A leads to B, B to
    // C, C to D, and D to plain text; T leads to the built-in title tag.
    WriteText(path,
               "[Properties]\r\nTitle=My Site\r\n\r\n"
               "[MojoTags]\r\nCount=5\r\n1=D\r\n2=C\r\n3=B\r\n4=A\r\n5=T\r\n\r\n"
               "[tag_A]\r\nTagName=A\r\nCount=1\r\n1=#B#\r\n\r\n"
               "[tag_B]\r\nTagName=B\r\nCount=1\r\n1=#C#\r\n\r\n"
               "[tag_C]\r\nTagName=C\r\nCount=1\r\n1=#D#\r\n\r\n"
               "[tag_D]\r\nTagName=D\r\nCount=1\r\n1=bottom\r\n\r\n"
               "[tag_T]\r\nTagName=T\r\nCount=1\r\n1=#TITLE#\r\n\r\n");
}

TEST_F(ProcessingRunTest, ThreePassesExpandThreeLevelsAndNoMore)
{
    WriteChainProject(state_.project.FileName);
    // Pass one gives "#D#|#C#|#B#", pass two "bottom|#D#|#C#" and pass three "bottom|bottom|#D#".
    WriteText(src_ + "chain.txt", "#C#|#B#|#A#");
    Run();
    // C needs two passes, B three; A would need a fourth and keeps its last tag.
    EXPECT_EQ(ReadText(dst_ + "chain.txt"), "bottom|bottom|#D#");
}

// A file is made at one moment: its date and time tags agree on every line and in every pass,
// however the clock moves while it is expanded (a note expands to a time tag in pass two).
TEST_F(ProcessingRunTest, DateAndTimeTagsOfOneFileShowOneMoment)
{
    WriteText(state_.project.FileName,
              "[Properties]\r\nTitle=My Site\r\n\r\n[Notes]\r\nCount=1\r\n1=#time#\r\n\r\n");
    int seconds = 0;
    // Each look at the clock moves it on by one second, so two looks during one file would give
    // two different times. The log lines differ in time as well, so Messages() is of no use here.
    SetClockForTesting([&] { return kNow.addSecs(seconds++); });
    WriteText(src_ + "a.txt", "#time#\n#date# #time#\n#NOTES#\n#hour##minute##second#\n");
    ASSERT_EQ(Run(), TRunOutcome::Finished);
    const std::string out = ReadText(dst_ + "a.txt");
    // The first line sets the time that the rest must repeat; which second it shows depends on how
    // often the clock was read before and is left open.
    const std::string time = out.substr(0, out.find('\n'));
    ASSERT_EQ(time.size(), 8u) << out;
    // Takes the digit pairs at 0, 3 and 6 out of "hh:mm:ss", leaving out the colons, to match
    // #hour##minute##second#.
    const std::string digits = time.substr(0, 2) + time.substr(3, 2) + time.substr(6, 2);
    EXPECT_EQ(out, time + "\n15/12/2026 " + time + "\n" + time + "\n" + digits + "\n");
}

// Half a file over its complete old output would lose the old one: a file whose expansion a
// Stop cut short is not written, and the log says so instead of "Sucessfully processed".
TEST_F(ProcessingRunTest, StopDuringAFileLeavesItsOldOutputAndStillCopies)
{
    const struct {
        const char* what;
        const char* oldOutput;  // null: none
        int pass;               // Stop is clicked as this pass of a.txt begins
    } cases[] = {
        {"second pass, old output", "old", 2},
        {"first pass, no old output", nullptr, 1},
    };
    WriteChainProject(state_.project.FileName);
    WriteText(src_ + "a.txt", "#T#\n#T#\n");
    WriteText(src_ + "b.txt", "b");
    WriteText(src_ + "pic.png", "p");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(QString::fromStdString(dst_)).removeRecursively();
        if (c.oldOutput)
            WriteText(dst_ + "a.txt", c.oldOutput);
        state_.lbLog.Clear();
        // The log line that opens the chosen pass is used as the signal, because it is written in
        // the middle of the work on a.txt.
        const std::string stopAt =
            "Pass [" + std::to_string(c.pass) + "] For File [" + src_ + "a.txt]";
        // Stands in for a click on Stop: the log calls it during the run. It is added after the
        // log was cleared, since back() needs at least one line, and compares the end of the line
        // because a date and time come first.
        const int listener = state_.lbLog.AddListener([&](TLogList::TChange, std::size_t) {
            if (state_.lbLog.Lines().back().ends_with(stopAt))
                actExeStopExecute(state_, host_);
        });
        // The host is shared by both rows, so its record is emptied to see just the one entry and
        // exit of this run.
        host_.runningStates.clear();

        EXPECT_EQ(Run(), TRunOutcome::Interrupted);
        // The listener refers to stopAt, which ends with this round of the loop, so it must not
        // stay registered.
        state_.lbLog.RemoveListener(listener);

        if (c.oldOutput)
            EXPECT_EQ(ReadText(dst_ + "a.txt"), c.oldOutput);
        else
            EXPECT_FALSE(Exists(dst_ + "a.txt"));
        EXPECT_FALSE(Exists(dst_ + "b.txt"));
        EXPECT_EQ(ReadText(dst_ + "pic.png"), "p");
        // A stop takes effect before the next pass begins; no further pass of the same file is
        // started.
        EXPECT_FALSE(Logged("Pass [" + std::to_string(c.pass + 1) + "] For File [" + src_ + "a.txt]"));
        const auto m = Messages();
        for (const std::string& line : m)
            EXPECT_EQ(line.find("Sucessfully processed"), std::string::npos) << line;
        EXPECT_FALSE(Logged("Processing ... " + src_ + "b.txt [2 of 2] files."));
        const auto interrupted = std::find(m.begin(), m.end(), "Interupted - [" + dst_ + "a.txt] not written");
        ASSERT_NE(interrupted, m.end());
        // The copy stage follows directly after the interrupted file. b.txt is not even announced,
        // but pic.png is still copied.
        EXPECT_EQ(*(interrupted + 1), "Making Copy Only File List...");
        EXPECT_EQ(m[m.size() - 2], "Execution Interupted!");
        EXPECT_TRUE(state_.StopRequested);  // stays raised until the next run
        EXPECT_EQ(host_.runningStates, (std::vector<bool>{true, false}));
    }
}

TEST_F(ProcessingRunTest, FileErrorsEndTheRunAndLeaveRunningState)
{
    struct Case {
        const char* what;
        bool maintainDirs;
        bool removeSource;  // the source vanishes between listing and reading
        std::string expectedStart;
    };
    // Without MaintainDirs a missing destination root is not created, so the write fails. In the
    // other row the file is listed and then disappears, so reading it fails.
    const Case cases[] = {
        {"destination root missing", false, false, "Could not write [" + root_ + "nowhere/a.txt]: "},
        {"unreadable source", true, true, "Could not read [" + src_ + "a.txt]: "},
    };
    WriteText(src_ + "a.txt", "a");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written again for each row, as a row may have removed it.
        WriteText(src_ + "a.txt", "a");
        TProjectState state;
        state.project = state_.project;
        state.project.MaintainDirs = c.maintainDirs;
        if (!c.maintainDirs)
            state.project.DestDir = root_ + "nowhere/";
        if (c.removeSource)
            state.lbLog.AddListener([&state, this](TLogList::TChange, std::size_t) {
                if (state.lbLog.Lines().back().find("Processing ... ") != std::string::npos)
                    QFile::remove(QString::fromStdString(src_ + "a.txt"));
            });
        test::TFakeRunHost host;
        std::string error;
        EXPECT_EQ(actExeGoExecute(state, host, &error), TRunOutcome::Failed);
        // Only the start is compared; what follows comes from the system and may be worded
        // differently.
        EXPECT_EQ(error.rfind(c.expectedStart, 0), 0u) << error;
        const std::string last = state.lbLog.Lines().back();
        EXPECT_NE(last.find(" : Execution ended with an error - " + c.expectedStart), std::string::npos) << last;
        // A failed run must leave the running state just as a finished one does, or the window
        // would stay as if still busy.
        EXPECT_EQ(host.runningStates, (std::vector<bool>{true, false}));
        EXPECT_TRUE(state.project.Dirty);
    }
}

} // namespace
} // namespace mivo

namespace mivo {
namespace {

TEST_F(ProcessingRunTest, ReadsSeeTheOutputsWrittenBeforeThem)
{
    struct Case {
        const char* what;
        bool include;  // b.txt includes dst/a.txt, or is a link to it
    };
    const Case cases[] = {
        {"an include of an earlier output", true},
        {"a source that links to an earlier output", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(QString::fromStdString(src_)).removeRecursively();
        QDir(QString::fromStdString(dst_)).removeRecursively();
        // The old text tells the two cases apart: if b.txt were read before the new a.txt was in
        // place, "old output" would show up in its result.
        WriteText(dst_ + "a.txt", "old output");
        WriteText(src_ + "a.txt", "new #TITLE#");
        if (c.include)
            WriteText(src_ + "b.txt", "[#INCLUDE=dst/a.txt#]");
        else
            ASSERT_TRUE(QFile::link(QString::fromStdString(dst_ + "a.txt"),
                                    QString::fromStdString(src_ + "b.txt")));
        EXPECT_EQ(Run(), TRunOutcome::Finished);
        EXPECT_EQ(ReadText(dst_ + "b.txt"), c.include ? "[new My Site]" : "new My Site");
    }
}

TEST_F(ProcessingRunTest, AFailedWriteEndsTheRunThereAndLogsNothingAfterIt)
{
    // k.txt cannot be written: a folder stands at its place. A replaced output is announced
    // once written, so its last line is the error.
    WriteText(src_ + "a.txt", "#TITLE#");
    WriteText(src_ + "k.txt", "#TITLE#");
    WriteText(src_ + "m.txt", "#TITLE#");
    // The folder is not empty, so it cannot simply be replaced by a file either.
    QDir().mkpath(QString::fromStdString(dst_ + "k.txt/inside"));

    std::string error;
    // The third argument receives the error text, which must be the same as the one in the closing
    // log line.
    EXPECT_EQ(actExeGoExecute(state_, host_, &error), TRunOutcome::Failed);
    EXPECT_EQ(error, "Could not write [" + dst_ + "k.txt]: Is a directory");
    std::vector<std::string> m = Messages();
    ASSERT_GE(m.size(), 4u);
    // The last four lines: three passes of k.txt and then the error. Neither a success line for
    // k.txt nor any line about m.txt may stand there.
    const std::vector<std::string> last(m.end() - 4, m.end());
    EXPECT_EQ(last, (std::vector<std::string>{
                        "Pass [1] For File [" + src_ + "k.txt]",
                        "Pass [2] For File [" + src_ + "k.txt]",
                        "Pass [3] For File [" + src_ + "k.txt]",
                        "Execution ended with an error - " + error,
                    }));
    // What was written before the failure stays; the run does not undo it.
    EXPECT_EQ(ReadText(dst_ + "a.txt"), "My Site");
    EXPECT_FALSE(Exists(dst_ + "m.txt"));
}

// With the destination equal to the source every output would land on its own source file.
TEST_F(ProcessingRunTest, AnOutputNeverReplacesTheFileItWasReadFrom)
{
    state_.project.DestDir = src_;
    WriteText(src_ + "a.txt", "#TITLE#");
    WriteText(src_ + "t.mgTemplate", "<#TITLE#>");
    WriteText(src_ + "pic.png", "p");
    // A source that is a link to the file its output goes to: writing would replace that file.
    QDir().mkpath(QString::fromStdString(dst_));
    // Still contains its tag. If the run wrote through to this file, the tag would be replaced and
    // the source text lost.
    WriteText(dst_ + "linked.txt", "#TITLE# linked");
    state_.project.DestDir = dst_;
    ASSERT_TRUE(QFile::link(QString::fromStdString(dst_ + "linked.txt"),
                            QString::fromStdString(src_ + "linked.txt")));
    // With dst_ as destination only the linked file meets itself. With src_ each file that keeps
    // its name does, the copied picture included; the template becomes t.html and is written in
    // both rows.
    const struct {
        std::string dest;
        std::vector<std::string> refused;  // outputs that would replace their sources
    } cases[] = {
        {dst_, {dst_ + "linked.txt"}},
        {src_, {src_ + "a.txt", src_ + "linked.txt", src_ + "pic.png"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dest);
        state_.project.DestDir = c.dest;
        state_.lbLog.Clear();
        EXPECT_EQ(Run(), TRunOutcome::Finished);
        for (const std::string& path : c.refused)
            EXPECT_TRUE(Logged("Skipped [" + path + "] - would replace the file it was read from"))
                << path;
        EXPECT_EQ(ReadText(src_ + "a.txt"), "#TITLE#");
        EXPECT_EQ(ReadText(dst_ + "linked.txt"), "#TITLE# linked");
        EXPECT_EQ(ReadText(c.dest + "t.html"), "<My Site>");
        EXPECT_EQ(ReadText(src_ + "pic.png"), "p");
    }
}

// A destination inside the source is this run's outputs: walking it would process the last
// run's outputs again, one folder deeper each run.
TEST_F(ProcessingRunTest, TheWalkOfTheSourceNeverEntersTheDestination)
{
    WriteText(src_ + "a.txt", "#TITLE#");
    WriteText(src_ + "sub/b.txt", "b");
    WriteText(src_ + "sub/pic.png", "p");
    // A second name for the destination that lies outside the source by its text. Comparing path
    // texts would not recognise src/out as the destination here.
    ASSERT_TRUE(QFile::link(QString::fromStdString(src_ + "out"),
                            QString::fromStdString(root_ + "to-out")));
    for (const std::string& dest : {src_ + "out/", root_ + "to-out/"}) {
        SCOPED_TRACE(dest);
        // Emptied for each destination, but not between the two runs below, since the second run
        // has to meet the outputs of the first.
        QDir(QString::fromStdString(src_ + "out")).removeRecursively();
        QDir().mkpath(QString::fromStdString(src_ + "out"));
        state_.project.DestDir = dest;
        // The first run starts with an empty destination and proves little. In the second one
        // src/out holds two text files and a picture, which would raise both counts if the walk
        // went in.
        for (int run = 1; run <= 2; ++run) {
            state_.lbLog.Clear();
            EXPECT_EQ(Run(), TRunOutcome::Finished);
            const auto m = Messages();
            EXPECT_EQ(std::count(m.begin(), m.end(), "Found [2] files."), 1) << "run " << run;
            // Just sub/pic.png; the copy stage walks the source by itself and must leave out the
            // destination too.
            EXPECT_TRUE(Logged("Found [1] files.")) << "run " << run;  // the copy-only list
        }
        EXPECT_EQ(TreeOf(src_ + "out"),
                  (std::vector<std::string>{"/a.txt=My Site", "/sub", "/sub/b.txt=b",
                                            "/sub/pic.png=p"}));
    }
}

// Folders made one at a time below each other, so that the whole path may be longer than the
// system lets a path be; removed the same way.
class TDeepFolders {
public:
    // Each folder is made and opened relative to the descriptor of the one above it, so the system
    // sees a single short name instead of the whole path. The descriptors stay open for WriteFile
    // and the destructor; the one for the top folder is closed here.
    TDeepFolders(const std::string& top, const std::vector<std::string>& names) : top_(top)
    {
        const int topFd = ::open(top.c_str(), O_RDONLY | O_DIRECTORY);
        int fd = topFd;
        for (const std::string& name : names) {
            EXPECT_EQ(::mkdirat(fd, name.c_str(), 0755), 0) << name;
            fd = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY);
            fds_.push_back(fd);
            names_.push_back(name);
        }
        ::close(topFd);
    }
    ~TDeepFolders()
    {
        // From the deepest folder upwards, as a folder can be removed only when empty. Counting
        // down inside the condition lets the unsigned index stop after 0.
        for (std::size_t i = fds_.size(); i-- > 0;) {
            ::close(fds_[i]);
            // The first folder has no stored parent, so it is removed by its path; each other one
            // by its name, relative to the parent's descriptor, which is still open at that point.
            const int parent = i == 0 ? AT_FDCWD : fds_[i - 1];
            const std::string name = i == 0 ? top_ + "/" + names_[0] : names_[i];
            RemoveBelow(i);
            ::unlinkat(parent, name.c_str(), AT_REMOVEDIR);
        }
    }
    // A file in the deepest folder but `up` of them.
    void WriteFile(std::size_t up, const std::string& name, std::string_view text)
    {
        // With up 0 this is the deepest folder, with 1 the one above it. up must be smaller than
        // the number of folders, as the index is unsigned.
        const int fd = ::openat(fds_[fds_.size() - 1 - up], name.c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
        ::close(fd);
        // Noted with its level so that the destructor can delete it first; unlinkat does not
        // remove a folder that still holds a file.
        files_.emplace_back(fds_.size() - 1 - up, name);
    }

private:
    void RemoveBelow(std::size_t level)
    {
        // The destructor has already closed this folder's own descriptor, so it is opened again by
        // way of its parent, which also works below the longest path the system accepts.
        const int fd = ::openat(level == 0 ? AT_FDCWD : fds_[level - 1],
                                level == 0 ? (top_ + "/" + names_[0]).c_str() : names_[level].c_str(),
                                O_RDONLY | O_DIRECTORY);
        for (const auto& [at, name] : files_)
            if (at == level)
                ::unlinkat(fd, name.c_str(), 0);
        ::close(fd);
    }

    std::string top_;
    // Entry i is the open folder named by entry i of names_, and entry i - 1 is its parent; both
    // lists must grow together.
    std::vector<int> fds_;
    std::vector<std::string> names_;
    std::vector<std::pair<std::size_t, std::string>> files_;
};

// Nothing the walk meets is left out without a word: a folder or a file whose path is longer
// than the system can open is an error line of the log, and the run goes on.
TEST_F(ProcessingRunTest, PathsTooLongToOpenAreNamedInTheLog)
{
    // Folders below each other until the path is 100 bytes short of PATH_MAX.
    std::vector<std::string> names;
    std::string path = src_ + "deep";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(path)));
    // Each step adds a "/" and 200 characters. The 120 held back leave room for the last folder:
    // its name gets between 20 and 220 characters, so it is neither empty nor longer than Linux
    // lets a single name be.
    while (path.size() + 201 + 120 < PATH_MAX) {
        names.push_back(std::string(200, static_cast<char>('a' + names.size() % 26)));
        path += "/" + names.back();
    }
    // The slash and this name add PATH_MAX - path.size() - 100 characters, which brings the path
    // to exactly PATH_MAX - 100.
    names.push_back(std::string(PATH_MAX - path.size() - 101, 'y'));
    path += "/" + names.back();
    ASSERT_EQ(path.size(), static_cast<std::size_t>(PATH_MAX - 100));
    // One more folder of 200 characters takes the path to PATH_MAX + 101, so it cannot be opened
    // by its full path.
    names.push_back(std::string(200, 'z'));
    const std::string tooLongFolder = path + "/" + names.back();
    // PATH_MAX includes the closing null byte, so PATH_MAX - 1 characters is the longest path that
    // still opens: PATH_MAX - 100, the slash and 98 for the name. One character more in the next
    // name crosses the limit.
    const std::string longest = std::string(94, 'e') + ".txt";  // PATH_MAX - 1 with its folder
    const std::string tooLong = std::string(95, 'f') + ".txt";  // PATH_MAX
    {
        TDeepFolders deep(src_ + "deep", names);
        // Both long names go into the folder above the deepest, whose path is PATH_MAX - 100 long.
        // The deepest one gets a file that the walk can never reach.
        deep.WriteFile(1, longest, "#TITLE# longest");
        deep.WriteFile(1, tooLong, "too long");
        deep.WriteFile(0, "in.txt", "in a folder too long to open");
        WriteText(src_ + "a.txt", "#TITLE#");
        // Outputs go straight into the destination, so the file with the longest source path still
        // gets a short output path.
        state_.project.MaintainDirs = false;

        EXPECT_EQ(Run(), TRunOutcome::Finished);
        const auto m = Messages();
        const struct {
            std::string line;
            int count;  // the copy-only walk meets the folder too, but selects no ".txt"
        } expected[] = {
            {"Skipped [" + path + "/" + tooLong +
                 "] - its path is longer than the system allows (File name too long)",
             1},
            {"Skipped [" + tooLongFolder +
                 "] - its path is longer than the system allows (File name too long)",
             2},
        };
        for (const auto& e : expected) {
            EXPECT_EQ(std::count(m.begin(), m.end(), e.line), e.count) << e.line;
            // The line must also count as an error, so that it stands out in the log although the
            // run finishes.
            EXPECT_EQ(LogLineKind(e.line), TLogKind::Error);
        }
        // Counts a.txt and the longest readable path; neither the file one character longer nor
        // the one in the unopened folder is included.
        EXPECT_TRUE(Logged("Found [2] files."));
        EXPECT_EQ(ReadText(dst_ + longest), "My Site longest");
        EXPECT_EQ(ReadText(dst_ + "a.txt"), "My Site");
    }
}

} // namespace
} // namespace mivo
