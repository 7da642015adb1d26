/*
 * Sorts log lines into errors, warnings and the rest by looking them up in the message catalogue,
 * and keeps totals of the first two. The counter listens to a log list and is told the index of
 * the first new line. From there on each line loses its time stamp, is looked up and is added to
 * the totals.
 */
#include "project/log_kind.h"

#include "base/text_helpers.h"
#include "project/log_messages.h"

namespace mivo {

namespace {

// The message of a line: what follows the time stamp. A line without one is all message.
std::string_view Message(std::string_view line)
{
    const std::size_t at = line.find(" : ");
    return at == std::string_view::npos ? line : line.substr(at + 3);
}

} // namespace

TLogKind LogLineKind(std::string_view line)
{
    const TMessageEntry* entry = FindMessage(Message(line));
    if (entry == nullptr)
        return TLogKind::Other;
    switch (entry->kind) {
    case TMessageKind::Error: return TLogKind::Error;
    case TMessageKind::Warning: return TLogKind::Warning;
    default: return TLogKind::Other;
    }
}

std::string ProblemsText(const TLogProblems& problems)
{
    return "Problems: " + FormatCount(static_cast<std::int64_t>(problems.errors)) + " errors, " +
           FormatCount(static_cast<std::int64_t>(problems.warnings)) + " warnings";
}

TLogProblemCounter::TLogProblemCounter(TLogList& log, bool countExisting)
    : log_(log), countExisting_(countExisting)
{
    if (countExisting_)
        CountFrom(0);
    listenerId_ = log_.AddListener([this](TLogList::TChange change, std::size_t first) {
        if (change == TLogList::TChange::Appended) {
            CountFrom(first);
            return;
        }
        problems_ = {};
        if (countExisting_)
            CountFrom(0);
    });
}

TLogProblemCounter::~TLogProblemCounter()
{
    // The listener holds `this`, so it has to go before the counter does; the log must outlive the
    // counter.
    log_.RemoveListener(listenerId_);
}

void TLogProblemCounter::CountFrom(std::size_t first)
{
    // Appended lines lie behind any lines still unread in a file, so counting them does not read
    // that file.
    for (std::size_t i = first; i < log_.Count(); ++i)
        problems_.Add(LogLineKind(log_[i]));
}

} // namespace mivo
