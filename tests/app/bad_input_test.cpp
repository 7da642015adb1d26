// Input a user should not have to worry about, in an unattended run: huge lines, binary files,
// many files, expansions that keep producing themselves, odd names in the stores, a folder
// tree that loops, and paths with blanks, quotes and non-ASCII letters.

#include <QFile>
#include <QDir>

#include "app/fault_fixture.h"
#include "base/text_helpers.h"

namespace mivo::test {
namespace {

using namespace std::string_literals;

class BadInput : public TProgramFixture {
protected:
    TProgramResult RunProject(const std::string& mask = "*.txt", const std::string& extra = {})
    {
        WriteProject("p.mgproj", "src/", "out/", mask, extra);
        return Run({root + "p.mgproj", "-comp"});
    }

    // The project's log as written into its file.
    TStringList SavedLog() const
    {
        TBigIniFile ini(root + "p.mgproj");
        TStringList log;
        ini.ReadNumberedList("Log", log, "<missing item>");
        return log;
    }

    // Every line of a store ends with CR LF; no lone CR or LF.
    static bool WellFormed(const std::string& bytes)
    {
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'))
                return false;
            if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))
                return false;
        }
        return true;
    }
};

TEST_F(BadInput, TenMegabyteLineIsExpandedWhole)
{
    const std::string body(10 * 1024 * 1024, 'y');
    WriteFile("src/long.txt", body + "#TITLE#\r\nnext\r\n");
    const TProgramResult r = RunProject();
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ReadFile("out/long.txt"), body + "Fault\r\nnext\r\n");
}

// A file without "#" keeps every byte, line ends included.
TEST_F(BadInput, BinaryFileKeepsEveryByte)
{
    std::string bytes;
    for (int round = 0; round < 64; ++round)
        for (int b = 0; b < 256; ++b)
            if (b != '#')
                bytes.push_back(static_cast<char>(b));
    WriteFile("src/blob.txt", bytes);
    const std::string crlf = "\x01\x02\r\n\x00\xff\r\nend\r\n"s;
    WriteFile("src/crlf.txt", crlf);
    const TProgramResult r = RunProject();
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ReadFile("out/blob.txt"), bytes);
    EXPECT_EQ(ReadFile("out/crlf.txt"), crlf);
}

// Named so that ctest can select or leave it: ctest -R HundredThousand. The sanitizer build
// takes 20,000 files.
TEST_F(BadInput, HundredThousandSmallFiles)
{
    const int folders = SanitizerBuild ? 20 : 100;
    constexpr int perFolder = 1000;
    const std::string total = FormatCount(folders * perFolder);
    for (int f = 0; f < folders; ++f) {
        const std::string folder = root + "src/d" + std::to_string(f) + "/";
        ASSERT_TRUE(QDir().mkpath(Q(folder)));
        for (int i = 0; i < perFolder; ++i)
            test::WriteText(folder + std::to_string(i) + ".txt", i == 0 ? "#TITLE#\n" : "x\n");
    }
    const TProgramResult r = RunProject();
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Found [" + total + "] files."), std::string::npos);
    EXPECT_NE(r.out.find("[" + total + "] files processed to [" + root + "out/]"), std::string::npos);
    EXPECT_EQ(ReadFile("out/d" + std::to_string(folders - 1) + "/0.txt"), "Fault\n");
    EXPECT_EQ(ReadFile("out/d7/999.txt"), "x\n");
}

TEST_F(BadInput, IncludeCycleAndRandomChainsEndWithALogLine)
{
    WriteFile("loop.mginc", "a#INCLUDE=loop.mginc#b");
    WriteFile("rand.mginc", "#RANDOM=$INCLUDE=rand.mginc$|$INCLUDE=rand.mginc$#");
    WriteFile("src/cycle.txt", "#INCLUDE=loop.mginc#\r\n#INCLUDE=rand.mginc#\r\n"
                               "#RANDOM=$RANDOM=|$RANDOM=#x|x#\r\n");
    const TProgramResult r = RunProject();
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Too many directives: stopped at [#INCLUDE=loop.mginc#] after 1000 in one "
                         "text; the rest were removed"),
              std::string::npos);
    // The cycle is cut after 1,000 rounds; the random chain gets one round per pass, so the
    // directive made by the third pass stays as text; a random value that is itself a random
    // directive is expanded within the same pass.
    EXPECT_EQ(ReadFile("out/cycle.txt"), std::string(1000, 'a') + std::string(1000, 'b') +
                                             "\r\n#INCLUDE=rand.mginc#\r\nx\r\n");
}

// Names with "[", "]", "=" and line breaks in custom tags and plates: the project and plate
// files stay stores whose every line is one line, and the names keep working.
TEST_F(BadInput, OddTagAndPlateNamesKeepTheFilesWellFormed)
{
    WriteFile("two.mginc", "line1\nline2");
    WriteFile("src/odd.mgBoiler",
              "[Boilers]\r\nCount=3\r\n1=[odd]\r\n2=p=q\r\n3=x]\r\n\r\n"
              "[Plate_[odd]]\r\nCount=3\r\n1=OUTFILE=odd.txt\r\n2=TEMPLATE=t.mgTemplate\r\n"
              "3=SETTAG=we]ird=[name|one$10$two\r\n\r\n"
              "[Plate_p=q]\r\nCount=3\r\n1=VAR0=$INCLUDE=two.mginc$\r\n2=SETTAG=$VAR0$|v\r\n"
              "3=OUTFILE=pq.txt\r\n\r\n"
              "[Plate_x]]\r\nCount=1\r\n1=OUTFILE=x.txt\r\n\r\n");
    WriteFile("t.mgTemplate", "plate #BOILERNAME#\r\n");
    WriteFile("src/uses.txt", "#we]ird=[name#\r\n");
    const TProgramResult r = RunProject();
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ReadFile("out/odd.txt"), "plate [odd]\r\n");
    EXPECT_EQ(ReadFile("out/pq.txt"), "plate p=q\r\n");
    EXPECT_EQ(ReadFile("out/x.txt"), "plate x]\r\n");
    EXPECT_EQ(ReadFile("out/uses.txt"), "one\r\ntwo\r\n");

    const std::string bytes = ReadFile("p.mgproj");
    EXPECT_TRUE(WellFormed(bytes));
    TBigIniFile ini(root + "p.mgproj");
    EXPECT_EQ(ini.ReadString("Properties", "Title", ""), "Fault");
    TStringList tags;
    ini.ReadNumberedList("MojoTags", tags, "");
    EXPECT_NE(std::find(tags.begin(), tags.end(), "we]ird=[name"), tags.end());
    TStringList value;
    ini.ReadNumberedList("tag_we]ird=[name", value, "");
    EXPECT_EQ(value, (TStringList{"one", "two"}));
    // The line break inside the other name became a blank, in the list and in the section.
    bool found = false;
    for (const std::string& t : tags)
        found = found || (t.find("line1") != std::string::npos && t.find_first_of("\r\n") == std::string::npos);
    EXPECT_TRUE(found);
    for (const std::string& s : ini.ReadSections())
        EXPECT_EQ(s.find_first_of("\r\n"), std::string::npos);
}

TEST_F(BadInput, SymbolicLinkLoopInTheSourceEnds)
{
    WriteFile("src/a.txt", "#TITLE#\r\n");
    WriteFile("src/sub/b.txt", "b\r\n");
    ASSERT_EQ(symlink(".", (root + "src/self").c_str()), 0);
    ASSERT_EQ(symlink("..", (root + "src/sub/up").c_str()), 0);
    ASSERT_EQ(symlink("../src", (root + "src/sub/again").c_str()), 0);
    const TProgramResult r = RunProject();
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Found [2] files."), std::string::npos) << r.out;
    EXPECT_EQ(ReadFile("out/a.txt"), "Fault\r\n");
    EXPECT_EQ(ReadFile("out/sub/b.txt"), "b\r\n");
    EXPECT_EQ(Entries("out"), (std::vector<std::string>{"a.txt", "sub"}));
}

TEST_F(BadInput, PathsWithBlanksQuotesAndNonAsciiLetters)
{
    const std::string folder = "pro ject 'single' \"double\" \xC3\xBCn\xC3\xAF/";
    const std::string source = folder + "Quellen \xC3\xA4 'x'/";
    const std::string dest = folder + "Ziel \xC3\x9F \"y\"/";
    const std::string name = "n\xC3\xA4me 'a' \"b\" $c.txt";
    WriteFile(source + name, "#TITLE#\r\n");
    WriteFile(source + "sub \xE2\x82\xAC/inner file.txt", "inner\r\n");
    WriteFile(folder + "inc \xC3\xA5.mginc", "included");
    WriteFile(source + "inc.txt", "#INCLUDE=inc \xC3\xA5.mginc#\r\n");
    WriteProject(folder + "p \xC3\xB6.mgproj", "Quellen \xC3\xA4 'x'/", "Ziel \xC3\x9F \"y\"/",
                 "*.txt");
    const TProgramResult r = Run({root + folder + "p \xC3\xB6.mgproj", "-comp"});
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_EQ(ReadFile(dest + name), "Fault\r\n");
    EXPECT_EQ(ReadFile(dest + "sub \xE2\x82\xAC/inner file.txt"), "inner\r\n");
    EXPECT_EQ(ReadFile(dest + "inc.txt"), "included\r\n");
    TBigIniFile ini(root + folder + "p \xC3\xB6.mgproj");
    EXPECT_EQ(ini.ReadString("Properties", "SourceDir", ""), "Quellen \xC3\xA4 'x'/");
}

} // namespace
} // namespace mivo::test
