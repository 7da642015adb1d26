// ReplaceAllNoCase and FindNoCase against a plain reference on random texts built from letters
// whose upper case has another byte length, letters that upper-case to ASCII, and bytes that
// are not UTF-8. The reference works on the letters themselves, not on bytes, so it shares
// nothing with the byte-level search it checks.

#include <gtest/gtest.h>

#include <random>

#include "base/text_helpers.h"

namespace mivo {
namespace {

struct TLetter {
    std::string bytes;
    int fold;  // letters with the same fold are equal without regard to case
};

const std::vector<TLetter>& Alphabet()
{
    static const std::vector<TLetter> letters = {
        {"a", 1},          {"A", 1},          {"i", 2},        {"I", 2},
        {"\xC4\xB1", 2},   // dotless i
        {"s", 3},          {"S", 3},
        {"\xC5\xBF", 3},   // long s
        {"\xC8\xBF", 4},   // U+023F, upper case U+2C7E is a byte longer
        {"\xE2\xB1\xBE", 4},
        {"\xC3\xA9", 5},   {"\xC3\x89", 5},   // e acute
        {"\xE9", 6},       // a lone byte, not UTF-8
        {"\xFF", 7},       {"#", 8},          {"t", 9},        {"T", 9},
    };
    return letters;
}

using TWord = std::vector<int>;  // indexes into the alphabet

std::string Bytes(const TWord& word)
{
    std::string s;
    for (const int i : word)
        s += Alphabet()[static_cast<std::size_t>(i)].bytes;
    return s;
}

bool SameLetter(int a, int b)
{
    return Alphabet()[static_cast<std::size_t>(a)].fold == Alphabet()[static_cast<std::size_t>(b)].fold;
}

// Left to right, no overlap; returns the result and the byte offset of the first match.
std::pair<std::string, std::size_t> Reference(const TWord& text, const TWord& search,
                                              const std::string& replacement)
{
    std::string result;
    std::size_t first = std::string::npos;
    std::size_t offset = 0;
    for (std::size_t i = 0; i < text.size();) {
        bool match = i + search.size() <= text.size();
        for (std::size_t k = 0; match && k < search.size(); ++k)
            match = SameLetter(text[i + k], search[k]);
        if (match) {
            if (first == std::string::npos)
                first = offset;
            result += replacement;
            for (std::size_t k = 0; k < search.size(); ++k)
                offset += Alphabet()[static_cast<std::size_t>(text[i + k])].bytes.size();
            i += search.size();
        } else {
            result += Alphabet()[static_cast<std::size_t>(text[i])].bytes;
            offset += Alphabet()[static_cast<std::size_t>(text[i])].bytes.size();
            ++i;
        }
    }
    return {result, first};
}

TEST(TextSearchProperty, MatchesTheReferenceOnRandomTexts)
{
    std::mt19937 random(20261215);
    const auto letters = static_cast<int>(Alphabet().size());
    auto randomWord = [&](int maxLength, int alphabetSize) {
        TWord word(static_cast<std::size_t>(random() % static_cast<unsigned>(maxLength + 1)));
        for (int& letter : word)
            letter = static_cast<int>(random() % static_cast<unsigned>(alphabetSize));
        return word;
    };
    for (int round = 0; round < 20000; ++round) {
        // Every fourth round is plain ASCII, which takes the allocation-free path.
        const int alphabetSize = round % 4 == 0 ? 4 : letters;
        const TWord text = randomWord(12, alphabetSize);
        TWord search = randomWord(3, alphabetSize);
        if (search.empty())
            search.push_back(0);
        const std::string textBytes = Bytes(text);
        const std::string searchBytes = Bytes(search);
        const auto [expected, firstMatch] = Reference(text, search, "<>");
        ASSERT_EQ(ReplaceAllNoCase(textBytes, searchBytes, "<>"), expected)
            << "text " << testing::PrintToString(textBytes) << " search "
            << testing::PrintToString(searchBytes);
        ASSERT_EQ(FindNoCase(textBytes, searchBytes), firstMatch)
            << "text " << testing::PrintToString(textBytes) << " search "
            << testing::PrintToString(searchBytes);
    }
}

} // namespace
} // namespace mivo
