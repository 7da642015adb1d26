#include "project/log_kind.h"

#include "base/text_helpers.h"

namespace mivo {

namespace {

bool StartsWith(std::string_view text, std::string_view start)
{
    return text.substr(0, start.size()) == start;
}

bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

// The message of a line: what follows the time stamp. A line without one is all message.
std::string_view Message(std::string_view line)
{
    const std::size_t at = line.find(" : ");
    return at == std::string_view::npos ? line : line.substr(at + 3);
}

} // namespace

TLogKind LogLineKind(std::string_view line)
{
    const std::string_view message = Message(line);
    // What was meant to be written or read and was not.
    for (const std::string_view start :
         {"Error: ", "Missing Include [", "Missing Include EXT [", "Failed to Copy File [",
          "Execution ended with an error", "Execution Interupted!", "Malformed ",
          "Output File is corrupt or not properly set", "Too many directives: stopped at [",
          "Too large: stopped at [", "Data file ["})
        if (StartsWith(message, start))
            return TLogKind::Error;
    if (StartsWith(message, "Template File [") && message.ends_with("] - Missing!"))
        return TLogKind::Error;
    // An output refused (it would leave the destination, replace its own source, or go to a
    // name the system would cut short), or a source the system cannot open by its path.
    if (StartsWith(message, "Output File [") || StartsWith(message, "Skipped ["))
        for (const std::string_view reason :
             {"lies outside the destination directory [", "] - would replace the file it was read from",
              "] would replace the file it was read from - nothing written for boiler plate [",
              "] holds a NUL byte - nothing written for boiler plate [",
              "] - its path is longer than the system allows (File name too long)"})
            if (Contains(message, reason))
                return TLogKind::Error;
    if (StartsWith(message, "Warning: "))
        return TLogKind::Warning;
    // The run went on with an empty answer where a person would have given one.
    if ((StartsWith(message, "Prompt [") || StartsWith(message, "File prompt [")) &&
        Contains(message, "] had no answer and was left empty"))
        return TLogKind::Warning;
    return TLogKind::Other;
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
    log_.RemoveListener(listenerId_);
}

void TLogProblemCounter::CountFrom(std::size_t first)
{
    for (std::size_t i = first; i < log_.Count(); ++i)
        problems_.Add(LogLineKind(log_[i]));
}

} // namespace mivo
