/*
 * Pins down the text helpers: search and replace without regard to case, case mapping, splitting
 * and joining, trimming, path parts and number formats. Most tests walk a table and trace the row,
 * so a failure names its input. Texts are byte strings meant to hold UTF-8, and many rows feed
 * bytes that are not valid UTF-8, which have to survive unchanged.
 */
#include <gtest/gtest.h>

#include "base/text_helpers.h"

namespace mivo {
namespace {

struct TReplaceCase {
    const char* name;
    std::string text;
    std::string search;
    std::string replacement;
    std::string expected;
};

// The scan runs left to right and goes on behind each match in the input, never in the inserted
// text: "aaaaa" with "aa" replaced by "b" gives two matches and a leftover, "bba", and replacing
// "a" with "aA" ends after one pass.
TEST(ReplaceAllNoCase, ReplacesEveryOccurrenceWithoutRegardToCase)
{
    // A match may have another byte length than the search. In the "a-b" row the three-byte search
    // matches a two-byte letter, so skipping the length of the search would also swallow the "b".
    const TReplaceCase cases[] = {
        {"mixed case", "abcABC", "B", "x", "axcAxC"},
        {"occurrence at the end", "Title: #TITLE#", "#title#", "Mivo", "Title: Mivo"},
        {"occurrence at the start", "#T#rest", "#t#", "X", "Xrest"},
        {"whole text", "#t#", "#T#", "", ""},
        {"no occurrence", "nothing here", "#tag#", "x", "nothing here"},
        {"empty search", "abc", "", "x", "abc"},
        {"empty text", "", "a", "x", ""},
        {"search longer than text", "ab", "abc", "x", "ab"},
        {"no overlap", "aaaaa", "aa", "b", "bba"},
        {"inserted value not searched again", "ab", "a", "aA", "aAb"},
        {"replacement holds the search", "#TAG# #tag#", "#tag#", "#TAG#", "#TAG# #TAG#"},
        {"non-ASCII letters", "Ärger, ärger", "ä", "A", "Arger, Arger"},
        {"non-ASCII search in ASCII text", "abc", "é", "x", "abc"},
        // Upper case of another byte length: dotless i (2 bytes) -> I, long s (2 bytes) -> S,
        // U+023F (2 bytes) -> U+2C7E (3 bytes). Positions must stay those of the input.
        {"dotless i matches I", "x\xC4\xB1x", "I", "_", "x_x"},
        {"long s matches S", "#\xC5\xBF#", "#s#", "S", "S"},
        {"longer upper case before a tag", "\xC8\xBF#T#\xC8\xBF", "#t#", "X", "\xC8\xBFX\xC8\xBF"},
        {"search of longer upper case", "a\xC8\xBF" "b", "\xE2\xB1\xBE", "-", "a-b"},
        {"invalid bytes around an ASCII tag", "\xE9#t#\xFF", "#T#", "x", "\xE9x\xFF"},
        {"invalid byte matches itself only", "a\xE9" "b\xC3\xA9", "\xE9", "_", "a_b\xC3\xA9"},
        {"truncated sequence before a match", "\xE2\x82" "ab", "AB", "x", "\xE2\x82x"},
        {"non-ASCII text, ASCII search", "Grüße #Name#!", "#NAME#", "Ida", "Grüße Ida!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReplaceAllNoCase(c.text, c.search, c.replacement), c.expected);
    }
}

// Positions are byte offsets into the text, both going in and coming out. An empty search finds
// nothing, unlike std::string::find, which would return the start position.
TEST(FindNoCase, FindsTheFirstOccurrenceFromAPosition)
{
    struct TCase {
        std::string text;
        std::string search;
        std::size_t from;
        std::size_t expected;
    };
    // In the last row the first letter takes bytes 0 and 1, so "t" is found at 2. The row before
    // starts at 1, inside that letter; the only match begins at 0, so nothing is found.
    const TCase cases[] = {
        {"xAbxab", "ab", 0, 1},
        {"xAbxab", "AB", 2, 4},
        {"xAbxab", "ab", 6, std::string::npos},
        {"xAbxab", "", 0, std::string::npos},
        {"\xC4\xB1i", "I", 0, 0},
        {"\xC3\xA9t\xC3\xA9", "\xC3\x89T", 1, std::string::npos},
        {"\xC3\xA9t\xC3\xA9", "T\xC3\x89", 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " / " + c.search);
        EXPECT_EQ(FindNoCase(c.text, c.search, c.from), c.expected);
    }
}

// Letters are compared one to one, so "Straße" does not equal "STRASSE", and blanks count. A lone
// byte E9 equals only itself, not the valid two-byte é.
TEST(SameTextNoCase, ComparesWithoutRegardToCaseOnly)
{
    struct TCase {
        std::string a;
        std::string b;
        bool same;
    };
    const TCase cases[] = {
        {"Title", "TITLE", true},   {"Title", "Title ", false}, {" Title", "Title", false},
        {"", "", true},             {"a", "", false},           {"ab", "a", false},
        {"Ärger", "äRGER", true},   {"Straße", "STRASSE", false},
        {"\xE9", "\xC3\xA9", false}, {"a\xFF", "A\xFF", true},  {"Count", "Counts", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a + " / " + c.b);
        EXPECT_EQ(SameTextNoCase(c.a, c.b), c.same);
        // Swapped arguments must agree, which also covers a shorter text on either side.
        EXPECT_EQ(SameTextNoCase(c.b, c.a), c.same);
    }
}

// The valid two-byte ÿ becomes Ÿ, while the lone byte FF, which would be ÿ in Latin-1, passes
// through untouched.
TEST(CaseMapping, MapsLettersAndKeepsInvalidBytes)
{
    EXPECT_EQ(UpperCase("abc \xC3\xA9\xC3\xBF z\xFF"), "ABC \xC3\x89\xC5\xB8 Z\xFF");
    EXPECT_EQ(LowerCase("ABC \xC3\x89 Z\xFF"), "abc \xC3\xA9 z\xFF");
}

// The separator ends a part instead of dividing two, so "a|b|" has two parts and "|" has a single
// empty one. The list's old content is replaced, except that an empty text leaves the list as it
// was.
TEST(SplitText, SplitsAtTheSeparator)
{
    struct TCase {
        std::string text;
        TStringList expected;
    };
    const TCase cases[] = {
        {"a|b|", {"a", "b"}},
        {"|a", {"", "a"}},
        {"a||b", {"a", "", "b"}},
        {"abc", {"abc"}},
        {"|", {""}},
        {"", {"untouched"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TStringList list{"untouched"};
        SplitText(list, c.text, '|');
        EXPECT_EQ(list, c.expected);
    }
}

// CR directly followed by LF counts as one line end, but LF followed by CR as two. In "a\r\r\nb"
// the first CR ends "a" and the CR LF pair ends an empty line. A line end at the close of the text
// opens no further line.
TEST(SplitLines, EndsLinesAtCrLfOrCrLf)
{
    struct TCase {
        std::string text;
        TStringList expected;
    };
    const TCase cases[] = {
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"a\n\nb\n", {"a", "", "b"}},
        {"\r\n", {""}},
        {"\n\r", {"", ""}},
        {"a\r\r\nb\nc", {"a", "", "b", "c"}},
        {std::string("x\0y\r\n", 5), {std::string("x\0y", 3)}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SplitLines(c.text), c.expected);
    }
    // Each line gets its own CR LF, the last one too, so an empty last line is kept.
    EXPECT_EQ(JoinLinesCrLf({"a", ""}), "a\r\n\r\n");
    EXPECT_EQ(JoinLinesCrLf({}), "");
}

// The part is cut out first and trimmed after: five characters from the second of " hello world "
// are "hello". A start of 0 acts like 1, and a start past the end gives an empty text. Control
// characters are trimmed at the ends but kept inside.
TEST(TrimmedCopy, CopiesFromAOneBasedStartAndTrims)
{
    struct TCase {
        std::string text;
        std::size_t start;
        std::size_t count;
        std::string expected;
    };
    const TCase cases[] = {
        {"  abc \t", 1, 100, "abc"},
        {" hello world ", 2, 5, "hello"},
        {"a\x01 b\x1F", 1, 5, "a\x01 b"},
        {"abc", 4, 2, ""},
        {"abc", 0, 2, "ab"},
        {"abc", 2, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TrimmedCopy(c.text, c.start, c.count), c.expected);
    }
}

// Characters not allowed in file names are dropped, not replaced, while blanks and dots stay.
TEST(PathHelpers, BuildAndTakeApartPaths)
{
    EXPECT_EQ(StripFileNameChars("a\\b/c:d*e?f\"g<h>i|j k.txt"), "abcdefghij k.txt");

    struct TCase {
        std::string path;
        std::string expected;
    };
    // What follows the last slash counts as a file name, so "/home/ida/proj/" still answers
    // "proj". A file at the root or without a folder gives an empty text, and blanks around the
    // folder name are trimmed.
    const TCase cases[] = {
        {"/home/ida/proj/site.mgproj", "proj"},
        {"/home/ida/proj/", "proj"},
        {"/home/ida/ my proj /site.mgproj", "my proj"},
        {"site.mgproj", ""},
        {"/site.mgproj", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(LastFolderName(c.path), c.expected);
    }
}

TEST(NumberTexts, FormatCountsDurationsAndAddresses)
{
    struct TCountCase {
        std::int64_t n;
        std::string expected;
    };
    const TCountCase counts[] = {
        {0, "0"},        {999, "999"},         {1000, "1,000"},      {123456, "123,456"},
        {1234567, "1,234,567"}, {-999, "-999"}, {-1234, "-1,234"},
    };
    for (const auto& c : counts)
        EXPECT_EQ(FormatCount(c.n), c.expected) << c.n;

    struct TElapsedCase {
        std::uint64_t ms;
        std::string expected;
    };
    // Milliseconds are padded to two digits only, so 5 gives ".05" and 250 gives ".250". Hours
    // start again after 24: 25 hours plus 61001 ms, which is 1 minute, 1 second and 1 ms, reads
    // 01:01:01.01.
    const TElapsedCase durations[] = {
        {3250, "00:00:03.250"},
        {5, "00:00:00.05"},
        {0, "00:00:00.00"},
        {25ull * 3600000 + 61001, "01:01:01.01"},
    };
    for (const auto& c : durations)
        EXPECT_EQ(ElapsedText(c.ms), c.expected) << c.ms;

    // The flag chooses between "+" and "%20" for a blank. The hyphen is encoded as well, and a
    // letter outside ASCII is encoded byte by byte.
    EXPECT_EQ(UrlEncode("a b-Z9", true), "a+b%2DZ9");
    EXPECT_EQ(UrlEncode("a b-Z9", false), "a%20b%2DZ9");
    EXPECT_EQ(UrlEncode("\xC3\xA9/?", true), "%C3%A9%2F%3F");
}

} // namespace
} // namespace mivo
