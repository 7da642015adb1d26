// MaskExtensions and CopyMaskExtensions on any mask. For a mask of ASCII bytes the result must
// equal a literal reference of the documented steps written with plain ASCII folding; for any
// mask the result keeps its shape: exactly "*.*" when the mask holds "*.*", otherwise no "*"
// or ";", nothing below code 33 at either end, and the program's own kinds in a processing list.

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/text_helpers.h"
#include "engine/file_selection.h"
#include "fuzz_support.h"

using namespace mivo;

namespace {

std::string AsciiLower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Every occurrence of `what` (lower-case ASCII) replaced, ignoring ASCII case.
std::string AsciiReplace(const std::string& text, const std::string& what, const std::string& by)
{
    const std::string lower = AsciiLower(text);
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = lower.find(what); at != std::string::npos; at = lower.find(what, from)) {
        out.append(text, from, at - from).append(by);
        from = at + what.size();
    }
    return out.append(text, from, std::string::npos);
}

bool AsciiContains(const std::string& text, const std::string& what)
{
    return AsciiLower(text).find(what) != std::string::npos;
}

std::string AsciiTrim(const std::string& text)
{
    std::size_t b = 0;
    std::size_t e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) < 33)
        ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) < 33)
        --e;
    return text.substr(b, e - b);
}

std::string Reference(const std::string& mask, bool process)
{
    if (mask.find("*.*") != std::string::npos)
        return "*.*";
    std::string text = AsciiReplace(mask, "*", "");
    text = AsciiReplace(text, ";", " ");
    if (process) {
        if (AsciiContains(text, ".mginc"))
            text = AsciiReplace(text, ".mginc", "");
        if (AsciiContains(text, ".mgplate"))
            text = AsciiReplace(text, ".mgplate", "");
        if (!AsciiContains(text, ".mgtemplate"))
            text = " " + text + " .mgTemplate ";
        if (!AsciiContains(text, ".mgboiler"))
            text = " " + text + " .mgBoiler ";
    }
    text = AsciiTrim(text);
    text = AsciiReplace(text, "  ", " ");
    return AsciiReplace(text, "  ", " ");
}

void CheckShape(const std::string& mask, const std::string& result, bool process)
{
    if (mask.find("*.*") != std::string::npos) {
        MIVO_FUZZ_CHECK(result == "*.*", result);
        return;
    }
    MIVO_FUZZ_CHECK(result.find_first_of("*;") == std::string::npos, result);
    if (!result.empty()) {
        MIVO_FUZZ_CHECK(static_cast<unsigned char>(result.front()) >= 33, result);
        MIVO_FUZZ_CHECK(static_cast<unsigned char>(result.back()) >= 33, result);
    }
    if (process) {
        MIVO_FUZZ_CHECK(FindNoCase(result, ".mgtemplate") != std::string::npos, result);
        MIVO_FUZZ_CHECK(FindNoCase(result, ".mgboiler") != std::string::npos, result);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string mask(reinterpret_cast<const char*>(data), size);
    bool ascii = true;
    for (const char c : mask)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;

    const std::string process = MaskExtensions(mask);
    const std::string copy = CopyMaskExtensions(mask);
    CheckShape(mask, process, true);
    CheckShape(mask, copy, false);
    if (ascii) {
        MIVO_FUZZ_CHECK(process == Reference(mask, true), process);
        MIVO_FUZZ_CHECK(copy == Reference(mask, false), copy);
    }
    return 0;
}
