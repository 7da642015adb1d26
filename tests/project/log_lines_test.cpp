// The log's line store: lines shared between lists and copies must stay what they were,
// whatever the other list does afterwards.
#include <gtest/gtest.h>

#include "project/log_list.h"

namespace mivo {
namespace {

TEST(LogLines, SharedLinesOutliveAndIgnoreTheOtherList)
{
    const std::string longLine(3 * 1024 * 1024, 'x');  // larger than any block
    TLogList log;
    TLogList last;
    log.Append("before the run");
    for (int i = 0; i < 20000; ++i)  // several blocks
        TLogList::AppendToBoth(log, last, {"line ", std::to_string(i)});
    TLogList::AppendToBoth(log, last, {});
    TLogList::AppendToBoth(log, last, {longLine});
    ASSERT_EQ(last.Count(), 20002u);
    EXPECT_EQ(log.Count(), 20003u);

    // A copy taken now, then the running log cleared and written again: neither the copy nor
    // the last-run log may see the new bytes.
    const TLogLines copy = log.Items();
    log.Clear();
    for (int i = 0; i < 30000; ++i)
        log.Append({"new ", std::to_string(i)});
    // A moved-from list starts again on blocks of its own.
    TLogLines source = copy;
    source.Append("own");
    TLogLines moved(std::move(source));
    source.Append("into the moved-from list");
    moved.Append("after the move");
    EXPECT_EQ(source.ToList(), TStringList{"into the moved-from list"});
    EXPECT_EQ(moved[20003], "own");

    EXPECT_EQ(copy[0], "before the run");
    EXPECT_EQ(copy.Count(), 20003u);
    EXPECT_EQ(moved[20002], longLine);
    EXPECT_EQ(moved.Back(), "after the move");
    EXPECT_EQ(copy.Back(), longLine);
    for (std::size_t i = 0; i < 20000; ++i)
        ASSERT_EQ(last[i], "line " + std::to_string(i));
    EXPECT_EQ(last[20000], "");
    EXPECT_EQ(last[20001], longLine);
    EXPECT_EQ(log[29999], "new 29999");

    // The last-run log appending on its own does not write into the running log's blocks.
    last.Append("own line");
    log.Append("next");
    EXPECT_EQ(last.Items().Back(), "own line");
    EXPECT_EQ(log.Items().Back(), "next");
}

// Lines a log has left in a file: counted at once, read at the first look at one of them,
// never for the lines appended after them.
class TCountedLinesInFile : public TLogLinesInFile {
public:
    explicit TCountedLinesInFile(TStringList lines) : lines_(std::move(lines)) {}
    std::size_t Count() const override { return lines_.size(); }
    void Read(std::shared_ptr<const std::string>& block,
              std::vector<std::string_view>& lines) const override
    {
        ++reads;
        auto bytes = std::make_shared<std::string>();
        for (const auto& line : lines_)
            bytes->append(line);
        std::size_t at = 0;
        for (const auto& line : lines_) {
            lines.emplace_back(bytes->data() + at, line.size());
            at += line.size();
        }
        block = std::move(bytes);
    }
    mutable int reads = 0;

private:
    TStringList lines_;
};

TEST(LogLines, LinesInAFileAreReadOnlyWhenLookedAt)
{
    auto inFile = std::make_shared<TCountedLinesInFile>(TStringList{"old 1", "old 2"});
    TLogList log;
    TLogList last;
    TLogLines loaded;
    loaded.StartWithLinesInFile(inFile);
    log.Assign(loaded);
    loaded.Clear();
    for (int i = 0; i < 3; ++i)
        TLogList::AppendToBoth(log, last, {"new ", std::to_string(i)});
    ASSERT_EQ(log.Count(), 5u);
    EXPECT_EQ(log[2], "new 0");
    EXPECT_EQ(log.Items().Back(), "new 2");
    EXPECT_EQ(last.Lines(), (TStringList{"new 0", "new 1", "new 2"}));
    EXPECT_EQ(inFile->reads, 0);
    EXPECT_EQ(log.Items().LinesInFile(), inFile.get());

    // A copy looks at the same file; reading one list reads only that one.
    const TLogLines copy = log.Items();
    EXPECT_EQ(log[0], "old 1");
    EXPECT_EQ(inFile->reads, 1);
    EXPECT_EQ(log.Items().LinesInFile(), nullptr);
    EXPECT_EQ(log.Lines(), (TStringList{"old 1", "old 2", "new 0", "new 1", "new 2"}));
    EXPECT_EQ(copy.ToList(), log.Lines());
    EXPECT_EQ(inFile->reads, 2);

    // A cleared list forgets the file.
    TLogLines cleared;
    cleared.StartWithLinesInFile(inFile);
    cleared.Clear();
    cleared.Append("only");
    EXPECT_EQ(cleared.ToList(), TStringList{"only"});
    EXPECT_EQ(inFile->reads, 2);
}

} // namespace
} // namespace mivo
