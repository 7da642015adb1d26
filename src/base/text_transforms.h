// The transforms of the editor's Selection menu. Each works on the selected text as one UTF-8
// byte string, line breaks included; the case changes touch only the ASCII letters.
#pragma once

#include <string>
#include <string_view>

namespace mivo {

// The shift of the byte scramble. 64 is chosen so that the bytes that scramble to codes below
// 33 (0xC0 to 0xE0) are lead bytes or never-valid bytes of UTF-8: every valid UTF-8 text then
// scrambles to something DecryptText does not take for blanks, and only 0xC0, which valid UTF-8
// never holds, scrambles to a NUL byte.
inline constexpr int EncryptOffset = 64;

// a-z to A-Z, and the other way; every other byte unchanged.
std::string UpperCaseAscii(std::string_view text);
std::string LowerCaseAscii(std::string_view text);

// All letters lowered, then the first character and every character right after a blank, ",",
// "." or ";" upper-cased. Line breaks, tabs, hyphens and apostrophes do not start a word.
std::string TitleCase(std::string_view text);

// All letters lowered, then only the very first byte upper-cased.
std::string SentenceCase(std::string_view text);

// The bytes in reverse order (so a CR LF pair becomes LF CR).
std::string ReverseText(std::string_view text);

// Byte i of the result is (byte i of the text + offset) modulo 256.
std::string EncryptText(std::string_view text, int offset);

// The inverse of EncryptText; empty when the text is shorter than two bytes or holds nothing
// but bytes with codes below 33.
std::string DecryptText(std::string_view text, int offset);

// Bytes with codes below 33 removed from the start, or from the end.
std::string TrimLeftText(std::string_view text);
std::string TrimRightText(std::string_view text);

} // namespace mivo
