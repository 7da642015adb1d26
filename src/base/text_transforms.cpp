/*
 * Builds changed copies of a text byte by byte and keeps no state between calls. The case
 * functions share ASCII-only letter mappers, and title and sentence case start from the lowered
 * copy. Encrypting and decrypting run the same modulo-256 shift with opposite offsets, and the
 * one-sided trims share one test for low codes.
 */
#include "base/text_transforms.h"

#include "base/text_helpers.h"

namespace mivo {

namespace {

char UpperAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

bool IsLow(char c)
{
    return static_cast<unsigned char>(c) < 33;
}

std::string Shifted(std::string_view text, int offset)
{
    std::string result(text);
    for (char& c : result)
        c = static_cast<char>((static_cast<unsigned char>(c) + offset) & 0xFF);
    return result;
}

} // namespace

std::string UpperCaseAscii(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        c = UpperAscii(c);
    return result;
}

std::string LowerCaseAscii(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        c = LowerAscii(c);
    return result;
}

std::string TitleCase(std::string_view text)
{
    std::string result = LowerCaseAscii(text);
    bool capitalise = true;
    for (char& c : result) {
        if (capitalise)
            c = UpperAscii(c);
        // The flag is set from the current character for the next one, so a run of separators
        // keeps it set until a letter follows.
        capitalise = c == ' ' || c == ',' || c == '.' || c == ';';
    }
    return result;
}

std::string SentenceCase(std::string_view text)
{
    std::string result = LowerCaseAscii(text);
    if (!result.empty())
        result[0] = UpperAscii(text[0]);
    return result;
}

std::string ReverseText(std::string_view text)
{
    return std::string(text.rbegin(), text.rend());
}

std::string EncryptText(std::string_view text, int offset)
{
    return Shifted(text, offset);
}

std::string DecryptText(std::string_view text, int offset)
{
    if (Trim(text).empty() || text.size() < 2)
        return {};
    // Adding 256 minus the offset undoes the shift: with offset 64, "A" (65) was stored as 129,
    // and 129 + 192 = 321, which is 65 modulo 256.
    return Shifted(text, 256 - (offset & 0xFF));
}

std::string TrimLeftText(std::string_view text)
{
    std::size_t start = 0;
    while (start < text.size() && IsLow(text[start]))
        ++start;
    return std::string(text.substr(start));
}

std::string TrimRightText(std::string_view text)
{
    std::size_t end = text.size();
    while (end > 0 && IsLow(text[end - 1]))
        --end;
    return std::string(text.substr(0, end));
}

} // namespace mivo
