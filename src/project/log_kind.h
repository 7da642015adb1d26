// Which log lines tell of something that went wrong: the views colour them and count them,
// and an unattended run closes with their count. The stored lines stay as they are.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "project/log_list.h"

namespace mivo {

enum class TLogKind { Other, Warning, Error };

// The kind of a log line, with its time stamp (" : " after it) or without.
TLogKind LogLineKind(std::string_view line);

struct TLogProblems {
    std::size_t errors = 0;
    std::size_t warnings = 0;
    void Add(TLogKind kind)
    {
        if (kind == TLogKind::Error)
            ++errors;
        else if (kind == TLogKind::Warning)
            ++warnings;
    }
};

// "Problems: 2 errors, 1 warnings"; the same words whatever the numbers, so scripts can read it.
std::string ProblemsText(const TLogProblems& problems);

// Counts the problems of a log as lines reach it. `countExisting`: the lines the log already
// holds, and all of them again after a reset, count too (a view of the whole log); otherwise
// only lines appended from now on (one run's output), and a reset starts again at none.
class TLogProblemCounter {
public:
    TLogProblemCounter(TLogList& log, bool countExisting);
    ~TLogProblemCounter();
    TLogProblemCounter(const TLogProblemCounter&) = delete;
    TLogProblemCounter& operator=(const TLogProblemCounter&) = delete;

    const TLogProblems& Problems() const { return problems_; }

private:
    void CountFrom(std::size_t first);

    TLogList& log_;
    bool countExisting_;
    int listenerId_ = 0;
    TLogProblems problems_;
};

} // namespace mivo
