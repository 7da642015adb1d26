/*
 * Sorts the lines of a project file into logs that are merely located and text for the store,
 * using a small state machine. Each section header closes the section before it and may open a
 * log; body lines then move the state until the form is confirmed or given up. A log given up is
 * fetched again through the read-back function, as its lines were not kept. Lines must arrive in
 * file order, followed by End, which closes the last section.
 */
#include "project/written_log_reader.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "base/text_helpers.h"
#include "project/ini_store.h"
#include "project/log_sections.h"

namespace mivo {

namespace {

// "n=" for the item n, as a save writes it.
bool HasItemKey(std::string_view line, std::size_t n)
{
    // Room for the 20 digits of the largest 64-bit number and the "=".
    char key[24];
    const auto written = std::to_chars(key, key + sizeof key, n);
    *written.ptr = '=';
    // Including the "=" keeps item 1 from matching "10=".
    return line.starts_with(std::string_view(key, static_cast<std::size_t>(written.ptr + 1 - key)));
}

// "Count=n" as a save writes it: digits only, no leading zero.
bool ReadCount(std::string_view line, std::size_t& count)
{
    // The min keeps substr from throwing on a line shorter than "Count="; the prefix itself is
    // checked below. A number too large for count sets fault and is refused.
    const std::string_view digits = line.substr(std::min<std::size_t>(6, line.size()));
    const auto [at, fault] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    return line.starts_with("Count=") && !digits.empty() && fault == std::errc() &&
           at == digits.data() + digits.size() && (digits[0] != '0' || digits.size() == 1);
}

} // namespace

void TWrittenLogReader::Line(std::string_view line, std::string_view withEnd, std::uint64_t offset)
{
    fileEnd_ = offset + withEnd.size();
    if (offset == 0 && line.starts_with("\xEF\xBB\xBF"))
        line.remove_prefix(3);
    if (IsSectionHeader(line)) {
        // Must come before the header is appended: a section read back here belongs in rest_ ahead
        // of the next header. Headers of located logs stay in rest_ too, with no body.
        EndSection(offset);
        rest_.append(withEnd);
        StartSection(line.substr(1, line.size() - 2), offset + withEnd.size());
        return;
    }
    switch (state_) {
    case TState::Outside: rest_.append(withEnd); return;
    case TState::OtherForm: return;
    default: BodyLine(line, withEnd, offset); return;
    }
}

void TWrittenLogReader::StartSection(std::string_view name, std::uint64_t bodyOffset)
{
    // Only the first section of a name counts: the store drops the others.
    const std::size_t which = SameTextNoCase(name, LogSection) ? 0 : 1;
    if (!IsLogSection(name) || seen_[which])
        return;
    seen_[which] = true;
    state_ = TState::BeforeCount;
    items_ = 0;
    log_ = TWrittenLog();
    log_.name = name;
    log_.bodyOffset = bodyEnd_ = bodyOffset;
}

void TWrittenLogReader::BodyLine(std::string_view line, std::string_view withEnd,
                                 std::uint64_t offset)
{
    if (line.empty() || line == "\x1A") {
        // A blank line before "Count" is no written form.
        state_ = state_ == TState::BeforeCount ? TState::OtherForm : TState::AfterItems;
        // Leaves bodyEnd_ alone, so blank lines after the items are not part of the log's sizes.
        return;
    }
    const bool crLf = withEnd.size() == line.size() + 2 && withEnd.back() == '\n';
    if (state_ == TState::AfterItems || !crLf) {
        state_ = TState::OtherForm;
        return;
    }
    if (state_ == TState::BeforeCount) {
        state_ = ReadCount(line, log_.count) ? TState::Items : TState::OtherForm;
        log_.itemsOffset = offset + withEnd.size();
    } else if (!HasItemKey(line, ++items_) || items_ > log_.count) {
        // With "Count=2", the lines "1=" and "2=" pass, and a "3=" ends here because items_ is
        // then 3.
        state_ = TState::OtherForm;
    }
    bodyEnd_ = offset + withEnd.size();
}

void TWrittenLogReader::EndSection(std::uint64_t sectionEnd)
{
    const TState state = state_;
    state_ = TState::Outside;
    if (state == TState::Outside)
        return;
    // Catches a log that stops early: "Count=3" with two items is read back. "Count=0" without
    // items passes, with an itemsSize of 0.
    if ((state == TState::Items || state == TState::AfterItems) && items_ == log_.count) {
        log_.bodySize = bodyEnd_ - log_.bodyOffset;
        log_.itemsSize = bodyEnd_ - log_.itemsOffset;
        logs_.push_back(std::move(log_));
        return;
    }
    readBack_(log_.bodyOffset, sectionEnd - log_.bodyOffset, rest_);
}

} // namespace mivo
