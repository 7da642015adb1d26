// ReplaceAllNoCase and FindNoCase against a plain reference: decode both texts into code points
// (an invalid byte stands for itself), compare upper-cased code points at every position, left
// to right, without overlap. The fast paths of the real functions must agree with it on any
// bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_helpers.h"
#include "base/utf8_case.h"
#include "fuzz_support.h"

using namespace mivo;

namespace {

struct TPoint {
    char32_t folded;
    std::size_t at;  // byte offset
};

std::vector<TPoint> Points(std::string_view text)
{
    std::vector<TPoint> points;
    for (std::size_t i = 0; i < text.size();) {
        const utf8::TDecoded d = utf8::Decode(text, i);
        points.push_back({utf8::FoldUpper(d.cp), i});
        i += d.length;
    }
    return points;
}

std::string ReferenceReplace(std::string_view text, std::string_view search,
                             std::string_view replacement, std::size_t& firstMatch)
{
    firstMatch = std::string::npos;
    if (search.empty() || text.empty())
        return std::string(text);
    const std::vector<TPoint> t = Points(text);
    const std::vector<TPoint> s = Points(search);
    std::string out;
    std::size_t copied = 0;
    for (std::size_t i = 0; i + s.size() <= t.size();) {
        std::size_t k = 0;
        while (k < s.size() && t[i + k].folded == s[k].folded)
            ++k;
        if (k < s.size()) {
            ++i;
            continue;
        }
        if (firstMatch == std::string::npos)
            firstMatch = t[i].at;
        out.append(text.substr(copied, t[i].at - copied));
        out.append(replacement);
        i += s.size();
        copied = i < t.size() ? t[i].at : text.size();
    }
    out.append(text.substr(copied));
    return out;
}

} // namespace

// Input: search, a zero byte, replacement, a zero byte, text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t a = input.find('\0');
    if (a == std::string_view::npos)
        return 0;
    const std::size_t b = input.find('\0', a + 1);
    if (b == std::string_view::npos)
        return 0;
    const std::string_view search = input.substr(0, a);
    const std::string_view replacement = input.substr(a + 1, b - a - 1);
    const std::string_view text = input.substr(b + 1);

    std::size_t firstMatch = 0;
    const std::string expected = ReferenceReplace(text, search, replacement, firstMatch);
    MIVO_FUZZ_CHECK(ReplaceAllNoCase(text, search, replacement) == expected, "replace");
    MIVO_FUZZ_CHECK(FindNoCase(text, search) == firstMatch, "find");
    if (firstMatch != std::string::npos) {
        MIVO_FUZZ_CHECK(FindNoCase(text, search, firstMatch) == firstMatch, "find from a match");
        const std::size_t next = FindNoCase(text, search, firstMatch + 1);
        MIVO_FUZZ_CHECK(next == std::string::npos || next > firstMatch, "find goes back");
    }
    MIVO_FUZZ_CHECK(SameTextNoCase(text, search) == (utf8::FoldKey(text) == utf8::FoldKey(search)),
                    "same text");
    return 0;
}
