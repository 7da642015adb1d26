// Which log sections a project file holds in the form a save writes (left in the file), and
// which the store reads instead.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "project/written_log_reader.h"

namespace mivo {
namespace {

// Feeds a file's text line by line to the reader and compares what it separates: the logs it
// holds, given by count and byte range, and the rest, which is the text left for the store. Read
// does the feeding and turns the result into this plain form. A held log leaves just its heading
// in the rest, while a refused one stays there unchanged.
struct TRead {
    std::vector<std::string> held;  // "name count items"
    std::string rest;
};

TRead Read(const std::string& file)
{
    // The reader fetches earlier bytes by offset through this call. The text is appended to, not
    // replaced.
    TWrittenLogReader reader([&](std::uint64_t offset, std::uint64_t size, std::string& text) {
        text += file.substr(offset, size);
    });
    std::size_t at = 0;
    while (at < file.size()) {
        std::size_t end = file.find('\n', at);
        // A last line without \n ends with the file.
        end = end == std::string::npos ? file.size() : end + 1;
        const std::string_view withEnd(file.data() + at, end - at);
        std::string_view line = withEnd;
        // The reader gets the line with and without its ending, so it can refuse a log line that
        // ends in \n alone.
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.remove_suffix(1);
        reader.Line(line, withEnd, at);
        at = end;
    }
    // Needed before the results are read: a log at the end of the file has no later heading to
    // close it.
    reader.End();
    TRead read;
    // In the first case the items start at byte 39 (23 for the properties, 7 for the heading, 9
    // for Count) and take 10 bytes.
    for (const TWrittenLog& log : reader.Logs())
        read.held.push_back(log.name + " " + std::to_string(log.count) + " " +
                            file.substr(log.itemsOffset, log.itemsSize));
    read.rest = reader.Rest();
    return read;
}

TEST(WrittenLogReaderTest, HoldsOnlyTheFormASaveWrites)
{
    const std::string props = "[Properties]\r\nTitle=T\r\n";
    struct TCase {
        const char* name;
        std::string file;
        std::vector<std::string> held;
        std::string rest;
    };
    // Where held is empty, rest must equal the whole file.
    const TCase cases[] = {
        {"both logs as written", props + "[Log]\r\nCount=2\r\n1=a\r\n2=b\r\n[Last]\r\nCount=0\r\n",
         {"Log 2 1=a\r\n2=b\r\n", "Last 0 "}, props + "[Log]\r\n[Last]\r\n"},
        {"blank lines after the items", "[Log]\r\nCount=1\r\n1=a\r\n\r\n\x1A\r\n", {"Log 1 1=a\r\n"},
         "[Log]\r\n"},
        {"a blank line before Count", "[Log]\r\n\r\nCount=1\r\n1=a\r\n", {},
         "[Log]\r\n\r\nCount=1\r\n1=a\r\n"},
        {"an item after a blank line", "[Log]\r\nCount=2\r\n1=a\r\n\r\n2=b\r\n", {},
         "[Log]\r\nCount=2\r\n1=a\r\n\r\n2=b\r\n"},
        {"a line ending in LF alone", "[Log]\r\nCount=1\r\n1=a\n", {}, "[Log]\r\nCount=1\r\n1=a\n"},
        {"a count with a leading zero", "[Log]\r\nCount=01\r\n1=a\r\n", {},
         "[Log]\r\nCount=01\r\n1=a\r\n"},
        {"fewer items than counted", "[Log]\r\nCount=2\r\n1=a\r\n", {}, "[Log]\r\nCount=2\r\n1=a\r\n"},
        {"items out of order", "[Log]\r\nCount=2\r\n2=b\r\n1=a\r\n", {},
         "[Log]\r\nCount=2\r\n2=b\r\n1=a\r\n"},
        {"a section without lines", "[Log]\r\n" + props, {}, "[Log]\r\n" + props},
        // The store keeps only the first section of a name; the later one stays its text.
        {"a second section of the same name", "[log]\r\nCount=0\r\n[LOG]\r\nCount=1\r\n1=x\r\n",
         {"log 0 "}, "[log]\r\n[LOG]\r\nCount=1\r\n1=x\r\n"},
        {"a byte order mark before the first section", "\xEF\xBB\xBF[Log]\r\nCount=0\r\n",
         {"Log 0 "}, "\xEF\xBB\xBF[Log]\r\n"},
    };
    for (const TCase& c : cases) {
        const TRead read = Read(c.file);
        EXPECT_EQ(read.held, c.held) << c.name;
        EXPECT_EQ(read.rest, c.rest) << c.name;
    }
}

} // namespace
} // namespace mivo
