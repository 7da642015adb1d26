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

} // namespace
} // namespace mivo
