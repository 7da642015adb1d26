// Case-insensitive search, replace and comparison. These run for every line of every file,
// three times per line, so ASCII text takes a path that allocates nothing; everything else is
// compared per code point with the simple upper-case mapping, and match positions are byte
// offsets of the input, whatever the byte length of a letter's upper case.

#include "base/text_search.h"

#include <cstring>
#include <variant>

#include "base/text_helpers.h"
#include "base/utf8_case.h"

namespace mivo {

namespace {

constexpr unsigned char AsciiUpper(unsigned char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : c;
}

constexpr unsigned char AsciiLower(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c;
}


// True when the two bytes stand next to each other. memchr jumps to each first byte, and only the
// byte after it is then compared.
bool HasBytePair(std::string_view text, unsigned char first, unsigned char second)
{
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        const void* hit = std::memchr(p, first, static_cast<std::size_t>(end - p));
        if (!hit)
            return false;
        // The search resumes right after the hit, not two bytes on, so a repeated first byte can
        // still begin the pair.
        p = static_cast<const char*>(hit) + 1;
        if (p < end && static_cast<unsigned char>(*p) == second)
            return true;
    }
    return false;
}

// The ASCII search is exact when the search text is ASCII, unless it holds an I or an S and
// the text holds one of the two non-ASCII letters whose upper case is ASCII: dotless i
// (U+0131 -> I) and long s (U+017F -> S). Invalid bytes and every other non-ASCII letter can
// never match an ASCII letter, and an ASCII byte is never inside a multi-byte sequence.
bool AsciiSearchIsExact(std::string_view text, std::string_view search)
{
    bool hasI = false;
    bool hasS = false;
    for (const char c : search) {
        const auto u = static_cast<unsigned char>(c);
        // A non-ASCII search text needs decoding and folding, so the caller must use
        // TUnicodeFinder.
        if (u & 0x80)
            return false;
        const unsigned char up = AsciiUpper(u);
        hasI = hasI || up == 'I';
        hasS = hasS || up == 'S';
    }
    // The text is scanned only when the search holds the letter concerned, which spares most
    // searches this pass.
    if (hasI && HasBytePair(text, 0xC4, 0xB1))
        return false;
    if (hasS && HasBytePair(text, 0xC5, 0xBF))
        return false;
    return true;
}

// Next position >= from of either byte, found with memchr; each byte's next position is cached
// so the whole text is scanned once per byte value.
class TTwoByteScanner {
public:
    TTwoByteScanner(std::string_view text, unsigned char a, unsigned char b)
        : text_(text), a_(a), b_(b)
    {
    }

    // Calls must pass a `from` that does not decrease: a cached position at or beyond `from` is
    // returned as it is, without looking for an earlier one.
    std::size_t Next(std::size_t from)
    {
        // Unknown is npos - 1 and so not below a normal `from`, hence its own test. A cached npos
        // is never below `from` either, so a byte that has run out is not searched for again.
        if (nextA_ < from || nextA_ == Unknown)
            nextA_ = Find(a_, from);
        // A first character without case, such as a digit, gives the same byte twice and needs one
        // scan only.
        if (a_ == b_)
            return nextA_;
        if (nextB_ < from || nextB_ == Unknown)
            nextB_ = Find(b_, from);
        // npos is the largest value, so the smaller position is right even when one of the bytes
        // has run out.
        return nextA_ < nextB_ ? nextA_ : nextB_;
    }

private:
    static constexpr std::size_t Unknown = static_cast<std::size_t>(-2);

    std::size_t Find(unsigned char c, std::size_t from) const
    {
        // A match at the very end makes the next search start at text_.size(), where nothing is
        // left to scan.
        if (from >= text_.size())
            return std::string_view::npos;
        const void* hit = std::memchr(text_.data() + from, c, text_.size() - from);
        return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - text_.data())
                   : std::string_view::npos;
    }

    std::string_view text_;
    unsigned char a_;
    unsigned char b_;
    std::size_t nextA_ = Unknown;
    std::size_t nextB_ = Unknown;
};

struct TMatch {
    std::size_t pos;
    std::size_t length;  // bytes of the text covered by the match
};

constexpr TMatch NoMatch{std::string_view::npos, 0};

class TAsciiFinder {
public:
    // The search text must not be empty, since its first byte is read here. Both views must
    // outlive the finder.
    TAsciiFinder(std::string_view text, std::string_view search)
        : text_(text),
          search_(search),
          scanner_(text, AsciiUpper(static_cast<unsigned char>(search[0])),
                   AsciiLower(static_cast<unsigned char>(search[0])))
    {
    }

    TMatch Find(std::size_t from)
    {
        const std::size_t m = search_.size();
        // Without this test text_.size() - m would wrap around for a search longer than the text,
        // and the loop would read past the end.
        if (text_.size() < m)
            return NoMatch;
        const std::size_t last = text_.size() - m;
        for (std::size_t p = scanner_.Next(from); p != std::string_view::npos && p <= last;
             p = scanner_.Next(p + 1)) {
            // The scanner has already matched the first byte in either case, so comparing begins
            // with the second.
            std::size_t k = 1;
            while (k < m
                   && AsciiUpper(static_cast<unsigned char>(text_[p + k]))
                          == AsciiUpper(static_cast<unsigned char>(search_[k])))
                ++k;
            if (k == m)
                return {p, m};
        }
        return NoMatch;
    }

private:
    std::string_view text_;
    std::string_view search_;
    TTwoByteScanner scanner_;
};

// Compares decoded, upper-cased code points rather than bytes. It keeps no position between calls,
// so Find may be asked in any order; the search text must not be empty.
class TUnicodeFinder {
public:
    TUnicodeFinder(std::string_view text, std::string_view search)
        : text_(text), folded_(utf8::FoldKey(search))
    {
    }

    TMatch Find(std::size_t from) const
    {
        const std::size_t n = text_.size();
        for (std::size_t i = from; i < n;) {
            const utf8::TDecoded first = utf8::Decode(text_, i);
            if (utf8::FoldUpper(first.cp) == folded_[0]) {
                // j runs over bytes of the text and k over code points of the key, because one
                // letter may take different byte counts. With "ſet" searched for "set", j ends at
                // 4 and the match is 4 bytes long, not 3.
                std::size_t j = i + first.length;
                std::size_t k = 1;
                while (k < folded_.size() && j < n) {
                    const utf8::TDecoded d = utf8::Decode(text_, j);
                    if (utf8::FoldUpper(d.cp) != folded_[k])
                        break;
                    j += d.length;
                    ++k;
                }
                if (k == folded_.size())
                    return {i, j - i};
            }
            // After a failed try the search moves on one code point from i, not from j, so a match
            // that starts inside the part just compared is still found.
            i += first.length;
        }
        return NoMatch;
    }

private:
    std::string_view text_;
    std::u32string folded_;
};

// Both finders fit here, as Find is asked with rising positions only. A match covers at least one
// byte because callers reject an empty search, so the loop ends.
template <typename Finder>
std::string ReplaceAllWith(Finder& finder, std::string_view text, std::string_view replacement)
{
    TMatch match = finder.Find(0);
    if (match.pos == std::string_view::npos)
        return std::string(text);
    std::string result;
    result.reserve(text.size() + replacement.size());
    std::size_t pos = 0;
    while (match.pos != std::string_view::npos) {
        result.append(text.substr(pos, match.pos - pos));
        result.append(replacement);
        // The match's own length is skipped, since the bytes it covers in the text may differ in
        // number from the search text.
        pos = match.pos + match.length;
        match = finder.Find(pos);
    }
    result.append(text.substr(pos));
    return result;
}

// The two offsets advance separately, as equal letters may differ in byte length. The texts are
// the same only if both run out together.
bool SameTextUnicode(std::string_view a, std::string_view b)
{
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const utf8::TDecoded da = utf8::Decode(a, i);
        const utf8::TDecoded db = utf8::Decode(b, j);
        if (da.cp != db.cp && utf8::FoldUpper(da.cp) != utf8::FoldUpper(db.cp))
            return false;
        i += da.length;
        j += db.length;
    }
    return i == a.size() && j == b.size();
}

template <typename Fold, typename AsciiFold>
std::string MapCase(std::string_view text, Fold fold, AsciiFold asciiFold)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out.push_back(static_cast<char>(asciiFold(c)));
            ++i;
            continue;
        }
        const utf8::TDecoded d = utf8::Decode(text, i);
        // Invalid bytes pass through the fold unchanged and Append writes them back as they were,
        // so damaged text survives.
        utf8::Append(out, fold(d.cp));
        i += d.length;
    }
    return out;
}

} // namespace

std::size_t FindNoCase(std::string_view text, std::string_view search, std::size_t from)
{
    // Each call builds a fresh finder, so unlike TNoCaseFinder::Find this function may be asked
    // with an earlier `from`.
    if (search.empty() || from >= text.size())
        return std::string::npos;
    if (AsciiSearchIsExact(text, search)) {
        TAsciiFinder finder(text, search);
        return finder.Find(from).pos;
    }
    TUnicodeFinder finder(text, search);
    return finder.Find(from).pos;
}

// Holds the way of comparing, chosen once for the text and search. Keeping it here leaves the
// finder classes out of the header.
struct TNoCaseFinder::TImpl {
    TImpl(std::string_view text, std::string_view search)
    {
        // An empty search must not reach TAsciiFinder, which reads search[0]; with the monostate,
        // Find reports no match.
        if (search.empty())
            finder.emplace<std::monostate>();
        else if (AsciiSearchIsExact(text, search))
            finder.emplace<TAsciiFinder>(text, search);
        else
            finder.emplace<TUnicodeFinder>(text, search);
    }

    std::variant<std::monostate, TAsciiFinder, TUnicodeFinder> finder;
};

TNoCaseFinder::TNoCaseFinder(std::string_view text, std::string_view search)
    : impl_(std::make_unique<TImpl>(text, search))
{
}

// Defined here because unique_ptr can delete a TImpl only where that type is complete.
TNoCaseFinder::~TNoCaseFinder() = default;

TNoCaseFinder::TMatch TNoCaseFinder::Find(std::size_t from)
{
    if (auto* ascii = std::get_if<TAsciiFinder>(&impl_->finder)) {
        // Inside this class plain TMatch means the nested public struct, so the finders' own
        // result type needs the namespace in front.
        const mivo::TMatch match = ascii->Find(from);
        return {match.pos, match.length};
    }
    if (auto* unicode = std::get_if<TUnicodeFinder>(&impl_->finder)) {
        const mivo::TMatch match = unicode->Find(from);
        return {match.pos, match.length};
    }
    return {std::string_view::npos, 0};
}

std::string ReplaceAllNoCase(std::string_view text, std::string_view search,
                             std::string_view replacement)
{
    if (search.empty() || text.empty())
        return std::string(text);
    if (AsciiSearchIsExact(text, search)) {
        TAsciiFinder finder(text, search);
        return ReplaceAllWith(finder, text, replacement);
    }
    TUnicodeFinder finder(text, search);
    return ReplaceAllWith(finder, text, replacement);
}

// Different byte lengths do not settle the answer early, because the same letters can take
// different numbers of bytes.
bool SameTextNoCase(std::string_view a, std::string_view b)
{
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    std::size_t i = 0;
    for (; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        // Everything before i was ASCII in both texts, so i is the start of a code point in each
        // and the decoding can begin there.
        if ((ca | cb) & 0x80)
            return SameTextUnicode(a.substr(i), b.substr(i));
        if (ca != cb && AsciiUpper(ca) != AsciiUpper(cb))
            return false;
    }
    // One text ended with the prefixes equal: the other still holds at least one letter.
    return a.size() == b.size();
}

std::string UpperCase(std::string_view text)
{
    // The mapping is one code point to one code point, so no letter expands into several.
    return MapCase(text, utf8::FoldUpper, AsciiUpper);
}

std::string LowerCase(std::string_view text)
{
    return MapCase(text, utf8::FoldLower, AsciiLower);
}

} // namespace mivo
