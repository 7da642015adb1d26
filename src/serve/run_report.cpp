/*
 * Follows a log through a listener and gives each appended line to Add, which turns error lines
 * into problems and reads the run's closing line to learn whether any output changed. The listener
 * holds this object's pointer, so the destructor must remove it while the log still exists.
 */
#include "serve/run_report.h"

#include <string>

#include "project/log_kind.h"

namespace mivo {

namespace {

// The number in the brackets that end just before `after` ("[1,001] files processed").
std::int64_t CountBefore(std::string_view text, std::string_view after)
{
    // For "[1,001] files processed" the bracket is searched backwards from the match, and only
    // digits are added up, so the comma drops out and 1001 results. Without the text or its
    // bracket the result is -1.
    const std::size_t end = text.find(after);
    const std::size_t open = end == std::string_view::npos ? end : text.rfind('[', end);
    if (open == std::string_view::npos)
        return -1;
    std::int64_t n = 0;
    for (const char c : text.substr(open + 1, end - open - 1))
        if (c >= '0' && c <= '9')
            n = n * 10 + (c - '0');
    return n;
}

} // namespace

TRunReport::TRunReport(TLogList& log) : log_(log)
{
    id_ = log_.AddListener([this](TLogList::TChange change, std::size_t first) {
        if (change == TLogList::TChange::Reset)
            return;
        for (std::size_t i = first; i < log_.Count(); ++i)
            Add(log_[i]);
    });
}

TRunReport::~TRunReport() { log_.RemoveListener(id_); }

void TRunReport::Add(std::string_view line)
{
    const std::size_t at = line.find(" : ");
    const std::string_view message = at == std::string_view::npos ? line : line.substr(at + 3);
    if (message.rfind("Execution finished in ", 0) == 0) {
        const std::int64_t processed = CountBefore(message, "] files processed");
        const std::int64_t unchanged = CountBefore(message, "] unchanged");
        // A count that cannot be read is taken as a change; [12] processed against [12] unchanged
        // means none.
        outputsChanged_ = processed < 0 || unchanged < 0 || processed != unchanged;
    }
    if (LogLineKind(line) != TLogKind::Error)
        return;
    std::string file;
    const std::size_t open = message.find('[');
    const std::size_t close = open == std::string_view::npos ? open : message.find(']', open);
    if (close != std::string_view::npos)
        file = std::string(message.substr(open + 1, close - open - 1));
    problems_.push_back({file, std::string(message)});
}

} // namespace mivo
