// Data files: CSV and TSV records as RFC 4180 quotes them, JSON arrays of objects, and the one
// line that says where a file cannot be read.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "engine/data_file.h"
#include "test_files.h"

namespace mivo::test {
namespace {

using TRows = std::vector<std::vector<std::string>>;

struct TDelimitedCase {
    const char* name;
    std::string text;
    char separator;
    std::vector<std::string> columns;
    TRows rows;
    std::string error;  // empty: parses
};

TEST(DataFile, DelimitedTextGivesItsHeaderAndRows)
{
    const std::vector<TDelimitedCase> cases = {
        {"plain LF", "name,slug\nAnn,ann\nBob,bob\n", ',', {"name", "slug"},
         {{"Ann", "ann"}, {"Bob", "bob"}}, ""},
        {"CR LF, no last line end", "a,b\r\n1,2\r\n3,4", ',', {"a", "b"}, {{"1", "2"}, {"3", "4"}},
         ""},
        {"quotes with commas, quotes and line ends inside", "a,b\n\"x, y\",\"say \"\"hi\"\"\"\n"
                                                            "\"two\r\nlines\",z\n",
         ',', {"a", "b"}, {{"x, y", "say \"hi\""}, {"two\r\nlines", "z"}}, ""},
        {"a BOM is skipped", "\xEF\xBB\xBFname\nAnn\n", ',', {"name"}, {{"Ann"}}, ""},
        {"ragged rows", "a,b,c\n1\n1,2,3,4\n", ',', {"a", "b", "c"},
         {{"1", "", ""}, {"1", "2", "3"}}, ""},
        {"empty fields and empty lines", "a,b\n,\n\n\n,x\n", ',', {"a", "b"},
         {{"", ""}, {"", "x"}}, ""},
        {"tabs", "a\tb\n1,5\t\"q\"\n", '\t', {"a", "b"}, {{"1,5", "q"}}, ""},
        {"empty file", "", ',', {}, {}, ""},
        {"header only", "name,slug\r\n", ',', {"name", "slug"}, {}, ""},
        {"never closed", "a,b\n1,\"open\nstill open\n", ',', {}, {},
         "the quoted field at row 2, column 3 is never closed"},
        {"never closed after a BOM and letters", "\xEF\xBB\xBF\xC3\xA9,\"", ',', {}, {},
         "the quoted field at row 1, column 3 is never closed"},
    };
    for (const TDelimitedCase& c : cases) {
        TDataTable table;
        std::string error;
        EXPECT_EQ(ParseDelimitedText(c.text, c.separator, table, error), c.error.empty()) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
        EXPECT_EQ(table.columns, c.columns) << c.name;
        EXPECT_EQ(table.rows, c.rows) << c.name;
    }
}

TEST(DataFile, JsonArraysOfObjects)
{
    TDataTable table;
    std::string error;
    ASSERT_TRUE(ParseJsonRows(R"([{"name": "Ann", "age": 41, "lead": true},
                                  {"name": "Bob", "score": 2.5, "lead": false, "x": null}])",
                              table, error))
        << error;
    ASSERT_EQ(table.columns.size(), 5u);
    EXPECT_EQ(table.rows.size(), 2u);
    const auto field = [&](std::size_t row, const char* name) {
        return table.rows[row][static_cast<std::size_t>(table.ColumnOf(name))];
    };
    EXPECT_EQ(field(0, "NAME"), "Ann");
    EXPECT_EQ(field(0, "age"), "41");
    EXPECT_EQ(field(0, "lead"), "true");
    EXPECT_EQ(field(0, "score"), "");
    EXPECT_EQ(field(1, "score"), "2.5");
    EXPECT_EQ(field(1, "lead"), "false");
    EXPECT_EQ(field(1, "x"), "");

    const std::vector<std::pair<std::string, std::string>> errors = {
        {"{\"a\": 1}", "the file is not an array of objects"},
        {"[1]", "item 1 is not an object"},
        {"[{\"a\": [1]}]", "item 1: the value of \"a\" is not a text, number or boolean"},
        {"[\n{\"a\": }]", "object is missing after a comma at row 2, column 8"},
    };
    for (const auto& [text, expected] : errors) {
        EXPECT_FALSE(ParseJsonRows(text, table, error)) << text;
        EXPECT_EQ(error, expected) << text;
    }
}

TEST(DataFile, ReadsByExtensionAndNamesTheFileInItsErrors)
{
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString() + "/";
    WriteText(folder + "team.CSV", "name\nAnn\n");
    WriteText(folder + "team.tsv", "name\tslug\nAnn\tann\n");
    WriteText(folder + "team.json", "[{\"name\": \"Ann\"}]");
    WriteText(folder + "bad.csv", "name\n\"Ann\n");
    WriteText(folder + "team.txt", "name\nAnn\n");
    TDataTable table;
    std::string error;
    for (const char* name : {"team.CSV", "team.tsv", "team.json"}) {
        EXPECT_TRUE(ReadDataFile(folder + name, table, error)) << name << error;
        ASSERT_EQ(table.rows.size(), 1u) << name;
        EXPECT_EQ(table.rows[0][0], "Ann") << name;
    }
    EXPECT_FALSE(ReadDataFile(folder + "bad.csv", table, error));
    EXPECT_EQ(error, "Data file [" + folder +
                         "bad.csv] cannot be read: the quoted field at row 2, column 1 is never closed");
    EXPECT_FALSE(ReadDataFile(folder + "none.csv", table, error));
    EXPECT_EQ(error, "Data file [" + folder + "none.csv] - Missing! (No such file or directory)");
    EXPECT_FALSE(ReadDataFile(folder + "team.txt", table, error));
    EXPECT_EQ(error, "Data file [" + folder + "team.txt] - not a .csv, .tsv or .json file");
    EXPECT_TRUE(table.rows.empty());
}

} // namespace
} // namespace mivo::test
