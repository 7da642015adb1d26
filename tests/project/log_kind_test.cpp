// Which log lines the views show as errors and warnings, and the count kept as lines arrive.
#include <gtest/gtest.h>

#include "project/log_kind.h"

namespace mivo {
namespace {

// Checks the kind given to a log line by its text. The wording has to stand in the right place: a
// file name that contains Error: or a copied file whose name quotes a failure does not make the
// line a problem.
TEST(LogKindTest, LinesOfTheRunByKind)
{
    // Small differences decide. "Template File [..] - Missing!" is an error, but without the
    // exclamation mark it is Other; "Skipped [..] - lies outside" is an error, while "Skipped due
    // to options" is routine. Spellings such as Interupted and Seperated are part of the text
    // being matched and must not be corrected here alone. The doubled backslash in the NUL case
    // puts a visible backslash and a zero into the line, so the C string does not end there.
    const struct {
        const char* line;
        TLogKind kind;
    } cases[] = {
        {"15/12/2026 09:07:03 : Missing Include [/p/head.txt]!", TLogKind::Error},
        {"15/12/2026 09:07:03 : Missing Include EXT [/p/head.txt]!", TLogKind::Error},
        {"15/12/2026 09:07:03 : Failed to Copy File [a.png] to [/out/a.png]", TLogKind::Error},
        {"15/12/2026 09:07:03 : Error: File Not Found (tool)", TLogKind::Error},
        // A project's program or address that was refused.
        {"15/12/2026 09:07:03 : Error: [RUN=/bin/sh|job.sh] not started: the project is not "
         "trusted (allow it with --trust, or answer Yes when the window asks)",
         TLogKind::Error},
        {"15/12/2026 09:07:03 : Error: [SHELL=open|smb://host/share] refused: only http, https "
         "and mailto addresses and files in the project or destination folder are handed to "
         "the desktop",
         TLogKind::Error},
        {"15/12/2026 09:07:03 : Execution Interupted!", TLogKind::Error},
        {"15/12/2026 09:07:03 : Execution ended with an error - Could not create the folder [/o/]",
         TLogKind::Error},
        {"15/12/2026 09:07:03 : Output File [/etc/x] lies outside the destination directory [/o/]",
         TLogKind::Error},
        {"15/12/2026 09:07:03 : Skipped [/x] - lies outside the destination directory [/o/]",
         TLogKind::Error},
        {"15/12/2026 09:07:03 : Skipped [/s/a.txt] - would replace the file it was read from",
         TLogKind::Error},
        {"15/12/2026 09:07:03 : Output File [/p/t.tpl] would replace the file it was read from - "
         "nothing written for boiler plate [p]",
         TLogKind::Error},
        {"15/12/2026 09:07:03 : Output File [/o/a.html\\0x] holds a NUL byte - nothing written "
         "for boiler plate [p]",
         TLogKind::Error},
        {"15/12/2026 09:07:03 : Skipped [/s/a/b] - its path is longer than the system allows "
         "(File name too long)",
         TLogKind::Error},
        {"15/12/2026 09:07:03 : Template File [/p/t.tpl] - Missing!", TLogKind::Error},
        {"15/12/2026 09:07:03 : Malformed #Random.  Must take format #RANDOM=<List of Values "
         "Seperated with |>#",
         TLogKind::Error},
        {"15/12/2026 09:07:03 : Too many directives: stopped at [#INCLUDE=a#] after 1000",
         TLogKind::Error},
        {"Missing Include [/p/head.txt]!", TLogKind::Error},  // a line without its time stamp
        {"15/12/2026 09:07:03 : Data file [/p/team.csv] cannot be read: the quoted field at row 2, "
         "column 1 is never closed",
         TLogKind::Error},
        {"15/12/2026 09:07:03 : Warning: no field [nick] in data file [/p/team.csv]; it gives "
         "nothing",
         TLogKind::Warning},
        {"15/12/2026 09:07:03 : Prompt [Name?] had no answer and was left empty (give one with "
         "--answer \"Name?=VALUE\")",
         TLogKind::Warning},
        {"15/12/2026 09:07:03 : File prompt [Select File] had no answer and was left empty",
         TLogKind::Warning},
        // Routine lines, and lines that only mention a problem's words.
        {"15/12/2026 09:07:03 : Sucessfully processed [/o/Error: report.txt]", TLogKind::Other},
        {"15/12/2026 09:07:03 : Copied File [Failed to Copy File [x.png] to [/o/x.png]",
         TLogKind::Other},
        {"15/12/2026 09:07:03 : Skipped due to options - [/o/a.txt]", TLogKind::Other},
        {"15/12/2026 09:07:03 : Interupted - [/o/a.txt] not written", TLogKind::Other},
        {"15/12/2026 09:07:03 : Execution finished in 00:00:00.01.  [2] files processed to [/o/]",
         TLogKind::Other},
        {"15/12/2026 09:07:03 : Template File [a] - Missing", TLogKind::Other},
        {"", TLogKind::Other},
    };
    for (const auto& c : cases) {
        // Names the log line in a failure message, since the cases carry no separate title.
        SCOPED_TRACE(c.line);
        EXPECT_EQ(LogLineKind(c.line), c.kind);
    }
}

// A counter follows the log it was built on, so no call passes new lines to it. The two counters
// differ in whether they count lines that were there before them.
TEST(LogKindTest, CounterCountsTheWholeLogOrOnlyWhatArrives)
{
    TLogList log;
    // Added before either counter exists, so this error is the whole difference between the two
    // results below.
    log.Append("t : Missing Include [a]!");
    TLogProblemCounter whole(log, /*countExisting=*/true);
    TLogProblemCounter arriving(log, /*countExisting=*/false);
    log.Append("t : Failed to Copy File [b] to [c]");
    log.Append("t : Prompt [q] had no answer and was left empty");
    // A routine line, which must raise neither number.
    log.Append("t : Found [2] files.");
    // The error from before plus the copy failure give 2, and the unanswered prompt gives the 1
    // warning. The text keeps the plural even for a count of one.
    EXPECT_EQ(ProblemsText(whole.Problems()), "Problems: 2 errors, 1 warnings");
    EXPECT_EQ(ProblemsText(arriving.Problems()), "Problems: 1 errors, 1 warnings");

    // Replacing the log starts both counts afresh. The counter of the whole log counts the two new
    // errors; the other drops to zero, because replaced content does not count as arriving lines.
    log.Assign(TLogLines{"t : Error: x", "t : Error: y"});
    EXPECT_EQ(ProblemsText(whole.Problems()), "Problems: 2 errors, 0 warnings");
    EXPECT_EQ(ProblemsText(arriving.Problems()), "Problems: 0 errors, 0 warnings");
    log.Clear();
    // Clearing the log has to take the count back to zero as well, or the views would report
    // problems of an empty log.
    EXPECT_EQ(whole.Problems().errors, 0u);
}

} // namespace
} // namespace mivo
