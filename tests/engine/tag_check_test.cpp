// The editor's checks of a text, as a table of texts and the pieces they flag, with files in a
// temporary project folder.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <utility>
#include <vector>

#include "engine/tag_check.h"
#include "test_files.h"

namespace mivo {
namespace {

using TFlags = std::vector<std::pair<std::string, std::string>>;  // flagged text, message

// Gives each test its own folder with three empty files, so that a name like head.txt exists and
// gone.txt does not. Check runs the checker on a text against that folder, and Flags turns the
// reported positions back into text that a table can state.
class TagCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The slash at the end matters: the tests build the expected paths by appending a bare
        // file name to this string.
        folder_ = dir_.path().toStdString() + "/";
        for (const char* name : {"head.txt", "a b.txt", "page.tpl"}) {
            test::WriteText(dir_.filePath(QString::fromLatin1(name)), "");
        }
    }

    TTagCheck Check(const std::string& text, bool plate = false) const
    {
        TTagCheckInput input;
        input.text = text;
        input.folder = folder_;
        // One name is bare and one carries its marks. Both forms must be recognised, as the
        // #Greeting# and #FOOTER# row below shows, whatever the case.
        input.customTags = {"Greeting", "#Footer#"};
        input.plate = plate;
        return CheckTags(input);
    }

    static TFlags Flags(const std::string& text, const TTagCheck& check)
    {
        TFlags flags;
        // A problem covers start up to but not including end. In "x #INCLUDE=gone.txt# y" the file
        // name runs from 11 to 19, so substr(11, 8) gives "gone.txt".
        for (const TTagProblem& p : check.problems)
            flags.emplace_back(text.substr(p.start, p.end - p.start), p.message);
        return flags;
    }

    // Removes the folder when the fixture is destroyed, so the files last for the whole test.
    QTemporaryDir dir_;
    std::string folder_;
};

// Each row pairs a text with its exact flags in order, so an extra problem fails as surely as a
// missing one. For a file, the flagged piece leaves out blanks and quotes around the name, but
// #INCLUDEEXT= flags its whole argument, extension included. An unclosed directive is flagged up
// to the line end at most.
TEST_F(TagCheckTest, FlagsMissingFilesOpenDirectivesAndNearMisses)
{
    const std::string missing = folder_ + "gone.txt";
    const struct {
        std::string text;
        TFlags flags;
    } cases[] = {
        {"<p>#COPYRIGHT#</p>", {{"#COPYRIGHT#", "#COPYRIGHT# is not a tag: did you mean #COPYWRITE#?"}}},
        {"#MODIFIED#", {{"#MODIFIED#", "#MODIFIED# is not a tag: did you mean #MODIFED#?"}}},
        {"#autor# #Greting#", {{"#autor#", "#autor# is not a tag: did you mean #author#?"},
                               {"#Greting#", "#Greting# is not a tag: did you mean #GREETING#?"}}},
        {"#VAR10#", {{"#VAR10#", "#VAR10# is not a tag: did you mean #VAR1#?"}}},
        {"x #INCLUDE=gone.txt# y", {{"gone.txt", "Missing include file [" + missing + "]"}}},
        {"#INCLUDE= \"gone.txt\" #", {{"gone.txt", "Missing include file [" + missing + "]"}}},
        {"#INCLUDEEXT=.html|gone.txt#", {{".html|gone.txt", "Missing include file [" + missing + "]"}}},
        {"#SHELL=gone.txt#", {{"gone.txt", "Missing shell file [" + missing + "]"}}},
        {"a\n#RANDOM=a|b\nc", {{"#RANDOM=a|b", "#RANDOM= has no closing \"#\""}}},
        {"#promptfile", {{"#promptfile", "#PROMPTFILE has no closing \"#\""}}},
        {"#TITLE##COPYRIGHT#", {{"#COPYRIGHT#", "#COPYRIGHT# is not a tag: did you mean #COPYWRITE#?"}}},
        // Never flagged: tags, existing files, colours, anchors, prose, pieces split by a line
        // end, names a tag fills in, words far from every tag.
        {"#TITLE# #title# #Greeting# #FOOTER# #VAR9# #HASH# #PromptFile#", {}},
        {"#INCLUDE=head.txt# #include='a b.txt'# #INCLUDEEXT=.html|head.txt#", {}},
        {"a { color: #fff; background:#000000 } #fff#", {}},
        {"<a href=\"#top\">up</a> <a href=#top>up</a> &#160;#", {}},
        {"Issue #12 and #13 are fixed. C# and F# too. ## Heading ##", {}},
        {"#COPY\nRIGHT#", {}},
        {"#INCLUDE=#SOURCEPATH#gone.txt#", {}},
        {"#PAGE# #NAME# #HOME# #SOURCE# #USERNAME# #ab#", {}},
        {"#INCLUDEEXT=gone.txt#", {}},  // malformed: the run says so, the file is unknown
    };
    for (const auto& c : cases) {
        // Adds the text to any failure message, as the loop runs all rows from the same source
        // line.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Flags(c.text, Check(c.text)), c.flags);
    }
}

// Links are the pieces of text that lead to an existing file; a name whose file is missing becomes
// a problem instead.
TEST_F(TagCheckTest, LinksExistingIncludesAndPlateTemplates)
{
    // Mixes both kinds of line end and puts blanks around page.tpl, which must not become part of
    // the link or its path. The #SHELL= file exists, so it is no problem, but it gets no link
    // either: two links are expected, not three.
    const std::string text = "#INCLUDE=head.txt#\r\nTEMPLATE= page.tpl \r\nTEMPLATE=gone.tpl\n#SHELL=head.txt#";
    const TTagCheck plate = Check(text, /*plate=*/true);
    // Stops the test here on a wrong count, since the lines below index into the vector.
    ASSERT_EQ(plate.links.size(), 2u);
    EXPECT_EQ(text.substr(plate.links[0].start, plate.links[0].end - plate.links[0].start), "head.txt");
    EXPECT_EQ(plate.links[0].path, folder_ + "head.txt");
    EXPECT_EQ(text.substr(plate.links[1].start, plate.links[1].end - plate.links[1].start), "page.tpl");
    EXPECT_EQ(plate.links[1].path, folder_ + "page.tpl");
    EXPECT_EQ(Flags(text, plate),
              (TFlags{{"gone.tpl", "Missing template file [" + folder_ + "gone.tpl]"}}));

    // Outside a plate, TEMPLATE= is text; without a folder no file is looked at.
    EXPECT_TRUE(Check(text).problems.empty());
    // The folder stays empty here. The same text is flagged in the first test, where a folder is
    // set.
    TTagCheckInput noFolder;
    noFolder.text = "#INCLUDE=gone.txt#";
    EXPECT_TRUE(CheckTags(noFolder).problems.empty());
}

// Field names are checked against the header of the data file that the text names, or against the
// project's fields where it names none. With neither known, no field is flagged. Case does not
// matter: $field=Slug$ matches the column slug.
TEST_F(TagCheckTest, DataFilesAndTheirFields)
{
    test::WriteText(dir_.filePath("team.csv"), "name,slug\nAnn,ann\n");
    const std::string gone = folder_ + "gone.csv";
    const struct {
        std::string text;
        bool plate;
        std::vector<std::string> projectFields;
        TFlags flags;
    } cases[] = {
        {"#EACHROW=team.csv|<li>$FIELD=name$ $field=Slug$</li>#", false, {}, {}},
        {"#EACHROW=gone.csv|x#", false, {}, {{"gone.csv", "Missing data file [" + gone + "]"}}},
        {"#EACHROW='team.csv'|$FIELD=nick$#", false, {},
         {{"nick", "No data file of the project has a field [nick]"}}},
        // A template's fields come from the plate's data: checked against the project's.
        {"#FIELD=name# #FIELD=role#", false, {"Name", "Role"}, {}},
        {"#FIELD=nick#", false, {"name"}, {{"nick", "No data file of the project has a field [nick]"}}},
        {"#FIELD=anything#", false, {}, {}},  // no data known: nothing to check against
        {"DATA=team.csv\nOUTFILE=x.html\n#FIELD=slug# #FIELD=nick#", true, {},
         {{"nick", "No data file of the project has a field [nick]"}}},
        {"DATA = gone.csv\n", true, {}, {{"gone.csv", "Missing data file [" + gone + "]"}}},
        {"#EACHROW=team.csv#", false, {}, {}},  // malformed: the run says so
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Filled in by hand because Check has no parameter for the project's fields.
        TTagCheckInput input;
        input.text = c.text;
        input.folder = folder_;
        input.plate = c.plate;
        input.fieldNames = c.projectFields;
        const TTagCheck check = CheckTags(input);
        EXPECT_EQ(Flags(c.text, check), c.flags);
        // Picks the rows that name the existing file in a well-formed #EACHROW=, which must also
        // link to it. The "|" test leaves out the malformed "#EACHROW=team.csv#", for which no
        // link is asserted.
        if (c.flags.empty() && c.text.find("team.csv") != std::string::npos &&
            c.text.find('|') != std::string::npos) {
            ASSERT_EQ(check.links.size(), 1u);
            EXPECT_EQ(check.links[0].path, folder_ + "team.csv");
        }
    }
}

} // namespace
} // namespace mivo
