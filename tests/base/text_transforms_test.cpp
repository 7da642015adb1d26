/*
 * Checks the text transforms in two ways. A table holds one function, input and result per row and
 * covers the case, reverse, trim and decrypt edge cases. The scrambling is then checked as a pair:
 * EncryptText against the byte arithmetic it must follow, and DecryptText by round trips over
 * single characters, ASCII pairs and longer texts. The round trips start at two bytes, because
 * decrypting a single byte, or blanks alone, is expected to give empty text.
 */
#include <gtest/gtest.h>

#include <functional>

#include "base/text_transforms.h"
#include "base/text_helpers.h"

namespace mivo {
namespace {

struct TTransformCase {
    const char* name;
    // One signature for all rows; the lambdas in the test fit functions with other parameter lists
    // to it, as decrypt does by fixing the offset.
    std::function<std::string(std::string_view)> transform;
    std::string text;
    std::string expected;
};

TEST(TextTransforms, EachTransformOnItsEdgeCases)
{
    const auto title = [](std::string_view s) { return TitleCase(s); };
    const auto sentence = [](std::string_view s) { return SentenceCase(s); };
    const auto upper = [](std::string_view s) { return UpperCaseAscii(s); };
    const auto lower = [](std::string_view s) { return LowerCaseAscii(s); };
    const auto reverse = [](std::string_view s) { return ReverseText(s); };
    const auto trimLeft = [](std::string_view s) { return TrimLeftText(s); };
    const auto trimRight = [](std::string_view s) { return TrimRightText(s); };
    const auto trimAll = [](std::string_view s) { return Trim(s); };
    const auto decrypt = [](std::string_view s) { return DecryptText(s, EncryptOffset); };

    // The two case transforms differ in where a word starts. Title case capitalises after a blank,
    // full stop, comma or semicolon, but not after a tab, line break, hyphen or apostrophe;
    // sentence case looks at the first byte alone, so a leading blank leaves the whole text in
    // lower case. Letters outside ASCII keep their bytes, which is why the result for the accented
    // word is lower case just in its t.
    const TTransformCase cases[] = {
        {"title: blank and full stop start words", title, "hello world.new line",
         "Hello World.New Line"},
        {"title: apostrophe and hyphen do not", title, "o'neil mc-donald", "O'neil Mc-donald"},
        {"title: comma and semicolon start words", title, "a,b;c", "A,B;C"},
        {"title: other letters are lowered", title, "hELLO wORLD", "Hello World"},
        {"title: a line break does not start a word", title, "one\r\ntwo", "One\r\ntwo"},
        {"title: a tab does not start a word", title, "a\tb", "A\tb"},
        {"title: letters outside ASCII untouched", title, "\xC3\xA9t\xC3\xA9 \xC3\x89T\xC3\x89",
         "\xC3\xA9t\xC3\xA9 \xC3\x89t\xC3\x89"},
        {"title: empty", title, "", ""},
        {"sentence: only the very first letter", sentence, "hELLO. wORLD", "Hello. world"},
        {"sentence: a first byte that is no letter", sentence, " ABC", " abc"},
        {"sentence: empty", sentence, "", ""},
        {"upper: ASCII only, e acute untouched", upper, "caf\xC3\xA9 \xC3\xA9",
         "CAF\xC3\xA9 \xC3\xA9"},
        {"lower: ASCII only, E acute untouched", lower, "CAF\xC3\x89", "caf\xC3\x89"},
        {"reverse: CR LF becomes LF CR", reverse, "ab\r\ncd", "dc\n\rba"},
        {"reverse: bytes, not characters", reverse, "x\xC3\xA9", "\xA9\xC3x"},
        {"trim left", trimLeft, " \t\r\nab \r\n", "ab \r\n"},
        {"trim right", trimRight, " \t ab \r\n", " \t ab"},
        {"trim all takes a closing line break too", trimAll, "\tab\r\n", "ab"},
        {"trim of blanks only", trimAll, " \r\n ", ""},
        {"decrypt of one character deletes it", decrypt, "x", ""},
        {"decrypt of blanks deletes them", decrypt, "  \t\r\n ", ""},
        {"decrypt of nothing", decrypt, "", ""},
    };
    for (const TTransformCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.transform(c.text), c.expected);
    }
}

TEST(TextTransforms, EncryptScramblesEveryByteAndKeepsTheLength)
{
    EXPECT_EQ(EncryptText("", EncryptOffset), "");
    // Holds each byte value once in ascending order, so the value at index b is b and the expected
    // result can be computed from the index.
    const std::string all = [] {
        std::string bytes;
        for (int b = 0; b < 256; ++b)
            bytes.push_back(static_cast<char>(b));
        return bytes;
    }();
    const std::string scrambled = EncryptText(all, EncryptOffset);
    // Fatal on a wrong size, because the loop below indexes scrambled up to 255.
    ASSERT_EQ(scrambled.size(), all.size());
    // The sum wraps at 256, so the highest bytes come out as low ones. The cast to unsigned char
    // is needed where char is signed, or bytes from 128 up would compare as negative numbers.
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(static_cast<unsigned char>(scrambled[static_cast<std::size_t>(b)]),
                  (b + EncryptOffset) % 256);
    // Leading and trailing blanks of the scrambled text are restored as well.
    EXPECT_EQ(DecryptText(scrambled, EncryptOffset), all);
}

// Encodes one code point as UTF-8 in one to four bytes. The lead byte carries the top bits and
// each further byte six more: U+20AC gives E2 82 AC. The value is not checked, so callers must
// pass no surrogates and nothing above U+10FFFF.
std::string Utf8(char32_t cp)
{
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

// Decrypt gives back any text of two bytes or more that Encrypt scrambled: every character of
// two bytes or more alone, every pair of ASCII characters (blanks and line breaks included),
// and longer texts.
TEST(TextTransforms, DecryptRestoresWhatEncryptScrambled)
{
    // Both directions must use the same offset, or the bytes would not come back.
    const auto roundTrip = [](const std::string& text) {
        return DecryptText(EncryptText(text, EncryptOffset), EncryptOffset);
    };
    for (char32_t cp = 0x80; cp <= 0x10FFFF; ++cp) {
        // Surrogates are no characters of their own and have no valid UTF-8 form.
        if (cp >= 0xD800 && cp <= 0xDFFF)
            continue;
        const std::string text = Utf8(cp);
        // ASSERT ends the test at the first failure; with over a million code points, EXPECT could
        // flood the output.
        ASSERT_EQ(roundTrip(text), text) << "U+" << std::hex << static_cast<unsigned>(cp);
    }
    for (int a = 0; a < 128; ++a)
        for (int b = 0; b < 128; ++b) {
            // Braces build a string of exactly two characters, so a NUL among them is kept.
            const std::string text{static_cast<char>(a), static_cast<char>(b)};
            ASSERT_EQ(roundTrip(text), text) << a << " " << b;
        }
    for (const std::string& text :
         {std::string("  leading and trailing blanks \r\n"), std::string("Grüße\r\n\tñ €"),
          std::string("nul\0inside", 10)})
        EXPECT_EQ(roundTrip(text), text);
}

} // namespace
} // namespace mivo
