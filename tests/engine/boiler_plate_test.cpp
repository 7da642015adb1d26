#include "engine/boiler_plate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "engine/command_runner.h"
#include "engine/fake_run_host.h"
#include "engine/tag_engine.h"
#include "project/ini_store.h"
#include "project/project_state.h"
#include "test_files.h"

namespace mivo {
namespace {

using test::ReadText;
using test::WriteText;
using test::Exists;

using test::TFakeRunHost;

// One boiler plate: lines are stored as a numbered list in the section Plate_ followed by name.
struct TPlate {
    std::string name;
    TStringList lines;
};

// A saved project in its folder (which the engine is told; the current directory is elsewhere),
// a destination folder and a boiler-plate file written through the store, as the editor
// writes it.
class BoilerPlate : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp_.isValid());
        // The folder strings end in a slash, and the tests append file names to them directly.
        base_ = tmp_.path().toStdString() + "/";
        projectDir_ = base_ + "project/";
        dest_ = base_ + "out/";
        QDir().mkpath(QString::fromStdString(projectDir_));
        QDir().mkpath(QString::fromStdString(dest_));

        state_.project.FileName = projectDir_ + "site.mgproj";
        state_.project.Title = "Garden Diary";
        // Defaults for the tests; those about overwriting and folders set these two flags again
        // before each run.
        state_.project.MaintainDirs = true;
        state_.project.Overwrite = true;
        {
            // The block ends this store before a run or a test opens the same project file again.
            // The section written here also lets a later test see that SETTAG leaves other
            // sections alone.
            TBigIniFile project(state_.project.FileName);
            project.WriteString("Properties", "Title", "Garden Diary");
        }
        // One line takes its value from a plate's variable and the other from the project, so each
        // output shows both sources.
        WriteText(projectDir_ + "page.mgTemplate", "Value #VAR0#\r\nTitle #TITLE#\r\n");
    }

    void Run(const std::vector<TPlate>& plates, TStringList boilers = {})
    {
        const std::string file = projectDir_ + "site.mgBoiler";
        {
            TBigIniFile store(file);
            store.WriteString("Header", "Created", "15/12/2026 09:07:03");
            if (boilers.empty())
                for (const TPlate& p : plates)
                    boilers.push_back(p.name);
            store.WriteNumberedList("Boilers", boilers);
            for (const TPlate& p : plates)
                store.WriteNumberedList("Plate_" + p.name, p.lines);
        }
        boilerFile_ = file;
        TTagEngine engine(state_, host_, projectDir_);
        RunBoilerPlate(engine, state_, host_, file, destRoot_.empty() ? dest_ : destRoot_);
    }

    // The log's messages without their date and time.
    TStringList Messages() const
    {
        TStringList result;
        for (const std::string& line : state_.lbLog.Lines()) {
            // Cuts at the first separator, blanks included, so the colons inside the time don't
            // match and a message that holds the separator itself stays whole. A line without one
            // is returned as it is.
            const std::size_t at = line.find(" : ");
            result.push_back(at == std::string::npos ? line : line.substr(at + 3));
        }
        return result;
    }

    QTemporaryDir tmp_;
    std::string base_, projectDir_, dest_, boilerFile_;
    std::string destRoot_;  // the destination root of Run when not dest_
    TProjectState state_;
    TFakeRunHost host_;
};

TEST_F(BoilerPlate, WritesEachPlatesExpandedTemplate)
{
    Run({{"first", {"VAR0=one", "OUTFILE=a.txt", "TEMPLATE=page.mgTemplate"}},
         {"second", {"; a remark", "", "VAR0 = two", "OUTFILE = b.txt"}}});
    EXPECT_EQ(ReadText(dest_ + "a.txt"), "Value one\r\nTitle Garden Diary\r\n");
    EXPECT_EQ(ReadText(dest_ + "b.txt"), "Value two\r\nTitle Garden Diary\r\n");
    EXPECT_EQ(Messages(), TStringList{});  // new outputs are written without a log line
    EXPECT_EQ(state_.Vars[0], "two");
    EXPECT_FALSE(host_.visible[TProgressBar::Boil]);
    EXPECT_EQ(host_.maximum[TProgressBar::Boil], 1);
    EXPECT_EQ(host_.filesRead, (std::vector<std::string>{projectDir_ + "page.mgTemplate",
                                                         projectDir_ + "page.mgTemplate"}));
}

TEST_F(BoilerPlate, LaterPlatesReuseOutputAndTemplate)
{
    // With overwriting off, the first plate creates the file and the second, which inherits the
    // same output, is skipped. With it on, the second and the ghost plate write over it; the ghost
    // has no lines, so it repeats the second's value.
    struct TCase {
        bool overwrite;
        const char* content;
        TStringList messages;
    };
    const std::string out = base_ + "out/shared.txt";
    const TCase cases[] = {
        {false, "Value first\r\nTitle Garden Diary\r\n", {"Skipped due to options - " + out}},
        {true, "Value second\r\nTitle Garden Diary\r\n",
         {"Processed Boiler Plate...[second] - [" + out + "]",
          // A plate named in the list without a section of its own has no lines.
          "Processed Boiler Plate...[ghost] - [" + out + "]"}},
    };
    for (const TCase& c : cases) {
        // The file has to be gone before each round: otherwise the first plate would meet an
        // existing output too, and be skipped or logged.
        QFile::remove(QString::fromStdString(out));
        state_.lbLog.Clear();
        state_.project.Overwrite = c.overwrite;
        Run({{"first", {"VAR0=first", "OUTFILE=shared.txt", "TEMPLATE=page.mgTemplate"}},
             {"second", {"VAR0=second"}}},
            c.overwrite ? TStringList{"first", "second", "ghost"} : TStringList{});
        EXPECT_EQ(ReadText(out), c.content) << "overwrite " << c.overwrite;
        EXPECT_EQ(Messages(), c.messages) << "overwrite " << c.overwrite;
    }
}

TEST_F(BoilerPlate, ReportsMissingTemplateAndOutputFile)
{
    // Without any TEMPLATE the template path is the project folder itself.
    Run({{"notemplate", {"OUTFILE=x.txt"}},
         {"badtemplate", {"TEMPLATE=sub/../gone.mgTemplate"}}});
    // The output file and template of one call never reach the next call.
    Run({{"nooutput", {"TEMPLATE=page.mgTemplate"}}});
    EXPECT_EQ(Messages(),
              (TStringList{"Template File [" + projectDir_ + "] - Missing!",
                           "Template File [" + projectDir_ + "gone.mgTemplate] - Missing!",
                           "Output File is corrupt or not properly set in boiler plate [" +
                               boilerFile_ + "]",
                           "Filenames are either relative to the project file, or absolutely "
                           "set files."}));
    EXPECT_FALSE(Exists(dest_ + "x.txt"));
    // A watch also waits for the templates that were missing.
    EXPECT_EQ(host_.filesRead, (std::vector<std::string>{projectDir_, projectDir_ + "gone.mgTemplate"}));
}

// Each row gives an OUTFILE value and the place it must end up in, or the refusal it must log. The
// folder tree is built anew for each row, so no output of an earlier row can satisfy a later one.
TEST_F(BoilerPlate, PlacesOutputBelowTheDestinationRoot)
{
    struct TCase {
        const char* outFile;
        bool maintainDirs;
        std::string written;  // relative to the base folder; empty: nothing written
        TStringList messages;
    };
    // With MaintainDirs off just the file name is kept below the root. The range check still looks
    // at the full value: sub/../../../escape.txt is refused, although its bare name would have
    // fitted. The message shows the path as it was put together, before cleaning.
    const TCase cases[] = {
        {"sub/dir/o.txt", true, "out/sub/dir/o.txt", {}},
        {"sub/dir/o.txt", false, "out/o.txt", {}},
        // An absolute value is still appended to the root.
        {"/abs/o.txt", true, "out/abs/o.txt", {}},
        {"../escape.txt", true, "",
         {"Output File [" + base_ + "out/../escape.txt] lies outside the destination directory [" +
          dest_ + "] - nothing written for boiler plate [p]"}},
        {"sub/../../../escape.txt", false, "",
         {"Output File [" + base_ + "out/sub/../../../escape.txt] lies outside the destination "
          "directory [" + dest_ + "] - nothing written for boiler plate [p]"}},
        // Checked and written in the same, cleaned form, though "new" does not exist yet.
        {"new/../in.txt", true, "out/in.txt", {}},
        // A folder of the destination that links elsewhere is elsewhere; one that links to
        // another folder of the destination is not.
        {"away/o.txt", true, "",
         {"Output File [" + dest_ + "away/o.txt] lies outside the destination directory [" +
          dest_ + "] - nothing written for boiler plate [p]"}},
        {"away/deeper/o.txt", true, "",
         {"Output File [" + dest_ + "away/deeper/o.txt] lies outside the destination directory ["
          + dest_ + "] - nothing written for boiler plate [p]"}},
        {"inside/o.txt", true, "out/real/o.txt", {}},
    };
    QDir().mkpath(QString::fromStdString(base_ + "elsewhere"));
    for (const TCase& c : cases) {
        // This takes the two links with it, so they are made again below; elsewhere lies outside
        // dest_ and survives from row to row.
        QDir(QString::fromStdString(dest_)).removeRecursively();
        QDir().mkpath(QString::fromStdString(dest_ + "real"));
        // The first argument of link is the target and the second the link's own name. Without
        // working links the rows for away and inside would prove nothing, hence the fatal check.
        ASSERT_TRUE(QFile::link(QString::fromStdString(base_ + "elsewhere"),
                                QString::fromStdString(dest_ + "away")));
        ASSERT_TRUE(QFile::link(QString::fromStdString(dest_ + "real"),
                                QString::fromStdString(dest_ + "inside")));
        state_.lbLog.Clear();
        state_.project.MaintainDirs = c.maintainDirs;
        Run({{"p", {"VAR0=x", std::string("OUTFILE=") + c.outFile, "TEMPLATE=page.mgTemplate"}}});
        const std::string label = std::string(c.outFile) + " maintain " + (c.maintainDirs ? "on" : "off");
        // Refused rows have no file to read; the checks below apply to them and to the others
        // alike.
        if (!c.written.empty()) {
            EXPECT_EQ(ReadText(base_ + c.written), "Value x\r\nTitle Garden Diary\r\n") << label;
        }
        EXPECT_EQ(Messages(), c.messages) << label;
        // This is where ../escape.txt would land; the deeper value climbs one folder more, to the
        // place checked next.
        EXPECT_FALSE(Exists(base_ + "escape.txt")) << label;
        EXPECT_FALSE(Exists(tmp_.path().toStdString() + "/../escape.txt")) << label;
        // A file here would mean that an output was written through the away link.
        EXPECT_TRUE(QDir(QString::fromStdString(base_ + "elsewhere")).isEmpty()) << label;
    }
}

TEST_F(BoilerPlate, CleansAndExpandsValues)
{
    // Names are accepted with or without enclosing # signs and in any case. Quotes are taken out
    // of values, doubled single ones as well, so it''s becomes its. Names between dollar signs are
    // replaced by their values, and an unknown name such as OTHER is passed over without a log
    // line.
    Run({{"p",
          {"  VAR1 = \"quoted value\"  ", "#VAR2#='it''s $TITLE$'", "var3=$VAR1$ again",
           "OUTFILE='o.txt'", "TEMPLATE=\"page.mgTemplate\"", "OTHER=ignored"}}});
    EXPECT_EQ(state_.Vars[1], "quoted value");
    EXPECT_EQ(state_.Vars[2], "its Garden Diary");
    EXPECT_EQ(state_.Vars[3], "quoted value again");  // later lines see earlier variables
    EXPECT_TRUE(Exists(dest_ + "o.txt"));
    EXPECT_EQ(Messages(), TStringList{});
}

TEST_F(BoilerPlate, SetTagWritesCustomTagsIntoTheProjectFile)
{
    // A number between dollar signs stands for the character of that code: $10$ is a line feed and
    // $9$ a tab. The name may itself be expanded, and # signs around it are dropped. A missing bar
    // and an empty value are both malformed.
    Run({{"p",
          {"SETTAG=Greeting|Hello$10$World", "SETTAG=$TITLE$|named by title",
           "SETTAG=#Plain#|x", "SETTAG=greeting|Tab$9$bed", "SETTAG=Broken|",
           "SETTAG=NoBar"}}});
    const std::string malformed =
        "Error: Malformed SetTag Command, must take the format SetTag=<Tag Name>|<Tag Value>.  "
        "Do not use #'s in the tag name!";
    // One malformed line for Broken and one for NoBar; the other SETTAG lines log nothing. The
    // plate sets no OUTFILE, so the run ends with the message about the output file, yet the tags
    // are already stored.
    EXPECT_EQ(Messages(),
              (TStringList{malformed, malformed, "Output File is corrupt or not properly set in "
                                                 "boiler plate [" + boilerFile_ + "]",
                           "Filenames are either relative to the project file, or absolutely "
                           "set files."}));

    // Read back through a new store, so the values come from the file and not from the engine's
    // memory.
    TBigIniFile project(state_.project.FileName);
    TStringList tags, greeting, titled;
    project.ReadNumberedList("MojoTags", tags, "");
    // The second greeting adds no entry: the list keeps the first spelling and place, while
    // TagName below holds the later spelling.
    EXPECT_EQ(tags, (TStringList{"Greeting", "Garden Diary", "Plain"}));
    // The second SETTAG of the same name replaced the lines of the first.
    project.ReadNumberedList("tag_Greeting", greeting, "");
    EXPECT_EQ(greeting, TStringList{"Tab\tbed"});
    EXPECT_EQ(project.ReadString("tag_Greeting", "TagName", ""), "greeting");
    project.ReadNumberedList("tag_Garden Diary", titled, "");
    EXPECT_EQ(titled, TStringList{"named by title"});
    EXPECT_EQ(project.ReadString("Properties", "Title", ""), "Garden Diary");
}

TEST_F(BoilerPlate, SetTagValueWithLineBreakBecomesTwoLinesSeenByLaterPlates)
{
    WriteText(projectDir_ + "tag.mgTemplate", "[#Greeting#]\r\n");
    // The line feed splits the value into two stored lines. The second plate expands the tag in
    // the same run, so the engine has to see what the first plate has just written to the project
    // file.
    Run({{"set", {"SETTAG=Greeting|Hello$10$World"}},
         {"use", {"OUTFILE=g.txt", "TEMPLATE=tag.mgTemplate"}}});
    TBigIniFile project(state_.project.FileName);
    TStringList greeting;
    project.ReadNumberedList("tag_Greeting", greeting, "");
    EXPECT_EQ(greeting, (TStringList{"Hello", "World"}));
    const std::string written = ReadText(dest_ + "g.txt");
    // Checks that both lines arrived and the tag is gone, but leaves open how the lines are joined
    // in the output.
    EXPECT_NE(written.find("Hello"), std::string::npos) << written;
    EXPECT_NE(written.find("World"), std::string::npos) << written;
    EXPECT_EQ(written.find("#Greeting#"), std::string::npos) << written;
}

TEST_F(BoilerPlate, RunStartsTheProgramWithoutAShellAndLogsItsOutput)
{
    // Blanks in both the folder and the file name: the part before the bar must be taken whole as
    // the program, and just the part after it split into words.
    const std::string tools = base_ + "my tools/";
    const std::string script = tools + "two lines.sh";
    WriteText(script, "#!/bin/sh\nprintf 'first:%s\\n' \"$1\"\nprintf 'second:%s\\n' \"$2\"\n");
    // Without the owner's execute right the system would refuse to start the script.
    QFile::setPermissions(QString::fromStdString(script),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Exists but has no execute right, so it takes another path than a program that is not there
    // at all.
    WriteText(projectDir_ + "not-a-program.txt", "text\n");
    // The parameters alpha;touch pwned beta are three words, of which the script prints two. A
    // shell would have ended the command at the semicolon and created the file pwned.
    Run({{"p",
          {"RUN=" + script + "|alpha;touch pwned beta",
           "RUN=/bin/echo|$VAR9$ `id` > redirected",
           "RUN=/no/such/program|x",
           "RUN=not-a-program.txt|x",
           "RUN=/bin/true|quiet",
           "RUN=/bin/echo|",  // nothing after the bar: one part only
           "RUN=/bin/echo",
           "SHELL=open|" + projectDir_ + "page.mgTemplate",
           "SHELL=print"}}});
    const std::string gone = "Error: Error running external program!";
    const std::string malformedRun =
        "Error: Malformed Run Command, must take the format Run=<EXE File>|<Parameters>";
    // One entry per logged line, in the order of the plate's lines. A program that is missing or
    // won't start logs its error and then an empty line, and one that prints nothing logs an empty
    // line alone. The empty VAR9 leaves just a leading blank, which adds no word.
    EXPECT_EQ(Messages(),
              (TStringList{"first:alpha;touch", "second:pwned",
                           // The tag engine leaves an empty variable empty.
                           "`id` > redirected",
                           "Error: File Not Found (/no/such/program)", "",
                           gone, "",
                           "", malformedRun, malformedRun,
                           "Error: Malformed Shell command, must take the format "
                           "Shell=<Verb>|Filename",
                           "Output File is corrupt or not properly set in boiler plate [" +
                               boilerFile_ + "]",
                           "Filenames are either relative to the project file, or absolutely "
                           "set files."}));
    // Programs run in the project folder, so a shell's side effects would show up here.
    EXPECT_FALSE(Exists(projectDir_ + "pwned"));
    EXPECT_FALSE(Exists(projectDir_ + "redirected"));
    // The SHELL line without a bar is refused before it reaches the host.
    ASSERT_EQ(host_.verbs.size(), 1u);
    EXPECT_EQ(host_.verbs[0], std::make_pair(std::string("open"), projectDir_ + "page.mgTemplate"));
}

TEST_F(BoilerPlate, RelativeNamesMeanTheProjectFolderWhereverTheProcessIs)
{
    // The process's current directory is the test's; the project folder is elsewhere.
    ASSERT_NE(QDir::currentPath().toStdString() + "/", projectDir_);
    // pwd prints the folder the script was started in, which shows the working directory through
    // the log.
    WriteText(projectDir_ + "tools/where.sh", "#!/bin/sh\npwd\n");
    QFile::setPermissions(QString::fromStdString(projectDir_ + "tools/where.sh"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    WriteText(projectDir_ + "sub/inner.mgTemplate", "inner\r\n");
    Run({{"p",
          {"RUN=tools/where.sh|x", "SHELL=print|page.mgTemplate",
           "SHELL=open|https://example.org/", "OUTFILE=o.txt",
           "TEMPLATE=sub/inner.mgTemplate"}}});
    // The program was found in the project folder and ran there.
    EXPECT_EQ(Messages(), TStringList{projectDir_.substr(0, projectDir_.size() - 1)});
    // A relative file name reaches the host as a full path below the project folder, while a web
    // address is handed on unchanged.
    EXPECT_EQ(host_.verbs,
              (std::vector<std::pair<std::string, std::string>>{
                  {"print", projectDir_ + "page.mgTemplate"},
                  {"open", "https://example.org/"}}));
    EXPECT_EQ(ReadText(dest_ + "o.txt"), "inner\r\n");
}

// A stranger's plate: nothing it asks for is started, each request is an error line that names
// it, and the plate's output is still written.
TEST_F(BoilerPlate, AnUntrustedProjectStartsNothingAndSaysWhatItRefused)
{
    host_.trusted = false;
    Run({{"p",
          {"RUN=/bin/touch|" + base_ + "ran", "SHELL=open|https://example.org/",
           "SHELL=|page.mgTemplate", "OUTFILE=o.txt", "TEMPLATE=page.mgTemplate"}}});
    const std::string allow =
        "] not started: the project is not trusted (allow it with --trust, or answer Yes when "
        "the window asks)";
    EXPECT_EQ(Messages(), (TStringList{"Error: [RUN=/bin/touch|" + base_ + "ran" + allow,
                                       "Error: [SHELL=open|https://example.org/" + allow,
                                       "Error: [SHELL=|" + projectDir_ + "page.mgTemplate" + allow}));
    EXPECT_FALSE(Exists(base_ + "ran"));
    EXPECT_TRUE(host_.verbs.empty());
    EXPECT_EQ(ReadText(dest_ + "o.txt"), "Value \r\nTitle Garden Diary\r\n");
}

TEST_F(BoilerPlate, ShellHandsOnlyWebAndMailAddressesAndFilesOfTheProjectToTheDesktop)
{
    WriteText(base_ + "outside.txt", "x");
    struct TCase {
        std::string line;  // after "SHELL="
        std::string handed;  // the file handed on; empty when refused
    };
    const TCase cases[] = {
        {"open|https://example.org/a?b=c", "https://example.org/a?b=c"},
        {"|mailto:ann@example.org", "mailto:ann@example.org"},
        {"edit|page.mgTemplate", projectDir_ + "page.mgTemplate"},
        {"explore|" + dest_, dest_},
        {"open|smb://server/share", ""},
        {"open|file:///etc/passwd", ""},
        {"edit|javascript:alert(1)", ""},
        {"|ssh://host", ""},
        {"explore|/etc", ""},
        {"open|../outside.txt", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.line);
        host_.verbs.clear();
        state_.lbLog.Clear();
        Run({{"p", {"SHELL=" + c.line}}});
        const TStringList messages = Messages();
        ASSERT_FALSE(messages.empty());
        if (c.handed.empty()) {
            EXPECT_TRUE(host_.verbs.empty());
            const std::string verb = c.line.substr(0, c.line.find('|'));
            const std::string target = c.line.substr(c.line.find('|') + 1);
            const std::string resolved =
                target.rfind("../", 0) == 0 ? base_ + target.substr(3) : target;
            EXPECT_EQ(messages.front(),
                      "Error: [SHELL=" + verb + "|" + resolved + "] refused: only http, https "
                      "and mailto addresses and files in the project or destination folder are "
                      "handed to the desktop");
        } else {
            ASSERT_EQ(host_.verbs.size(), 1u);
            EXPECT_EQ(host_.verbs[0].second, c.handed);
        }
    }
}

TEST_F(BoilerPlate, StopsBetweenPlatesAndLeavesThePlateInProgressUnwritten)
{
    // The Stop click arrives while the first plate waits for its program. What the plate
    // expands after it is cut short, so its output keeps what it held.
    WriteText(dest_ + "a.txt", "old");
    int pumps = 0;
    host_.onProcessEvents = [&] {
        if (++pumps == 2)
            state_.StopRequested = true;
    };
    Run({{"first", {"OUTFILE=a.txt", "TEMPLATE=page.mgTemplate", "RUN=/bin/sleep|30", "VAR0=x"}},
         {"second", {"VAR0=y", "OUTFILE=b.txt"}}});
    EXPECT_TRUE(state_.StopRequested);
    EXPECT_EQ(ReadText(dest_ + "a.txt"), "old");
    EXPECT_FALSE(Exists(dest_ + "b.txt"));
    EXPECT_EQ(state_.Vars[0], "x");
    EXPECT_EQ(Messages(), (TStringList{"Error: External program (/bin/sleep) was stopped on request.",
                                       "Error: Error running external program!", "",
                                       "Interupted - [" + dest_ + "a.txt] not written"}));
    EXPECT_FALSE(host_.visible[TProgressBar::Boil]);
}

// A plate's output on the file it is made from, or on a name the system would cut at a NUL
// byte (and write to a file the plate never named), is refused; the file there is kept.
TEST_F(BoilerPlate, OutputsThatWouldLoseAFileAreRefused)
{
    const std::string withNul = std::string("index.html\0.bak", 15);
    WriteText(dest_ + "index.html", "old");
    const struct {
        std::string outFile;
        std::string destRoot;
        std::string kept;  // the file the output would have replaced
        std::string message;
    } cases[] = {
        {withNul, "", dest_ + "index.html",
         "Output File [" + dest_ + "index.html\\0.bak] holds a NUL byte - nothing written for "
         "boiler plate [p]"},
        {"page.mgTemplate", projectDir_, projectDir_ + "page.mgTemplate",
         "Output File [" + projectDir_ + "page.mgTemplate] would replace the file it was read "
         "from - nothing written for boiler plate [p]"},
        {"site.mgBoiler", projectDir_, projectDir_ + "site.mgBoiler",
         "Output File [" + projectDir_ + "site.mgBoiler] would replace the file it was read "
         "from - nothing written for boiler plate [p]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        state_.lbLog.Clear();
        destRoot_ = c.destRoot;
        Run({{"p", {"VAR0=x", "OUTFILE=" + c.outFile, "TEMPLATE=page.mgTemplate"}}});
        EXPECT_EQ(Messages(), TStringList{c.message});
        EXPECT_EQ(ReadText(c.kept).find("Value x"), std::string::npos);
        EXPECT_EQ(QDir(QString::fromStdString(dest_)).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"index.html"});
    }
    EXPECT_EQ(ReadText(dest_ + "index.html"), "old");
    EXPECT_EQ(ReadText(projectDir_ + "page.mgTemplate"), "Value #VAR0#\r\nTitle #TITLE#\r\n");
}

// A program a plate runs may change the notes (in place or by renaming a new file over the
// project file); the plate's next value sees what it wrote.
TEST_F(BoilerPlate, ValuesAfterAProgramSeeTheNotesItWrote)
{
    const std::string notes = "[Properties]\r\nTitle=Garden Diary\r\n\r\n[Notes]\r\nCount=1\r\n1=";
    const struct {
        const char* what;
        std::string script;
    } cases[] = {
        {"in place", "#!/bin/sh\nprintf '" + notes + "new\\r\\n' > site.mgproj\n"},
        {"renamed over", "#!/bin/sh\nprintf '" + notes + "new\\r\\n' > next && mv next site.mgproj\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteText(state_.project.FileName, notes + "old\r\n");
        WriteText(projectDir_ + "change.sh", c.script);
        QFile::setPermissions(QString::fromStdString(projectDir_ + "change.sh"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Run({{"p", {"VAR1=$NOTES$", "RUN=change.sh|x", "VAR0=$NOTES$", "OUTFILE=a.txt",
                    "TEMPLATE=page.mgTemplate"}}});
        EXPECT_EQ(state_.Vars[1], "old");
        EXPECT_EQ(ReadText(dest_ + "a.txt"), "Value new\r\nTitle Garden Diary\r\n");
    }
}

// The tags a plate sets are seen by its own later lines and by later plates at once, but the
// project file is written only when a program may look at it, and at the end: a program the
// run starts finds every tag set before it, the file after the run every tag.
TEST_F(BoilerPlate, SetTagsReachTheFileBeforeAProgramRunsAndAtTheEnd)
{
    WriteText(projectDir_ + "count.sh", "#!/bin/sh\ngrep -c '^TagName=' site.mgproj\n");
    QFile::setPermissions(QString::fromStdString(projectDir_ + "count.sh"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Run({{"set", {"SETTAG=Color|blue", "SETTAG=Size|big", "VAR0=$Color$ $Size$",
                  "VAR2=$INCLUDE=site.mgproj$", "OUTFILE=s.txt", "TEMPLATE=page.mgTemplate"}},
         {"look", {"RUN=count.sh|x", "SETTAG=Late|after the program", "VAR1=$Late$ $Color$"}}});
    // The project file as the first plate left it: not written yet.
    EXPECT_NE(state_.Vars[2].find("Garden Diary"), std::string::npos) << state_.Vars[2];
    EXPECT_EQ(state_.Vars[2].find("Color"), std::string::npos) << state_.Vars[2];
    EXPECT_EQ(ReadText(dest_ + "s.txt"), "Value blue big\r\nTitle Garden Diary\r\n");
    EXPECT_EQ(state_.Vars[1], "after the program blue");
    EXPECT_EQ(Messages(),
              (TStringList{"2", "Processed Boiler Plate...[look] - [" + dest_ + "s.txt]"}));
    TBigIniFile project(state_.project.FileName);
    TStringList tags;
    project.ReadNumberedList("MojoTags", tags, "");
    EXPECT_EQ(tags, (TStringList{"Color", "Size", "Late"}));
    EXPECT_EQ(project.ReadString("tag_Late", "1", ""), "after the program");
}

TEST(ShellWords, SplitLikeAShellWithoutInterpretingAnything)
{
    struct TCase {
        const char* text;
        TStringList words;
    };
    // Quotes group words and join on to what they touch, so mid"dle part" is one word. A pair with
    // nothing inside gives an empty word, the other kind of quote is plain text inside a pair, and
    // an unclosed quote runs to the end. Backslash, dollar, star and the like stay as they are.
    const TCase cases[] = {
        {"", {}},
        {"  a  b\tc ", {"a", "b", "c"}},
        {"\"two words\" 'single quoted' mid\"dle part\"", {"two words", "single quoted", "middle part"}},
        {"$HOME * ; | > `x` \\n", {"$HOME", "*", ";", "|", ">", "`x`", "\\n"}},
        {"'' \"\" end", {"", "", "end"}},
        {"\"it's\" 'say \"hi\"'", {"it's", "say \"hi\""}},
        {"'unclosed rest", {"unclosed rest"}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(SplitShellWords(c.text), c.words) << c.text;
}

TEST(CommandRunner, StopsAProgramThatRunsTooLong)
{
    // The callback always lets the program go on, so just the limit of 200 milliseconds can end it
    // before its ten seconds are over.
    const TCommandResult result = RunCommand("/bin/sleep", {"10"}, "", 200, [] { return true; });
    EXPECT_TRUE(result.timedOut);
    EXPECT_FALSE(result.ok);
    int calls = 0;
    const TCommandResult stopped =
        RunCommand("/bin/sleep", {"10"}, "", 60000, [&] { return ++calls < 3; });
    EXPECT_TRUE(stopped.stopped);
    EXPECT_FALSE(stopped.ok);
}

} // namespace
} // namespace mivo
