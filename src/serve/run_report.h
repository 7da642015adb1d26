// What the served pages hear of one run, gathered from its log as the lines arrive: its
// errors (the message, and the file it names in its first brackets, as the problems view
// shows them), and whether it changed any output, which its closing line tells: the files it
// processed against the ones it left unchanged.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "project/log_list.h"
#include "serve/site_problem.h"

namespace mivo {

class TRunReport {
public:
    // Listens to the lines appended to `log` from now until destruction.
    explicit TRunReport(TLogList& log);
    ~TRunReport();
    TRunReport(const TRunReport&) = delete;
    TRunReport& operator=(const TRunReport&) = delete;

    std::vector<TSiteProblem> TakeProblems() { return std::move(problems_); }
    // True also for a run without its closing line (stopped): it may have written some.
    bool OutputsChanged() const { return outputsChanged_; }

private:
    void Add(std::string_view line);

    TLogList& log_;
    int id_ = 0;
    std::vector<TSiteProblem> problems_;
    bool outputsChanged_ = true;
};

} // namespace mivo
