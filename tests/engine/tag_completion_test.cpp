// The list the editor offers while a tag is typed, as a table of lines up to the caret.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <string>
#include <vector>

#include "engine/data_file.h"
#include "engine/tag_completion.h"
#include "project/ini_store.h"
#include "test_files.h"

namespace mivo {
namespace {

// Keeps the order of the entries, so the comparisons below check the order of the offered list as
// well as its contents.
std::vector<std::string> Labels(const TTagCompletion& completion)
{
    std::vector<std::string> labels;
    for (const TTagEntry& entry : completion.entries)
        labels.push_back(entry.label);
    return labels;
}

// There are three outcomes. A match gives a completion with entries; no match gives no completion
// at all while typing, but an empty one when the user asked for the list. The start is the offset
// of the "#" that opens the tag: 4 in "<h1>#TI", and 16 in "#INCLUDE=a.txt# #DESTE", where the "#"
// at 14 closes the directive before it.
TEST(TagCompletionTest, OffersMatchingTagsInTheCaseTypedAndNothingWhereATagCannotStart)
{
    // The custom name "title" repeats a built-in tag, yet #TITLE# must appear once in the first
    // row. "#Footer#" is given with its marks and must not get a second pair.
    const std::vector<TTagEntry> catalog = TagCatalog({"Greeting", "#Footer#", "title"});
    const struct {
        const char* beforeCaret;
        bool asked;
        bool offered;
        std::size_t start;
        std::vector<std::string> labels;
    } cases[] = {
        {"<h1>#TI", false, true, 4, {"#TIME#", "#TITLE#"}},
        {"#ti", false, true, 0, {"#time#", "#title#"}},
        {"#Sou", false, true, 0, {"#SOURCEDIR#", "#SOURCEEXT#", "#SOURCEFILE#", "#SOURCEFILEPART#", "#SOURCEPATH#"}},
        {"#VAR", false, true, 0, {"#VAR0#", "#VAR1#", "#VAR2#", "#VAR3#", "#VAR4#", "#VAR5#", "#VAR6#", "#VAR7#", "#VAR8#", "#VAR9#"}},
        {"#incl", false, true, 0, {"#include=", "#includeext="}},
        {"#PROMPT", false, true, 0, {"#PROMPT=", "#PROMPTFILE"}},
        {"#gr", false, true, 0, {"#greeting#"}},
        {"#FOO", false, true, 0, {"#FOOTER#"}},
        // After a closed tag, the next "#" opens again.
        {"#TITLE# and #AU", false, true, 12, {"#AUTHOR#"}},
        {"#INCLUDE=a.txt# #DESTE", false, true, 16, {"#DESTEXT#"}},
        // Nothing to offer: a closed tag, a digit first, no match, a blank after the "#".
        {"#TITLE#ti", false, false, 0, {}},
        {"#1", false, false, 0, {}},
        {"#QQ", false, false, 0, {}},
        {"# T", false, false, 0, {}},
        {"#", false, false, 0, {}},
        // Colours, anchors and entities, until the user asks.
        {"color: #fff", false, false, 0, {}},
        {"a { background: #dad", false, false, 0, {}},
        {"<td bgcolor=\"#fa", false, false, 0, {}},
        {"<a href=#top", false, false, 0, {}},
        {"<a href=\"#top", false, false, 0, {}},
        {"fill: url(#grad", false, false, 0, {}},
        {"&#x", false, false, 0, {}},
        {"color: #fff", true, false, 0, {}},  // asked: offered, but nothing starts with FFF
        {"<a href=\"#te", false, false, 0, {}},
        {"<a href=\"#te", true, true, 9, {"#tempdir#", "#tempfile#", "#templates#"}},
        // A colour stops looking like one at its first letter past F.
        {"Note: #DAT", false, true, 6, {"#DATE#", "#DATETIME#"}},
        // A quoted attribute holds tags as well.
        {"<meta content=\"#AUTH", false, true, 15, {"#AUTHOR#"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.beforeCaret);
        const auto completion = CompleteTag(c.beforeCaret, catalog, c.asked);
        // Rows that were asked for go on to the checks below even when nothing matches, because
        // they still return a completion.
        if (!c.offered && !c.asked) {
            EXPECT_FALSE(completion.has_value());
            continue;
        }
        // The branches below dereference the optional, so the test must stop here if it is empty.
        ASSERT_TRUE(completion.has_value());
        if (c.offered) {
            EXPECT_EQ(completion->start, c.start);
            EXPECT_EQ(Labels(*completion), c.labels);
        } else {
            EXPECT_TRUE(completion->entries.empty());
        }
    }
}

// The only tag in the text is closed, so there is no prefix to filter by and the whole catalog
// comes back. The start is then the caret itself: the text is 21 characters long.
TEST(TagCompletionTest, AskedWithoutAnOpenTagOffersEverythingAtTheCaret)
{
    const std::vector<TTagEntry> catalog = TagCatalog({});
    const auto completion = CompleteTag("Dear #TITLE# reader, ", catalog, /*asked=*/true);
    ASSERT_TRUE(completion.has_value());
    EXPECT_EQ(completion->start, 21u);
    EXPECT_EQ(completion->entries.size(), catalog.size());
}

// A directive that needs an argument is inserted as "#INCLUDE=#" with the caret one place back,
// between "=" and the closing mark. #PROMPTFILE# takes none, so its caret stays at the end, but it
// still has a call tip, unlike a plain tag.
TEST(TagCompletionTest, DirectivesInsertTheirMarksAndCarryTheirSyntax)
{
    // TITLE clashes with a built-in tag on purpose. Intro is new, and the table looks it up as
    // INTRO because the catalog holds names in upper case.
    const std::vector<TTagEntry> catalog = TagCatalog({"TITLE", "Intro"});
    const struct {
        const char* name;
        const char* insert;
        std::size_t caretBack;
        const char* callTip;
    } cases[] = {
        {"INCLUDE", "#INCLUDE=#", 1, "#INCLUDE=file#"},
        {"INCLUDEEXT", "#INCLUDEEXT=#", 1, "#INCLUDEEXT=.ext|file#"},
        {"RANDOM", "#RANDOM=#", 1, "#RANDOM=a|b|c#"},
        {"SETVAR", "#SETVAR=#", 1, "#SETVAR=VAR0|value#"},
        {"PROMPTFILE", "#PROMPTFILE#", 0, "#PROMPTFILE#"},
        {"TITLE", "#TITLE#", 0, ""},
        {"INTRO", "#INTRO#", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Counts the matches, because the checks inside the loop would pass unnoticed if the name
        // were not in the catalog at all.
        std::size_t found = 0;
        for (const TTagEntry& entry : catalog) {
            if (entry.name != c.name)
                continue;
            ++found;
            EXPECT_EQ(entry.insert, c.insert);
            EXPECT_EQ(entry.caretBack, c.caretBack);
            EXPECT_EQ(entry.callTip, c.callTip);
        }
        EXPECT_EQ(found, 1u);  // a custom tag named as a built-in one is listed once
    }
}

// The tip belongs to the moment "=" is typed: one more character, as in "#include=a", and it is
// gone. The directive is recognised in any case but shown in upper case. An "=" after plain text
// or after a tag without an argument gives an empty tip.
TEST(TagCompletionTest, TypingADirectivesEqualsSignShowsItsSyntax)
{
    const struct {
        const char* beforeCaret;
        const char* tip;
    } cases[] = {
        {"<p>#include=", "#INCLUDE=file#"},
        {"#IncludeExt=", "#INCLUDEEXT=.ext|file#"},
        {"#TITLE# #setvar=", "#SETVAR=VAR0|value#"},
        {"#include=a", ""},
        {"x=", ""},
        {"#TITLE=", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.beforeCaret);
        EXPECT_EQ(DirectiveSyntaxBefore(c.beforeCaret), c.tip);
    }
}

// Names come back in the order and case in which the project file lists them.
TEST(TagCompletionTest, CustomTagNamesComeFromTheProjectFile)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("p.mgproj").toStdString();
    {
        TBigIniFile ini(path);
        ini.WriteNumberedList("MojoTags", {"Greeting", "Footer"});
        // The names are read back through the path, so they have to be on disk first.
        ini.UpdateFile();
    }
    EXPECT_EQ(ProjectCustomTagNames(path), (std::vector<std::string>{"Greeting", "Footer"}));
    // An empty path and a path with no file behind it both give an empty list, not an error.
    EXPECT_TRUE(ProjectCustomTagNames("").empty());
    EXPECT_TRUE(ProjectCustomTagNames(dir.filePath("none.mgproj").toStdString()).empty());
}

// Columns of all the data files in the folder are merged and sorted. "name" and "Name" differ only
// in case, so they count as one field, and package.json adds nothing because it holds an object
// instead of a list of rows.
TEST(TagCompletionTest, FieldsOfTheProjectsDataFilesAreOffered)
{
    QTemporaryDir dir;
    test::WriteText(dir.filePath("team.csv"), "name,slug\nAnn,ann\n");
    test::WriteText(dir.filePath("more.json"), "[{\"Name\": \"x\", \"role\": \"y\"}]");
    test::WriteText(dir.filePath("package.json"), "{\"not\": \"rows\"}");
    const std::vector<std::string> fields = DataColumnsInFolder(dir.path().toStdString() + "/");
    EXPECT_EQ(fields, (std::vector<std::string>{"Name", "role", "slug"}));

    // The typed prefix is in lower case, so the labels are too, and the column "Name" is offered
    // as #field=name#. The bare directive comes before the fields.
    const auto completion = CompleteTag("<p>#fi", TagCatalog({}, fields), false);
    ASSERT_TRUE(completion);
    std::vector<std::string> labels;
    for (const TTagEntry& entry : completion->entries)
        labels.push_back(entry.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"#field=", "#field=name#", "#field=role#",
                                                "#field=slug#"}));
    // Entry 1 is the first field, after the bare directive. Its call tip keeps FIELD in upper case
    // even though the label follows the typed case.
    EXPECT_EQ(completion->entries[1].callTip, "#FIELD=name#");
}

} // namespace
} // namespace mivo
