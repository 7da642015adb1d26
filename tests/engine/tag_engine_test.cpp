// Tag expansion: property, file, notes, custom, system, date and time tags, escapes,
// variables, the order of the steps, and the kept project-file values.

#include <QFileInfo>
#include <QSaveFile>
#include <fcntl.h>
#include <sys/stat.h>

#include "base/system_info.h"
#include "base/clock.h"
#include "engine/tag_scan.h"
#include "engine/tag_test_fixture.h"

namespace mivo::test {
namespace {

class TagEngineTest : public TTagFixture {
protected:
    void SetUp() override
    {
        TTagFixture::SetUp();
        Project& p = state.project;
        p.Title = "Atlas";
        p.Author = "Ann";
        p.Subject = "Maps";
        p.EMail = "ann@example.org";
        p.Website = "https://example.org";
        p.Copyright = "(c) Ann";
        p.TagLine = "Go far";
        p.Tags = "geo, maps";
        p.Created = QDateTime(QDate(2023, 1, 31), QTime(12, 0));
        p.Modified = QDateTime(QDate(2024, 2, 29), QTime(8, 0));
        p.SourceDir = "/src/";
        p.DestDir = "/out/";
        p.Mask = "*.html;*.css";
    }
};

struct TCase {
    const char* text;
    const char* expected;
};

TEST_F(TagEngineTest, PropertyAndFileTags)
{
    const TCase cases[] = {
        {"#TITLE# by #author#", "Atlas by Ann"},
        {"#Title##SUBJECT#", "AtlasMaps"},
        {"#EMAIL# #WEBSITE# #COPYWRITE# #TAGLINE# #TAGS#",
         "ann@example.org https://example.org (c) Ann Go far geo, maps"},
        {"#CREATED# #MODIFED#", "31/01/2023 29/02/2024"},
        {"#SOURCEDIR# #DESTDIR#", "/src/ /out/"},
        {"#SOURCEFILE#|#SOURCEEXT#|#SOURCEPATH#|#SOURCEFILEPART#",
         "/src/a/Page.HTM|.htm|/src/a/|Page.HTM"},
        {"#DESTFILE#|#DESTEXT#|#DESTPATH#|#DESTFILEPART#", "out.tar.GZ|.gz||out.tar.GZ"},
        {"#BOILERNAME#", "plate1"},
        {"#MASK# #mask#", "*.html;*.css *.html;*.css"},
        // Not tags: left as they are.
        {"#COPYRIGHT# #MODIFIED# #nothing# # TITLE#", "#COPYRIGHT# #MODIFIED# #nothing# # TITLE#"},
        {"one # two", "one # two"},
        {"#TITLE", "#TITLE"},
        // Pieces between "#" marks are taken left to right.
        {"#TITLE#TITLE#", "AtlasTITLE#"},
        {"##TITLE##", "#Atlas#"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Expand(c.text, "/src/a/Page.HTM", "out.tar.GZ", "plate1"), c.expected)
            << c.text;
}

TEST_F(TagEngineTest, FileTagsOfEmptyAndBarePaths)
{
    EXPECT_EQ(Expand("[#SOURCEFILE#|#SOURCEEXT#|#SOURCEPATH#|#SOURCEFILEPART#]", "", "x"),
              "[|||]");
    EXPECT_EQ(Expand("[#DESTEXT#|#DESTPATH#|#DESTFILEPART#]", "", "README"), "[||README]");
    EXPECT_EQ(Expand("[#SOURCEEXT#|#SOURCEFILEPART#]", "/a.b/file"), "[|file]");
}

TEST_F(TagEngineTest, LaterStepsSeeInsertedValuesEarlierOnesDoNot)
{
    WriteProject({"Notes of #TITLE# on #date#"},
                 {{"Greeting", {"Hi #AUTHOR#, #date#, #VAR2#"}}, {"Loop", {"#Greeting#"}}});
    state.Vars[2] = "v2";
    struct {
        const char* title;
        const char* author;
        const char* text;
        const char* expected;
    } const cases[] = {
        {"#AUTHOR# notes", "Ann", "#TITLE#", "Ann notes"},
        {"Atlas", "#TITLE#", "#AUTHOR#", "#TITLE#"},
        {"#NOTES#", "Ann", "#TITLE#", "Notes of #TITLE# on 05/03/2024"},
        {"Atlas", "Ann", "#greeting#", "Hi #AUTHOR#, 05/03/2024, v2"},
        // Custom tags run in list order: a value naming an earlier one waits for the next pass.
        {"Atlas", "Ann", "#Loop#", "#Greeting#"},
        // "#" marks are shared left to right; an escape's "#" is not searched by its own step.
        {"Atlas", "Ann", "#HASH#TITLE#HASH#", "#HASHAtlasHASH#"},
        {"Atlas", "Ann", "#HASH#HASH#", "#HASH#"},
        {"#comma#", "Ann", "#TITLE#", ","},
    };
    for (const auto& c : cases) {
        state.project.Title = c.title;
        state.project.Author = c.author;
        EXPECT_EQ(Expand(c.text), c.expected) << c.text;
    }
}

TEST_F(TagEngineTest, NotesAndCustomTags)
{
    WriteProject({"", "A", " \t", "", "B", ""},
                 {{"Greeting", {"Hello", "", "World"}},
                  {"#Marked#", {"  M  "}},
                  {"Empty", {}},
                  {"", {"blank name"}},
                  {"Caf\xC3\xA9", {"coffee"}}});
    const TCase cases[] = {
        {"#NOTES#", "A\r\nB"},
        {"<#notes#>", "<A\r\nB>"},
        {"#greeting#!", "Hello\r\nWorld!"},
        {"#GREETING# #Greeting#", "Hello\r\nWorld Hello\r\nWorld"},
        {"#Marked#|#MARKED#", "M|M"},
        {"[#Empty#]", "[]"},
        {"[#Missing#]", "[#Missing#]"},
        {"a##b", "a##b"},
        {"#CAF\xC3\x89#", "coffee"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Expand(c.text), c.expected) << c.text;
}

TEST_F(TagEngineTest, MissingProjectFileGivesEmptyValues)
{
    for (const std::string& fileName : {std::string(), Path("absent.mgproj")}) {
        state.project.FileName = fileName;
        EXPECT_EQ(Expand("[#NOTES#][#Greeting#]"), "[][#Greeting#]") << fileName;
    }
}

TEST_F(TagEngineTest, ReadsTheProjectFileAndTheClockOnlyWhenATagNeedsThem)
{
    // A folder in place of the project file: reading it is an error the caller would see.
    state.project.FileName = dir.path().toStdString();
    int clockReadings = 0;
    SetClockForTesting([&] {
        ++clockReadings;
        return QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3));
    });
    EXPECT_EQ(Expand("no tags at all"), "no tags at all");
    // Once the property tags are replaced, no pair of "#" marks is left for a custom tag.
    EXPECT_EQ(Expand("#TITLE# by #AUTHOR# #1"), "Atlas by Ann #1");
    EXPECT_THROW(Expand("#Greeting#"), TIniIoError);
    EXPECT_EQ(clockReadings, 0);

    state.project.FileName = Path("absent.mgproj");
    EXPECT_EQ(Expand("#date# #time# #TITLE#"), "05/03/2024 09:07:03 Atlas");
    EXPECT_EQ(clockReadings, 1);
}

TEST_F(TagEngineTest, ProjectFileChangesAreSeenByTheNextCall)
{
    WriteProject({"first"}, {{"Greeting", {"Hello"}}});
    EXPECT_EQ(Expand("#NOTES# #Greeting#"), "first Hello");

    // Written through the store.
    WriteProject({"second"}, {{"Greeting", {"Bye"}}});
    EXPECT_EQ(Expand("#NOTES# #Greeting#"), "second Bye");

    // Written by another program. Such changes are looked for through the file's stamp at the
    // next call, in a new source file or the same one.
    const auto writeInPlace = [this](const char* text) {
        test::WriteText(state.project.FileName, text);
    };
    writeInPlace("[Notes]\r\nCount=1\r\n1=third\r\n\r\n[MojoTags]\r\nCount=1\r\n1=Greeting\r\n"
                 "\r\n[tag_Greeting]\r\nCount=1\r\n1=Welcome\r\n\r\n");
    EXPECT_EQ(Expand("#NOTES# #Greeting#", "b.txt"), "third Welcome");

    // In place, the same size, a modification time that differs in its nanoseconds only.
    struct stat before {};
    ASSERT_EQ(::stat(state.project.FileName.c_str(), &before), 0);
    writeInPlace("[Notes]\r\nCount=1\r\n1=THIRD\r\n\r\n[MojoTags]\r\nCount=1\r\n1=Greeting\r\n"
                 "\r\n[tag_Greeting]\r\nCount=1\r\n1=Welcome\r\n\r\n");
    struct timespec times[2] = {before.st_mtim, before.st_mtim};
    times[1].tv_nsec = (times[1].tv_nsec + 1) % 1'000'000'000;
    ASSERT_EQ(::utimensat(AT_FDCWD, state.project.FileName.c_str(), times, 0), 0);
    // The calls of one tick of the coarse clock share a look at the stamp: the change is made
    // before the next tick, as anything another program does before a call is.
    const std::int64_t tick = CoarseMonotonicNanoseconds();
    while (CoarseMonotonicNanoseconds() == tick) {
    }
    EXPECT_EQ(Expand("#NOTES#", "b.txt"), "THIRD");  // the same source file

    // Replaced by another file of the same size and time.
    {
        QSaveFile file(QString::fromStdString(state.project.FileName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Notes]\r\nCount=1\r\n1=forth\r\n\r\n[MojoTags]\r\nCount=1\r\n1=Greeting\r\n"
                   "\r\n[tag_Greeting]\r\nCount=1\r\n1=Welkome\r\n\r\n");
        ASSERT_TRUE(file.commit());
    }
    ASSERT_EQ(::utimensat(AT_FDCWD, state.project.FileName.c_str(), times, 0), 0);
    EXPECT_EQ(Expand("#NOTES# #Greeting#", "c.txt"), "forth Welkome");

    ASSERT_TRUE(QFile::remove(QString::fromStdString(state.project.FileName)));
    EXPECT_EQ(Expand("[#NOTES#][#Greeting#]", "d.txt"), "[][#Greeting#]");
}

TEST_F(TagEngineTest, DateAndTimeTagsFollowTheClockAndLocale)
{
    const TCase cases[] = {
        {"#date#", "05/03/2024"},
        {"#time#", "09:07:03"},
        {"#datetime#", "05/03/2024 09:07:03"},
        {"#stamp#", "05-03-2024 09-07-03"},
        {"#day#.#month#.#year#", "05.03.2024"},
        {"#daymonthyear#|#yearmonthday#", "05032024|05032024"},
        {"#hour#|#hourmin#|#hourminute#|#minute#|#second#", "09|0907|0907|07|03"},
        {"#DayOfWeek#", "Tuesday"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Expand(c.text), c.expected) << c.text;

    // Another locale: another format and another language.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(Expand("#date# #dayofweek#"), "05.03.2024 Dienstag");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(Expand("#date# #dayofweek#"), "05/03/2024 Tuesday");
}

TEST_F(TagEngineTest, SystemFolderTagsAndEscapes)
{
    const std::string temp = GetTempFolder();
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {"[#windir#]", "[]"},
        {"#sysdrive#|#SD#", "/|/"},
        {"#tempdir#", temp},
        {"#user#@#computer#", GetUserNameText() + "@" + GetComputerNameText()},
        {"#appdata#", ShellFolder("AppData")},
        {"#desktop##personal##mymusic##mypictures##myvideo##templates#",
         ShellFolder("Desktop") + ShellFolder("Personal") + ShellFolder("My Music")
             + ShellFolder("My Pictures") + ShellFolder("My Video") + ShellFolder("Templates")},
        {"#startup##fonts##cache##startmenu##programs#",
         ShellFolder("Startup") + ShellFolder("Fonts") + ShellFolder("Cache")
             + ShellFolder("Start Menu") + ShellFolder("Programs")},
        {"#history##recent##favorites##cookies##sendto#", "/////"},
        {"#comma##semicolon##at##perc##hash#", ",;@%#"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Expand(c.text), c.expected) << c.text;

    const std::string tempFile = Expand("#tempfile#");
    EXPECT_EQ(tempFile.rfind(temp, 0), 0u) << tempFile;
    EXPECT_EQ(tempFile.substr(tempFile.size() - 4), ".tmp");
    EXPECT_GT(tempFile.size(), temp.size() + 4);
}

TEST_F(TagEngineTest, Variables)
{
    for (int k = 0; k < 10; ++k)
        state.Vars[static_cast<std::size_t>(k)] = "v" + std::to_string(k);
    state.Vars[1] = "#VAR2#";
    state.Vars[3] = "#VAR0#";
    EXPECT_EQ(Expand("#VAR0##var9#"), "v0v9");
    EXPECT_EQ(Expand("#VAR1#"), "v2");      // a later variable in a value is expanded
    EXPECT_EQ(Expand("#VAR3#"), "#VAR0#");  // an earlier one waits
    EXPECT_EQ(Expand("#VAR10# #VARIOUS#"), "#VAR10# #VARIOUS#");
}

// The scan that picks the steps must never change a result: every text comes out as it
// does when each step searches the whole text.
TEST_F(TagEngineTest, ScanGivesTheSameResultsAsSearchingEveryStep)
{
    WriteProject({"N"}, {{"Greeting", {"G#TITLE#"}}, {"x", {"#"}}, {"NOTES", {"custom"}}});
    state.Vars[4] = "#da";
    const char* const texts[] = {
        "#DA#TITLE#E#",            // the title "T" makes "#DATE#" out of two pieces
        "#TITLE#AUTHOR#",
        "#T\xC4\xB1TLE# #\xC5\xBFUBJECT#",  // dotless i and long s upper-case to I and S
        "#\xC4\xB1NCLUDE=missing.txt#",
        "#x#TITLE#x#",
        "#VAR4#te#",
        "#greeting##NOTES##notes#",
        "a # b ## c ### d",
        "#\xFF#TITLE#\xC3#",
        "#TITLE#date#TIME#",
        "#HASH#HASH#HASH#",
    };
    state.project.Title = "T";
    for (const char* text : texts) {
        const std::size_t before = state.lbLog.Count();
        const std::string fast = Expand(text);
        const std::size_t afterFast = state.lbLog.Count();
        TTagScan::SetDisabledForTesting(true);
        const std::string plain = Expand(text);
        TTagScan::SetDisabledForTesting(false);
        EXPECT_EQ(fast, plain) << text;
        EXPECT_EQ(afterFast - before, state.lbLog.Count() - afterFast) << text;
    }
}

// Common lines are expanded in one pass over the text; everything else goes through the steps.
// Whichever way a text takes, it must come out as the steps alone make it: text, log and
// variables alike.
TEST_F(TagEngineTest, OnePassGivesTheSameResultsAsTheSteps)
{
    WriteProject({"N1", "N2"},
                 {{"Greeting", {"Hello"}},
                  {"Hashed", {"a # b"}},
                  {"NOTES", {"custom notes"}},
                  {"Day", {"custom day"}},
                  {"Clu", {"CLUDE=nothing.txt"}},
                  {"\xC4\xB1tem", {"dotless"}},  // upper-cases to ITEM
                  {"greeting", {"second greeting"}},
                  {std::string(70, 'L'), {"long"}},
                  {"Empty", {}}});
    state.project.Title = "T";
    state.Vars[1] = "v1";
    const std::string longTag = "#" + std::string(70, 'l') + "#";
    std::string manyTags;
    for (int i = 0; i < 17; ++i)
        manyTags += "#TITLE#.";
    const std::string texts[] = {
        "plain #TITLE# text",
        "#title# and #Title# and #TITLE#",
        "#TITLE##AUTHOR#",
        "#TITLE#AUTHOR#",                 // a lone third mark
        "#AU#TITLE#HOR#",                 // the title "T" joins "#AUTHOR#"
        "#DA#TITLE#E#",
        "#date# #TITLE# #Greeting# #AUTHOR# #day#",
        "#date#x#TITLE#y#date#",          // a property tag between two later ones
        "#date#Gree#TITLE#ing#date#",     // ... and the title joins "#GreeTing#" between them
        "#TITLE#TITLE#TITLE#",            // the text between two tags is a tag
        "#TITLE#Greeting#AUTHOR#",
        "#Hashed# #TITLE#",               // a value with "#"
        "#HASH# #perc# #comma#",
        "#unknown# #TITLE#",
        "#", "##", "###", "a # b", "# #TITLE#", "#TITLE# #",
        "#INCLUDE=missing.txt# #TITLE#",
        "#TITLE#INCLUDE=missing.txt#date#",
        "#\xC4\xB1NCLUDE=missing.txt",
        "#PROMPTFILE #TITLE#",
        "#VAR1# #TITLE#",
        "#VAR1#IN#Clu#",                  // a custom value completes a directive
        "#NOTES# #notes#",
        "#T\xC4\xB1TLE# #TITLE#",         // dotless i in a tag
        "\xC4\xB1 #TITLE# \xC5\xBF",      // dotless i and long s elsewhere
        "caf\xC3\xA9 #Greeting# \xC3\xBC",
        "#Greeting#\xC3\xA9\xC3\xA9#date#",  // non-ASCII between two tags
        "#ITEM# #item#",
        "#Empty#Greeting#Empty#",
        longTag + " " + longTag,
        manyTags,
        "#SOURCEFILEPART# #DESTEXT# #SOURCEPATH# #DESTFILEPART# #BOILERNAME# #SOURCEEXT#",
        "#\xFF#TITLE#\xC3#",
    };
    const auto messagesFrom = [this](std::size_t first) {
        const std::vector<std::string> all = Messages();
        return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(first),
                                        all.end());
    };
    for (const std::string& text : texts) {
        state.Vars[1] = "v1";
        const std::size_t before = state.lbLog.Count();
        std::string onePass = text;
        const bool marksLeft =
            engine.ExpandTagsInPlace(onePass, "/src/dir/Page.HTML", "/out/dir/page.html", "plate");
        // A text said to hold no "#" holds none: the run stops expanding it.
        EXPECT_TRUE(marksLeft || onePass.find('#') == std::string::npos) << text;
        const std::vector<std::string> logOnePass = messagesFrom(before);
        const auto varsOnePass = state.Vars;

        state.Vars[1] = "v1";
        const std::size_t middle = state.lbLog.Count();
        TTagEngine::SetOnePassForTesting(false);
        const std::string steps =
            Expand(text, "/src/dir/Page.HTML", "/out/dir/page.html", "plate");
        TTagEngine::SetOnePassForTesting(true);
        const std::vector<std::string> logSteps = messagesFrom(middle);

        EXPECT_EQ(onePass, steps) << text;
        EXPECT_EQ(logOnePass, logSteps) << text;
        EXPECT_EQ(varsOnePass, state.Vars) << text;
    }
}

// A project file that cannot be read is an error only for a text whose steps read it.
TEST_F(TagEngineTest, OnePassReadsTheProjectFileOnlyWhereTheStepsDo)
{
    state.project.FileName = dir.path().toStdString();
    state.project.Title = "T";
    EXPECT_EQ(Expand("#AU#TITLE#HOR#"), state.project.Author);
    EXPECT_EQ(Expand("#TITLE# #AUTHOR#"), "T Ann");
    EXPECT_THROW(Expand("#TITLE# #date#"), TIniIoError);
    EXPECT_THROW(Expand("#Greeting#"), TIniIoError);
}

} // namespace
} // namespace mivo::test
