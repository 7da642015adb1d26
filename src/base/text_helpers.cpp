// Splitting, trimming, path and number helpers.

#include "base/text_helpers.h"

#include "base/file_read.h"

#include <cstdio>

namespace mivo {

namespace {

// Cuts, trims and formats byte strings without shared state; SplitText fills the caller's list,
// the others return new values. IsTrimmed decides for Trim what counts as blank, and TrimmedCopy
// and LastFolderName finish through Trim. The byte is compared as unsigned because, where char is
// signed, UTF-8 bytes from 0x80 up would be negative and be trimmed away as blanks.
constexpr bool IsTrimmed(char c)
{
    return static_cast<unsigned char>(c) < 33;
}

} // namespace

void SplitText(TStringList& list, std::string_view text, char separator)
{
    if (text.empty())
        return;
    list.clear();
    std::size_t start = 0;
    for (std::size_t pos = text.find(separator); pos != std::string_view::npos;
         pos = text.find(separator, start)) {
        list.emplace_back(text.substr(start, pos - start));
        start = pos + 1;
    }
    // A separator at the very end leaves start equal to the size, so no empty last part is added;
    // "|" alone gives one empty part.
    if (start < text.size())
        list.emplace_back(text.substr(start));
}

std::string Trim(std::string_view text)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsTrimmed(text[first]))
        ++first;
    while (last > first && IsTrimmed(text[last - 1]))
        --last;
    return std::string(text.substr(first, last - first));
}

std::string TrimmedCopy(std::string_view text, std::size_t start, std::size_t count)
{
    // Positions count from 1; a start before the first character counts as the first.
    const std::size_t from = start == 0 ? 0 : start - 1;
    // substr throws for a start beyond the end, so that case leaves first; a count that is too
    // large is simply cut. From "ab cd ef", start 3 and count 4 take " cd ", returned as "cd".
    if (from >= text.size())
        return {};
    return Trim(text.substr(from, count));
}

std::string StripFileNameChars(std::string_view text)
{
    static constexpr std::string_view Forbidden = "\\/:*?\"<>|";
    std::string result;
    result.reserve(text.size());
    for (const char c : text)
        if (Forbidden.find(c) == std::string_view::npos)
            result.push_back(c);
    return result;
}

std::string LastFolderName(std::string_view path)
{
    // With a file-name part, its folder; without one, the path itself.
    std::string_view folder = path;
    if (!folder.empty() && folder.back() != '/') {
        const std::size_t slash = folder.rfind('/');
        folder = slash == std::string_view::npos ? std::string_view() : folder.substr(0, slash + 1);
    }
    if (!folder.empty() && folder.back() == '/')
        folder.remove_suffix(1);
    const std::size_t slash = folder.rfind('/');
    // A name counts only with a "/" before it: "/src/app/main.c" gives "app", while "app/main.c"
    // and "/" give an empty text.
    if (slash == std::string_view::npos)
        return {};
    return Trim(folder.substr(slash + 1));
}

std::string FormatCount(std::int64_t n)
{
    const std::string digits = std::to_string(n);
    const std::size_t sign = (n < 0) ? 1 : 0;
    const std::size_t count = digits.size() - sign;
    if (count <= 3)
        return digits;
    std::string result = digits.substr(0, sign);
    for (std::size_t i = 0; i < count; ++i) {
        // A comma goes in wherever a multiple of three digits is still to come: 1234567 gets them
        // at i = 1 and i = 4. The sign is not counted, so -1234 becomes -1,234.
        if (i > 0 && (count - i) % 3 == 0)
            result.push_back(',');
        result.push_back(digits[sign + i]);
    }
    return result;
}

std::string ElapsedText(std::uint64_t milliseconds)
{
    // The modulo is taken in 64 bits before the cast, so the value fits an int however long the
    // time. 90061250 ms is 25 hours and more, and prints as 01:01:01.250.
    const auto hours = static_cast<int>((milliseconds / 3600000) % 24);
    const auto minutes = static_cast<int>((milliseconds / 60000) % 60);
    const auto seconds = static_cast<int>((milliseconds / 1000) % 60);
    const auto millis = static_cast<int>(milliseconds % 1000);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2d:%.2d:%.2d.%.2d", hours, minutes, seconds, millis);
    return buffer;
}

std::string UrlEncode(std::string_view text, bool plusForSpace)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string result;
    result.reserve(text.size() * 3);
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')) {
            result.push_back(c);
        } else if (u == ' ') {
            result.append(plusForSpace ? "+" : "%20");
        } else {
            // Each byte of a multi-byte character is written by itself, so "é" (C3 A9) becomes
            // %C3%A9. The unsigned copy keeps both Hex indexes within 0 to 15.
            result.push_back('%');
            result.push_back(Hex[u >> 4]);
            result.push_back(Hex[u & 0x0F]);
        }
    }
    return result;
}

TStringList SplitLines(std::string_view text)
{
    TStringList lines;
    ForEachLine(text, [&lines](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

std::string JoinLines(const TStringList& lines, std::string_view lineEnd)
{
    // The exact size is summed first so that the result is allocated once. An empty list gives an
    // empty text.
    std::size_t size = 0;
    for (const auto& line : lines)
        size += line.size() + lineEnd.size();
    std::string result;
    result.reserve(size);
    for (const auto& line : lines) {
        result.append(line);
        result.append(lineEnd);
    }
    return result;
}

std::string JoinLinesCrLf(const TStringList& lines) { return JoinLines(lines, "\r\n"); }

} // namespace mivo
