// What the pages hear of a run, read from the log lines it appends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/log_list.h"
#include "serve/run_report.h"

namespace mivo {
namespace {

TEST(RunReport, ErrorsAndWhetherOutputsChanged)
{
    // Stands before each line as the log's time stamp, so the report has to find its texts behind
    // it.
    const std::string at = "2 Jan 2027 10:00:00 : ";
    struct TRow {
        const char* what;
        std::vector<std::string> lines;
        bool changed;
        std::vector<std::string> files;
    };
    // Whether outputs changed follows from the two numbers of the closing line: 1,001 processed
    // and 1,001 unchanged leave none, 1,000 unchanged leave one. Without a closing line the
    // outputs count as changed.
    const std::vector<TRow> rows = {
        {"all unchanged", {"Execution finished in 00:00:00.32.  [1,001] files processed to [/o/], [1,001] unchanged"}, false, {}},
        {"one changed", {"Execution finished in 00:00:00.32.  [1,001] files processed to [/o/], [1,000] unchanged"}, true, {}},
        // A stop is an error of the run, and names no file.
        {"stopped: no closing line", {"Execution Interupted!"}, true, {""}},
        {"an error names its file",
         {"Missing Include [/s/parts/gone.mgInc]!", "Processing ... /s/a.html [1 of 1] files.",
          "Execution finished in 00:00:00.01.  [1] files processed to [/o/], [1] unchanged"},
         false, {"/s/parts/gone.mgInc"}},
    };
    for (const TRow& row : rows) {
        TLogList log;
        // Appended before the report is made, so it belongs to an earlier run. If the report read
        // from the start of the log, "/old" would turn up among the files of each row.
        log.Append(at + "from an earlier run: Missing Include [/old]!");
        TRunReport report(log);
        for (const std::string& line : row.lines)
            log.Append(at + line);
        EXPECT_EQ(report.OutputsChanged(), row.changed) << row.what;
        std::vector<std::string> files;
        for (const TSiteProblem& p : report.TakeProblems()) {
            files.push_back(p.file);
            // A stop has no file, so there is no message to build from its name.
            if (!p.file.empty()) {
                EXPECT_EQ(p.message, "Missing Include [" + p.file + "]!");
            }
        }
        EXPECT_EQ(files, row.files) << row.what;
    }
}

} // namespace
} // namespace mivo
