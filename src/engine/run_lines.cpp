#include "engine/run_lines.h"

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/file_read.h"
#include "engine/run_files.h"

namespace mivo {

namespace {

// Line breaks are looked for sixteen bytes at a time where the processor compares that many at
// once, else eight at a time in a word: lines are short, and neither a byte loop nor memchr
// (called once for CR and once for LF) keeps up with the rest of a file's work.

constexpr std::uint64_t kEveryByte = 0x0101010101010101ull;
constexpr std::uint64_t kLowBits = 0x7f7f7f7f7f7f7f7full;

// The eight bytes at `p`, the first in the lowest byte of the word.
std::uint64_t LoadWord(const char* p)
{
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap64(word);
    return word;
}

// The high bit of each byte of `word` that equals `byte`, and of no other (exact for every
// byte, unlike the shorter test that may also mark the byte above a match).
std::uint64_t BytesEqualTo(std::uint64_t word, unsigned char byte)
{
    const std::uint64_t x = word ^ (kEveryByte * byte);
    return ~(((x & kLowBits) + kLowBits) | x | kLowBits);
}

std::uint64_t BreaksIn(std::uint64_t word)
{
    return BytesEqualTo(word, '\r') | BytesEqualTo(word, '\n');
}

#if defined(__SSE2__)
// A bit for each of the sixteen bytes at `p` that is a CR or LF, the first in the lowest bit.
std::uint32_t BreaksIn16(const char* p)
{
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i found = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')),
                                       _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(found));
}
#endif

bool IsBreak(char c) { return c == '\r' || c == '\n'; }

// The first CR or LF in [p, end), or `end`.
const char* NextBreak(const char* p, const char* end)
{
#if defined(__SSE2__)
    for (; end - p >= 16; p += 16)
        if (const std::uint32_t found = BreaksIn16(p))
            return p + std::countr_zero(found);
#endif
    for (; end - p >= 8; p += 8)
        if (const std::uint64_t found = BreaksIn(LoadWord(p)))
            return p + std::countr_zero(found) / 8;
    while (p < end && !IsBreak(*p))
        ++p;
    return p;
}

// Just after the last CR or LF in [begin, p), or `begin`: the start of the line `p` is in.
const char* LineStart(const char* begin, const char* p)
{
#if defined(__SSE2__)
    for (; p - begin >= 16; p -= 16)
        if (const std::uint32_t found = BreaksIn16(p - 16))
            return p - 16 + (31 - std::countl_zero(found)) + 1;
#endif
    for (; p - begin >= 8; p -= 8)
        if (const std::uint64_t found = BreaksIn(LoadWord(p - 8)))
            return p - 8 + (63 - std::countl_zero(found)) / 8 + 1;
    while (p > begin && !IsBreak(p[-1]))
        --p;
    return p;
}

} // namespace

void AppendWithLineEnds(std::string& out, std::string_view text, std::string_view lineEnd)
{
    const char* p = text.data();
    const char* const end = p + text.size();
    for (;;) {
        const char* at = NextBreak(p, end);
        out.append(p, static_cast<std::size_t>(at - p));
        if (at == end)
            return;
        out.append(lineEnd);
        p = at + (*at == '\r' && at + 1 < end && at[1] == '\n' ? 2 : 1);
    }
}

bool HasLineBreak(std::string_view text)
{
    return NextBreak(text.data(), text.data() + text.size()) != text.data() + text.size();
}

std::string_view FirstLineEnd(std::string_view text)
{
    const char* const end = text.data() + text.size();
    const char* const at = NextBreak(text.data(), end);
    return at == end || *at == '\n'           ? "\n"
           : at + 1 < end && at[1] == '\n' ? "\r\n"
                                            : "\r";
}

std::string_view ReadSourceFile(TReadBuffer& buffer, const std::string& path)
{
    if (const int error = buffer.Read(path); error != 0)
        throw TRunFileError("Could not read [" + path + "]: " + std::strerror(error));
    return buffer.View();
}

bool TTaggedLines::Next()
{
    // A "#" marks a line to expand: the one it is in, found by looking back and forward for
    // its line breaks. The search goes on after that line, so its other "#" marks cost nothing.
    if (from_ >= text_.size())
        return false;
    const char* const begin = text_.data();
    const char* const end = begin + text_.size();
    const char* const from = begin + from_;
    const auto* hash =
        static_cast<const char*>(std::memchr(from, '#', static_cast<std::size_t>(end - from)));
    if (!hash)
        return false;
    const char* const lineBegin = LineStart(from, hash);
    const char* const lineEnd = NextBreak(hash + 1, end);
    before_ = std::string_view(from, static_cast<std::size_t>(lineBegin - from));
    line_ = std::string_view(lineBegin, static_cast<std::size_t>(lineEnd - lineBegin));
    from_ = static_cast<std::size_t>(lineEnd - begin);
    return true;
}

} // namespace mivo
