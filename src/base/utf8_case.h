// Code-point level helpers behind the case-insensitive text operations. Internal to src/base.
#pragma once

#include <QChar>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace mivo::utf8 {

// A byte that is not part of a valid UTF-8 sequence decodes to InvalidBase + byte, so it
// compares equal only to the same invalid byte and never to a real code point.
inline constexpr char32_t InvalidBase = 0x110000;

struct TDecoded {
    char32_t cp;
    std::size_t length;
};

// Decodes the code point at `pos` (pos < text.size()). Rejects overlong forms, surrogates and
// values above U+10FFFF; an invalid lead byte consumes one byte.
inline TDecoded Decode(std::string_view text, std::size_t pos)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data()) + pos;
    const std::size_t left = text.size() - pos;
    const unsigned char b0 = p[0];
    if (b0 < 0x80)
        return {b0, 1};
    auto cont = [&](std::size_t i) { return i < left && (p[i] & 0xC0) == 0x80; };
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        if (cont(1))
            return {char32_t((b0 & 0x1F) << 6 | (p[1] & 0x3F)), 2};
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        if (cont(1) && cont(2)) {
            const char32_t cp = (b0 & 0x0F) << 12 | (p[1] & 0x3F) << 6 | (p[2] & 0x3F);
            if (cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF))
                return {cp, 3};
        }
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        if (cont(1) && cont(2) && cont(3)) {
            const char32_t cp =
                (b0 & 0x07) << 18 | (p[1] & 0x3F) << 12 | (p[2] & 0x3F) << 6 | (p[3] & 0x3F);
            if (cp >= 0x10000 && cp <= 0x10FFFF)
                return {cp, 4};
        }
    }
    return {InvalidBase + b0, 1};
}

inline char32_t FoldUpper(char32_t cp)
{
    if (cp < 0x80)
        return (cp >= 'a' && cp <= 'z') ? cp - 32 : cp;
    if (cp >= InvalidBase)
        return cp;
    return QChar::toUpper(cp);
}

inline char32_t FoldLower(char32_t cp)
{
    if (cp < 0x80)
        return (cp >= 'A' && cp <= 'Z') ? cp + 32 : cp;
    if (cp >= InvalidBase)
        return cp;
    return QChar::toLower(cp);
}

// Appends a decoded value: a code point as UTF-8, an invalid byte as itself.
inline void Append(std::string& out, char32_t cp)
{
    if (cp >= InvalidBase) {
        out.push_back(static_cast<char>(cp - InvalidBase));
    } else if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// The case-folded code points of a text: equal keys exactly when SameTextNoCase holds.
inline std::u32string FoldKey(std::string_view text)
{
    std::u32string key;
    key.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const TDecoded d = Decode(text, i);
        key.push_back(FoldUpper(d.cp));
        i += d.length;
    }
    return key;
}

} // namespace mivo::utf8
