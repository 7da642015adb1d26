// Stateless text helpers shared by the engine and the windows. Texts are UTF-8 byte strings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mivo {

using TStringList = std::vector<std::string>;

// Replaces every occurrence of `search` in `text`, ignoring letter case, from left to right.
// Occurrences never overlap, an inserted replacement is never searched again, and an empty
// search text leaves the text unchanged. Works on any bytes, valid UTF-8 or not.
std::string ReplaceAllNoCase(std::string_view text, std::string_view search,
                             std::string_view replacement);

// Position of the first case-insensitive occurrence of `search` in `text` at or after `from`,
// or std::string::npos. The same matching rule as ReplaceAllNoCase.
std::size_t FindNoCase(std::string_view text, std::string_view search, std::size_t from = 0);

// True when a and b are equal without regard to letter case (Unicode-aware for UTF-8 text).
bool SameTextNoCase(std::string_view a, std::string_view b);

// Upper-cased copy (Unicode-aware for valid UTF-8; other bytes unchanged).
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);

// Splits `text` at `separator` into `list`. An empty text leaves the list untouched; otherwise
// the list is cleared first. "a|b|" gives a, b; "|a" gives "", a; "a||b" gives a, "", b.
void SplitText(TStringList& list, std::string_view text, char separator);

// Copies at most `count` bytes from `start` (counted from 1) and trims codes below 33 at both ends.
std::string TrimmedCopy(std::string_view text, std::size_t start, std::size_t count);

// Removes characters with codes below 33 at both ends.
std::string Trim(std::string_view text);

// Removes every \ / : * ? " < > | from the text.
std::string StripFileNameChars(std::string_view text);

// The name of the last folder of a path (see the recent-files menu).
std::string LastFolderName(std::string_view path);

// 1234567 -> "1,234,567".
std::string FormatCount(std::int64_t n);

// Milliseconds as "%.2d:%.2d:%.2d.%.2d" (hours modulo 24, minutes, seconds, milliseconds).
std::string ElapsedText(std::uint64_t milliseconds);

// A-Z, a-z, 0-9 copied; blank to "+" (plusForSpace) or "%20"; every other byte "%XX".
std::string UrlEncode(std::string_view text, bool plusForSpace);

// Splits text into lines at CR, LF or CR LF; a last line without a line end is kept.
TStringList SplitLines(std::string_view text);

// Joins lines, each one (the last included) followed by `lineEnd`.
std::string JoinLines(const TStringList& lines, std::string_view lineEnd);

// Joins lines, each one (the last included) followed by CR LF: the files in the INI syntax.
std::string JoinLinesCrLf(const TStringList& lines);

} // namespace mivo
