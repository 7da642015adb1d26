// Pages made from data: a boiler plate run once per row of its DATA file, and #EACHROW=
// repeating a text for each row, the fields reached through #FIELD=.

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <QDirIterator>

#include "engine/boiler_plate.h"
#include "engine/processing_run.h"
#include "engine/fake_run_host.h"
#include "engine/tag_engine.h"
#include "engine/tag_test_fixture.h"
#include "project/ini_store.h"
#include "project/project_state.h"
#include "test_files.h"

namespace mivo::test {
namespace {

constexpr char Team[] =
    "name,slug,role\r\n"
    "Ann Lee,ann,\"Editor, \"\"chief\"\"\"\r\n"
    "Bob,bob,$TITLE$ #TITLE#\r\n";

class DataRows : public TTagFixture {
protected:
    void SetUp() override
    {
        TTagFixture::SetUp();
        state.project.Title = "Garden";
        state.project.MaintainDirs = true;
        state.project.Overwrite = true;
        dest = Path("out/");
        QDir().mkpath(QString::fromStdString(dest));
        WriteFile("team.csv", Team);
    }

    void RunPlates(const std::vector<std::pair<std::string, TStringList>>& plates)
    {
        const std::string file = Path("site.mgBoiler");
        {
            TBigIniFile store(file);
            TStringList names;
            for (const auto& [name, lines] : plates) {
                names.push_back(name);
                store.WriteNumberedList("Plate_" + name, lines);
            }
            store.WriteNumberedList("Boilers", names);
        }
        RunBoilerPlate(engine, state, host, file, dest);
    }

    std::string dest;
};

TEST_F(DataRows, APlateRunsOncePerRowAndTheNextPlateDoesNotInheritItsData)
{
    WriteFile("person.mgTemplate", "<h1>#FIELD=Name#</h1>\n<p>#field=ROLE# of #TITLE#</p>\n");
    WriteFile("index.mgTemplate", "[#FIELD=name#]\n");
    RunPlates({{"people", {"DATA=team.csv", "OUTFILE=team/$FIELD=slug$.html",
                           "TEMPLATE=person.mgTemplate", "VAR1=$FIELD=nickname$"}},
               {"index", {"OUTFILE=index.html", "TEMPLATE=index.mgTemplate"}}});
    EXPECT_EQ(ReadText(dest + "team/ann.html"),
              "<h1>Ann Lee</h1>\n<p>Editor, \"chief\" of Garden</p>\n");
    // A value's "$" is text; a "#TITLE#" spelled out in the data is read like included text.
    EXPECT_EQ(ReadText(dest + "team/bob.html"), "<h1>Bob</h1>\n<p>$TITLE$ Garden of Garden</p>\n");
    EXPECT_EQ(ReadText(dest + "index.html"), "[]\n");
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{
                  "Warning: no field [nickname] in data file [" + Path("team.csv") +
                      "]; it gives nothing",
                  "Warning: [#FIELD=name#] stands outside a row of data and gives nothing"}));
}

TEST_F(DataRows, ADataFileThatCannotBeReadWritesNothingForItsPlate)
{
    WriteFile("bad.csv", "name\n\"open\n");
    WriteFile("page.mgTemplate", "x\n");
    RunPlates({{"bad", {"DATA=bad.csv", "OUTFILE=bad.html", "TEMPLATE=page.mgTemplate"}},
               {"gone", {"DATA=gone.json", "OUTFILE=gone.html"}}});
    EXPECT_FALSE(Exists(dest + "bad.html"));
    EXPECT_FALSE(Exists(dest + "gone.html"));
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{
                  "Data file [" + Path("bad.csv") +
                      "] cannot be read: the quoted field at row 2, column 1 is never closed - "
                      "nothing written for boiler plate [bad]",
                  "Data file [" + Path("gone.json") +
                      "] - Missing! (No such file or directory) - nothing written for boiler "
                      "plate [gone]"}));
}

TEST_F(DataRows, EachRowRepeatsItsTextWithTheRowsFields)
{
    WriteFile("team.json", R"([{"name": "Ann", "n": 1}, {"name": "Bob", "n": 2.5}])");
    struct TCase {
        std::string text;
        std::string expected;
        std::vector<std::string> messages;
    };
    const std::vector<TCase> cases = {
        {"<ul>#EACHROW=team.csv|<li><a href=\"team/$FIELD=slug$.html\">$field=NAME$</a></li>#</ul>",
         "<ul><li><a href=\"team/ann.html\">Ann Lee</a></li><li><a href=\"team/bob.html\">Bob</a>"
         "</li></ul>",
         {}},
        // Other "$" marks become tags for the later passes; the data's own stay text.
        {"#EACHROW='team.json'|$TITLE$:$FIELD=name$=$FIELD=n$;#", "Garden:Ann=1;Garden:Bob=2.5;", {}},
        {"#EACHROW=team.csv|$FIELD=nick$.#", "..",
         {"Warning: no field [nick] in data file [" + Path("team.csv") + "]; it gives nothing"}},
        {"<#EACHROW=none.csv|x#>", "<>",
         {"Data file [" + Path("none.csv") + "] - Missing! (No such file or directory)"}},
        {"<#EACHROW=team.csv#>", "<>",
         {"Malformed EachRow [#EACHROW=team.csv#] Must take format "
          "#EACHROW=<Data File>|<Text with $FIELD=<Column Name>$>#"}},
        {"<#FIELD=name#>", "<>",
         {"Warning: [#FIELD=name#] stands outside a row of data and gives nothing"}},
    };
    for (const TCase& c : cases) {
        const std::size_t before = Messages().size();
        std::string text = c.text;
        for (int pass = 0; pass < 3; ++pass)
            text = Expand(text, Path("index.html"), Path("out/index.html"));
        EXPECT_EQ(text, c.expected) << c.text;
        const std::vector<std::string> all = Messages();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()),
                  c.messages)
            << c.text;
    }
}

// Through the whole run, as a user's project: a plate per row beside an index of the rows.
TEST_F(DataRows, TheRunWritesAPagePerRowAndAnIndex)
{
    Project& p = state.project;
    p.SourceDir = Path("src/");
    p.DestDir = dest;
    p.Mask = "*.html";
    p.TempFileOutExt = ".html";
    p.Recurse = true;
    WriteText(p.FileName, "[Properties]\r\nTitle=Garden\r\n\r\n");
    WriteFile("src/person.mgplate", "#FIELD=name#: #VAR0#\n");
    WriteFile("src/index.mgTemplate",
              "<ul>\n#EACHROW=team.csv|<li>$FIELD=name$ ($FIELD=slug$)</li>#\n</ul>\n");
    {
        TBigIniFile store(Path("src/team.mgBoiler"));
        store.WriteNumberedList("Boilers", {"people"});
        store.WriteNumberedList("Plate_people", {"DATA=team.csv", "VAR0=$FIELD=slug$ of $TITLE$",
                                                 "OUTFILE=team/$FIELD=slug$.html",
                                                 "TEMPLATE=src/person.mgplate"});
    }
    ASSERT_EQ(actExeGoExecute(state, host), TRunOutcome::Finished);

    std::vector<std::string> tree;
    QDirIterator it(QString::fromStdString(dest), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const std::string path = it.next().toStdString();
        tree.push_back(path.substr(dest.size()) + "=" + ReadText(path));
    }
    std::sort(tree.begin(), tree.end());
    EXPECT_EQ(tree, (std::vector<std::string>{
                        "index.html=<ul>\n<li>Ann Lee (ann)</li><li>Bob (bob)</li>\n</ul>\n",
                        "team/ann.html=Ann Lee: ann of Garden\n",
                        "team/bob.html=Bob: bob of Garden\n",
                    }));
}

} // namespace
} // namespace mivo::test
