// The lines a run expands and how the file is put back together around them.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "base/file_read.h"
#include "engine/run_files.h"
#include "engine/run_lines.h"
#include "test_files.h"

namespace mivo {
namespace {

using namespace std::string_literals;

// The lines of `text` the walk finds, and the text put back together with each of them
// replaced by `value` in the text's line ends.
struct TWalked {
    std::vector<std::string> tagged;
    std::string joined;
};

TWalked Walk(std::string_view text, std::string_view value)
{
    TWalked walked;
    TTaggedLines lines(text);
    while (lines.Next()) {
        walked.tagged.emplace_back(lines.Line());
        walked.joined.append(lines.Before());
        AppendWithLineEnds(walked.joined, value, FirstLineEnd(text));
    }
    walked.joined.append(lines.Rest());
    return walked;
}

std::vector<std::string> TaggedOf(std::string_view text)
{
    return Walk(text, "").tagged;
}

// What the lines must be, found the plain way: every line of the file, and those holding a "#"
// replaced by the lines `value` joined by the file's first line end.
struct TReference {
    std::vector<std::string> tagged;
    // Stays "\n" when the text has no line break at all, as with "" or "#".
    std::string lineEnd = "\n";
    std::string joined;

    // Expects `value` already split into lines, so the reference does no splitting of expanded
    // values itself. The whole result is worked out here, in one pass over the text.
    TReference(std::string_view text, const std::vector<std::string>& value)
    {
        bool first = true;
        std::size_t copyFrom = 0;
        ForEachLine(text, [&](std::string_view line) {
            // The offset is found by pointer difference, which holds only while ForEachLine passes
            // views into `text` itself and not copies.
            const std::size_t at = static_cast<std::size_t>(line.data() - text.data());
            const std::size_t after = at + line.size();
            // Only the first line's break counts: in "a\r#\n#b\r\n" the "\r" after "a" is followed
            // by "#", so the line end is "\r" whatever comes later. The size checks keep an
            // unterminated first line, or a final "\r", from reading past the end.
            if (first && after < text.size())
                lineEnd = text[after] == '\n'                                   ? "\n"
                          : after + 1 < text.size() && text[after + 1] == '\n' ? "\r\n"
                                                                                : "\r";
            first = false;
            if (line.find('#') == std::string_view::npos)
                return;
            tagged.emplace_back(line);
            // Takes everything since the last tagged line, breaks included, so untouched lines
            // keep their own line ends even in a file that mixes them.
            joined.append(text.substr(copyFrom, at - copyFrom));
            for (std::size_t i = 0; i < value.size(); ++i)
                joined += (i > 0 ? lineEnd : "") + value[i];
            // Points at the break, not past it, so the break is copied with the next stretch. With
            // the value "v", "a\r#\n#b\r\n" becomes "a\r" "v" "\n" "v" "\r\n".
            copyFrom = after;
        });
        joined.append(text.substr(copyFrom));
    }
};

TEST(SourceLines, FindsTheLinesHoldingAMarkWhereverTheyAre)
{
    const struct {
        std::string text;
        std::vector<std::string> tagged;
        std::string lineEnd;
    } cases[] = {
        {"", {}, "\n"},
        {"plain\nlines\n", {}, "\n"},
        {"#", {"#"}, "\n"},
        {"#\r", {"#"}, "\r"},
        {"#first\nsecond\n", {"#first"}, "\n"},
        {"first\nlast#", {"last#"}, "\n"},
        {"a\r\n\r\n#b#c#\r\n\r\nd\r\n", {"#b#c#"}, "\r\n"},
        {"a\r#\n#b\r\n", {"#", "#b"}, "\r"},
        {"\n\n#\n\n#\n", {"#", "#"}, "\n"},
        {"a line longer than a word #TAG# and more of it\r\nnext #X#",
         {"a line longer than a word #TAG# and more of it", "next #X#"}, "\r\n"},
        {"nul\0#\0byte\nplain\0\n"s, {"nul\0#\0byte"s}, "\n"},
        {"\x80\xff#\xfe\r\n", {"\x80\xff#\xfe"}, "\r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TaggedOf(c.text), c.tagged) << c.text;
        EXPECT_EQ(FirstLineEnd(c.text), c.lineEnd) << c.text;
        TTaggedLines untouched(c.text);
        EXPECT_EQ(untouched.Rest(), c.text) << c.text;  // nothing walked yet: as read
    }
}

// Every short text of marks, line breaks, NUL and letters, with words of letters around it so
// that each break falls at every place of the bytes looked at together, against the plain
// split: the same lines found, the same file written back around an expanded value.
TEST(SourceLines, AgreesWithThePlainSplitOnEveryShortText)
{
    static constexpr char kBytes[] = {'a', '#', '\r', '\n', '\0', '#'};
    static constexpr std::size_t kLength = 6;
    std::size_t count = 1;
    for (std::size_t i = 0; i < kLength; ++i)
        count *= std::size(kBytes);
    for (std::size_t n = 0; n < count; ++n) {
        std::string core;
        for (std::size_t m = n; core.size() < kLength; m /= std::size(kBytes))
            core += kBytes[m % std::size(kBytes)];
        for (const std::size_t pad : {0, 3, 8, 13, 21}) {
            const std::string text = std::string(pad, 'p') + core + std::string(9, 's');
            for (const auto& [value, valueLines] :
                 {std::pair{"v"s, std::vector<std::string>{"v"}},
                  std::pair{"x\r\ny\rz\n"s, std::vector<std::string>{"x", "y", "z", ""}}}) {
                const TReference want(text, valueLines);
                const TWalked walked = Walk(text, value);
                ASSERT_EQ(walked.tagged, want.tagged) << testing::PrintToString(text);
                ASSERT_EQ(FirstLineEnd(text), want.lineEnd) << testing::PrintToString(text);
                ASSERT_EQ(walked.joined, want.joined) << testing::PrintToString(text);
            }
        }
    }
}

TEST(SourceLines, ReadsFilesOneAfterAnotherAndNamesOneItCannotRead)
{
    QTemporaryDir dir;
    const std::string tagged = dir.filePath("tagged").toStdString();
    const std::string plain = dir.filePath("plain").toStdString();
    const std::string big = dir.filePath("big").toStdString();
    const std::string bigText = std::string(100000, 'x') + "\r\n#TAG#\r\nend";
    for (const auto& [path, bytes] : {std::pair{tagged, "one\n#TITLE#\n"s},
                                      std::pair{plain, "no marks\r\n"s}, std::pair{big, bigText}}) {
        test::WriteText(path, bytes);
    }

    TReadBuffer buffer;
    EXPECT_EQ(Walk(ReadSourceFile(buffer, tagged), "My Site").joined, "one\nMy Site\n");
    EXPECT_EQ(TaggedOf(ReadSourceFile(buffer, plain)), std::vector<std::string>{});
    EXPECT_EQ(ReadSourceFile(buffer, plain), "no marks\r\n");
    EXPECT_EQ(TaggedOf(ReadSourceFile(buffer, big)), std::vector<std::string>{"#TAG#"});
    EXPECT_EQ(ReadSourceFile(buffer, big), bigText);

    const std::string missing = dir.filePath("missing").toStdString();
    try {
        ReadSourceFile(buffer, missing);
        FAIL() << "no error";
    } catch (const TRunFileError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Could not read [" + missing + "]: No such file or directory");
    }
    EXPECT_EQ(buffer.View(), "");
}

} // namespace
} // namespace mivo
