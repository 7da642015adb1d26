// The INI store. The file is read whole and split in one pass, written through the atomic writer
// so a failed flush leaves the old file in place, and every written name, key and value has its line
// breaks turned into blanks so that no value can add keys or sections.

#include "project/ini_store.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>
#include <unordered_set>

#include "base/atomic_file.h"
#include "base/file_read.h"
#include "base/utf8_case.h"

namespace mivo {

namespace {

std::string SingleLine(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        if (c == '\r' || c == '\n')
            c = ' ';
    return result;
}

// The key of a line is the text before its first "="; a line without "=" has none.
bool LineHasKey(std::string_view line, std::string_view key)
{
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos)
        return false;
    return SameTextNoCase(line.substr(0, eq), key);
}

int FindKey(const TStringList& lines, std::string_view key)
{
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (LineHasKey(lines[i], key))
            return static_cast<int>(i);
    return -1;
}

// The number a numbered-list key stands for ("1", "2", ... written without sign or leading
// zero); 0 for any other key or a line without "=".
long ListKeyNumber(std::string_view line)
{
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos || eq == 0 || eq > 10 || line[0] == '0')
        return 0;
    long number = 0;
    for (std::size_t i = 0; i < eq; ++i) {
        const char c = line[i];
        if (c < '0' || c > '9')
            return 0;
        number = number * 10 + (c - '0');
    }
    return number;
}

// True when `lines` are exactly what WriteNumberedList writes: "Count=n", then the keys "1" to
// "n" in order.
bool IsPlainNumberedList(const TStringList& lines)
{
    if (lines.empty() || lines[0].compare(0, 6, "Count=") != 0)
        return false;
    const std::size_t count = lines.size() - 1;
    if (lines[0].compare(6, std::string::npos, std::to_string(count)) != 0)
        return false;
    for (std::size_t i = 1; i <= count; ++i)
        if (ListKeyNumber(lines[i]) != static_cast<long>(i))
            return false;
    return true;
}

bool ParseInteger(std::string_view text, int& value)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    const std::string_view digits = text.substr(i);
    if (digits.empty() || digits[0] == '+' || digits[0] == '-')
        return false;
    std::uint64_t magnitude = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
    if (error != std::errc() || end != digits.data() + digits.size())
        return false;
    if (base == 16) {
        // Hexadecimal covers the full 32 bits: $FFFFFFFF is -1.
        if (magnitude > 0xFFFFFFFFull)
            return false;
        const auto bits = static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
        value = negative ? static_cast<int>(-static_cast<std::int64_t>(bits)) : bits;
        return true;
    }
    const std::int64_t limit = negative ? -static_cast<std::int64_t>(std::numeric_limits<int>::min())
                                        : std::numeric_limits<int>::max();
    if (magnitude > static_cast<std::uint64_t>(limit))
        return false;
    value = static_cast<int>(negative ? -static_cast<std::int64_t>(magnitude)
                                      : static_cast<std::int64_t>(magnitude));
    return true;
}

// The section's size as written: each line and its CR LF.
std::size_t SectionBytes(const TStringList& lines)
{
    std::size_t bytes = 0;
    for (const auto& line : lines)
        bytes += line.size() + 2;
    return bytes;
}

} // namespace

bool IsSectionHeader(std::string_view line)
{
    return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

// ---- TSectionList ----------------------------------------------------------------------------

int TSectionList::IndexOf(std::string_view name)
{
    const int count = Count();
    if (count == 0)
        return -1;
    if (position_ < 0 || position_ >= count)
        position_ = 0;
    for (int step = 0; step < count; ++step) {
        int i = position_ + step;
        if (i >= count)
            i -= count;
        if (SameTextNoCase(entries_[static_cast<std::size_t>(i)].name, name)) {
            position_ = i;
            return i;
        }
    }
    return -1;
}

TSectionList::TEntry& TSectionList::Add(std::string name)
{
    entries_.push_back(TEntry{std::move(name), {}});
    return entries_.back();
}

void TSectionList::Remove(int index)
{
    if (index < 0 || index >= Count())
        return;
    entries_.erase(entries_.begin() + index);
    if (position_ >= Count())
        position_ = 0;
}

bool TSectionList::RemoveDuplicates()
{
    if (entries_.size() < 2)
        return false;
    // The first section of each name (without regard to case) stays; later ones go with their
    // lines. Same outcome as sorting the names and keeping the earliest of each run.
    std::unordered_set<std::u32string> seen;
    seen.reserve(entries_.size());
    std::vector<TEntry> kept;
    kept.reserve(entries_.size());
    for (auto& entry : entries_)
        if (seen.insert(utf8::FoldKey(entry.name)).second)
            kept.push_back(std::move(entry));
    const bool removed = kept.size() != entries_.size();
    entries_ = std::move(kept);
    if (position_ >= Count())
        position_ = 0;
    return removed;
}

void TSectionList::Clear()
{
    entries_.clear();
    position_ = 0;
}

// ---- TBigIniFile: reading and writing the file ------------------------------------------------

TBigIniFile::TBigIniFile(std::string fileName) : fileName_(std::move(fileName))
{
    if (fileName_.empty())
        return;
    std::string bytes;
    if (const int error = ReadWholeFile(fileName_, bytes); error != 0) {
        // A missing file (or one that cannot even be looked at) is an empty store; only one
        // that is there but unreadable is an error.
        if (error == ENOENT || !FileStampOf(fileName_).exists)
            return;
        throw TIniIoError("Cannot read \"" + fileName_ + "\": " + std::strerror(error));
    }
    Parse(bytes);
}

TBigIniFile::TBigIniFile(TText text)
{
    Parse(text.bytes);
}

void TBigIniFile::Parse(std::string_view text)
{
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    TSectionList::TEntry* current = nullptr;
    ForEachLine(text, [&](std::string_view line) {
        if (line.empty() || line == "\x1A")
            return;
        if (IsSectionHeader(line))
            current = &sections_.Add(std::string(line.substr(1, line.size() - 2)));
        else if (current)
            current->lines.emplace_back(line);
    });
    changed_ = sections_.RemoveDuplicates();
}

TBigIniFile::~TBigIniFile()
{
    try {
        UpdateFile();
    } catch (const TIniIoError&) {
        // A destructor cannot report; callers that must know call UpdateFile first.
    }
}

std::string TBigIniFile::SectionText(int index) const
{
    const auto& entry = sections_[index];
    if (entry.lines.empty())
        return {};
    std::string text;
    text.reserve(entry.name.size() + SectionBytes(entry.lines) + 6);
    text.append("[").append(entry.name).append("]\r\n");
    for (const auto& line : entry.lines)
        text.append(line).append("\r\n");
    text.append("\r\n");
    return text;
}

void TBigIniFile::UpdateFile()
{
    if (!changed_)
        return;
    if (fileName_.empty()) {
        changed_ = false;
        return;
    }
    // Written beside the target, flushed with fsync and renamed over it: a crash or a full disk
    // leaves the old file whole.
    std::string content;
    for (int i = 0; i < sections_.Count(); ++i)
        content += SectionText(i);
    TAtomicWriter file(fileName_, /*sync=*/true);
    if (!file.Open() || !file.Write(content.data(), content.size()) || !file.Commit())
        throw TIniIoError("Cannot write \"" + fileName_ + "\": " + file.Error());
    changed_ = false;
}

// ---- TBigIniFile: values ---------------------------------------------------------------------

std::string TBigIniFile::ReadString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue) const
{
    const int s = Section(section);
    if (s < 0)
        return std::string(defaultValue);
    const auto& lines = sections_[s].lines;
    const int k = FindKey(lines, key);
    if (k < 0)
        return std::string(defaultValue);
    const std::string& line = lines[static_cast<std::size_t>(k)];
    return line.substr(line.find('=') + 1);
}

void TBigIniFile::WriteString(std::string_view section, std::string_view key,
                              std::string_view value)
{
    if (key.empty()) {
        if (!section.empty() || !value.empty())
            EraseSection(section);
        else
            UpdateFile();
        return;
    }
    const std::string name = SingleLine(section);
    const std::string keyText = SingleLine(key);
    std::string line = keyText + "=" + SingleLine(value);

    int s = Section(name);
    if (s < 0) {
        sections_.Add(name);
        s = Section(name);
    }
    auto& lines = sections_[s].lines;
    const int k = FindKey(lines, keyText);
    if (k < 0) {
        lines.push_back(std::move(line));
        changed_ = true;
    } else if (lines[static_cast<std::size_t>(k)] != line) {
        lines[static_cast<std::size_t>(k)] = std::move(line);
        changed_ = true;
    }
}

int TBigIniFile::ReadInteger(std::string_view section, std::string_view key,
                             int defaultValue) const
{
    const int s = Section(section);
    if (s < 0)
        return defaultValue;
    const auto& lines = sections_[s].lines;
    const int k = FindKey(lines, key);
    if (k < 0)
        return defaultValue;
    const std::string& line = lines[static_cast<std::size_t>(k)];
    int value = 0;
    return ParseInteger(std::string_view(line).substr(line.find('=') + 1), value) ? value
                                                                                  : defaultValue;
}

void TBigIniFile::WriteInteger(std::string_view section, std::string_view key, int value)
{
    WriteString(section, key, std::to_string(value));
}

bool TBigIniFile::ReadBool(std::string_view section, std::string_view key,
                           bool defaultValue) const
{
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TBigIniFile::WriteBool(std::string_view section, std::string_view key, bool value)
{
    WriteString(section, key, value ? "1" : "0");
}

void TBigIniFile::ReadSectionValues(std::string_view section, TStringList& target) const
{
    const int s = Section(section);
    if (s < 0)
        return;
    const auto& lines = sections_[s].lines;
    target.insert(target.end(), lines.begin(), lines.end());
}

void TBigIniFile::EraseSection(std::string_view section)
{
    const int s = Section(section);
    if (s < 0)
        return;
    sections_.Remove(s);
    changed_ = true;
}

void TBigIniFile::DeleteKey(std::string_view section, std::string_view key)
{
    const int s = Section(section);
    if (s < 0)
        return;
    auto& lines = sections_[s].lines;
    const int k = FindKey(lines, key);
    if (k < 0)
        return;
    lines.erase(lines.begin() + k);
    changed_ = true;
}

bool TBigIniFile::SectionExists(std::string_view section) const
{
    return Section(section) >= 0;
}

TStringList TBigIniFile::ReadSections() const
{
    TStringList names;
    names.reserve(static_cast<std::size_t>(sections_.Count()));
    for (int i = 0; i < sections_.Count(); ++i)
        names.push_back(sections_[i].name);
    return names;
}

// ---- TBigIniFile: numbered lists --------------------------------------------------------------

// Reading the items one key lookup at a time would be quadratic for a long list; one pass finds
// the first line of every item key instead, which yields the same items.
void TBigIniFile::ReadNumberedList(std::string_view section, TStringList& target,
                                   std::string_view defaultValue) const
{
    const int count = ReadInteger(section, "Count", 0);
    if (count <= 0)
        return;
    const auto& lines = sections_[Section(section)].lines;
    // Every item key within the count is read, however far apart the keys are. Only a count
    // beyond both the last key present and what the section's bytes could hold is cut (see the
    // header); so is a key further than MaxListGap beyond those bytes.
    std::size_t items = static_cast<std::size_t>(count);
    if (items > lines.size()) {
        const std::size_t bytes = SectionBytes(lines);
        const std::size_t reach = std::min(items, bytes + MaxListGap);
        std::size_t last = 0;
        for (const auto& line : lines)
            if (const long number = ListKeyNumber(line);
                number >= 1 && static_cast<std::size_t>(number) <= reach)
                last = std::max(last, static_cast<std::size_t>(number));
        items = std::min(items, std::max(bytes, last));
    }
    std::vector<int> firstLine(items + 1, -1);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const long number = ListKeyNumber(lines[i]);
        if (number >= 1 && static_cast<std::size_t>(number) <= items
            && firstLine[static_cast<std::size_t>(number)] < 0)
            firstLine[static_cast<std::size_t>(number)] = static_cast<int>(i);
    }
    target.reserve(target.size() + items);
    for (std::size_t item = 1; item <= items; ++item) {
        const int at = firstLine[item];
        if (at < 0) {
            target.emplace_back(defaultValue);
        } else {
            const std::string& line = lines[static_cast<std::size_t>(at)];
            target.push_back(line.substr(line.find('=') + 1));
        }
    }
}

// Writes "Count" and the items "1" to "n" after the section's other lines. Every item line of
// the old list goes, whatever the old count said (a negative or short one included), so no item
// of an earlier list is left to come back when a later count reaches it. Rewriting the same list
// in a section laid out this way changes nothing.
void TBigIniFile::WriteNumberedList(std::string_view section, const TStringList& source)
{
    const std::string name = SingleLine(section);

    // A list in the form this store writes is replaced whole, in place.
    if (const int s = Section(name); s >= 0 && IsPlainNumberedList(sections_[s].lines)) {
        auto& lines = sections_[s].lines;
        bool same = lines.size() == source.size() + 1;
        lines.resize(source.size() + 1);
        lines[0] = "Count=" + std::to_string(source.size());
        for (std::size_t item = 0; item < source.size(); ++item) {
            std::string line = std::to_string(item + 1) + "=" + SingleLine(source[item]);
            std::string& old = lines[item + 1];
            if (same && old != line)
                same = false;
            old.swap(line);
        }
        if (!same)
            changed_ = true;
        return;
    }

    TStringList before;
    ReadSectionValues(name, before);
    WriteInteger(name, "Count", static_cast<int>(source.size()));
    const bool wasChanged = changed_;

    auto& lines = sections_[Section(name)].lines;
    TStringList kept;
    kept.reserve(lines.size() + source.size());
    for (auto& line : lines)
        if (ListKeyNumber(line) < 1)
            kept.push_back(std::move(line));
    for (std::size_t item = 0; item < source.size(); ++item)
        kept.push_back(std::to_string(item + 1) + "=" + SingleLine(source[item]));
    lines = std::move(kept);

    if (!wasChanged)
        changed_ = lines != before;
}

} // namespace mivo
