/*
 * Checks a text for tag and directive mistakes without expanding it, and gives back problems and
 * links to existing files, each with a byte range in the whole text. A checker first gathers the
 * known tag, directive and field names, then walks the text line by line and, within a line, from
 * one "#" to the next. Directives are tried before tags at each mark. Data files add their columns
 * to the known fields when the line naming them is reached, so what a field is compared with
 * depends on the lines before it. Answers about files and misspelt words are remembered for the
 * length of one check.
 */
#include "engine/tag_check.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>

#include "base/text_helpers.h"
#include "engine/data_file.h"
#include "engine/directives.h"
#include "engine/tag_scan.h"

namespace mivo {

namespace {

// A word this short is only flagged one letter away from a tag; longer ones two.
constexpr std::size_t ShortWord = 4;
// From this length on a word with two letters other than a tag's (the same first four, the
// rest in any order) is taken for it: "COPYRIGHT" has G and H where "COPYWRITE" has W and E,
// but "SOURCE" is not "SECOND".
constexpr std::size_t LetterSwapWord = 6;
constexpr std::size_t SharedLetters = 4;
// Serves three limits in NearTag: the edit distance of longer words, the difference in length and
// the number of differing letters in a letter swap.
constexpr std::size_t MostLettersAway = 2;

// Bytes from 0x80 up count, so names with UTF-8 letters beyond ASCII are taken whole. The cast
// matters where char is signed: such a byte would be negative and fail the comparison.
bool IsNameByte(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || u >= 0x80;
}

bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool IsNameRun(std::string_view text)
{
    // all_of is true for an empty range, so without the first test the empty piece in "##" would
    // pass as a name.
    return !text.empty() && std::all_of(text.begin(), text.end(), IsNameByte);
}

QString Q(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Edit distance, or `limit` + 1 once it is certainly above `limit`.
std::size_t EditDistance(std::string_view a, std::string_view b, std::size_t limit)
{
    // Each edit changes the length by one at most, so the difference in length is a lower bound of
    // the distance and settles many pairs without the table.
    const std::size_t gap = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
    if (gap > limit)
        return limit + 1;
    // One row of the table is enough, as a cell needs only its left, upper and upper left
    // neighbours. It has a column for the empty start too, so `b` may have 63 bytes at most; a
    // longer one is reported as too far.
    std::array<std::size_t, 64> row{};
    if (b.size() >= row.size())
        return limit + 1;
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // Keeps the upper left neighbour, which the write to row[j] would otherwise have destroyed
        // by the time the next column needs it.
        std::size_t diagonal = row[0];
        row[0] = i;
        std::size_t best = row[0];
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            // The cheapest of dropping a letter of `a`, adding one of `b`, or replacing one, which
            // is free when the two are equal.
            row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
            best = std::min(best, row[j]);
        }
        // The smallest value of a row never gets less in later rows, so once it is above the limit
        // the result must be too.
        if (best > limit)
            return limit + 1;
    }
    return row[b.size()];
}

// How many letters one word has that the other lacks, the larger side, counting repeats.
std::size_t LettersApart(std::string_view a, std::string_view b)
{
    std::array<int, 256> count{};
    for (const char c : a)
        ++count[static_cast<unsigned char>(c)];
    for (const char c : b)
        --count[static_cast<unsigned char>(c)];
    std::size_t more = 0;
    std::size_t fewer = 0;
    for (const int n : count)
        (n > 0 ? more : fewer) += static_cast<std::size_t>(n > 0 ? n : -n);
    return std::max(more, fewer);
}

std::size_t SharedStart(std::string_view a, std::string_view b)
{
    std::size_t n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n])
        ++n;
    return n;
}

class TChecker {
public:
    explicit TChecker(const TTagCheckInput& input) : input_(input)
    {
        for (int tag = 0; tag < ftFixedTagCount; ++tag) {
            const std::string_view text = FixedTagText(tag);
            // Cuts off the first and last character, the "#" marks, since pieces are compared
            // without them.
            candidates_.push_back(UpperCase(text.substr(1, text.size() - 2)));
        }
        // Custom tags may be written with or without marks and blanks: " #Client# " becomes
        // "CLIENT". One with nothing left is dropped, or it would stand as an empty candidate.
        for (const std::string& written : input.customTags) {
            std::string name;
            for (const char c : written)
                if (c != '#')
                    name.push_back(c);
            name = UpperCase(Trim(name));
            if (!name.empty()) {
                custom_.push_back(name);
                candidates_.push_back(std::move(name));
            }
        }
        // "#INCLUDE=" is kept as "INCLUDE". These names go into a list of their own, not into
        // candidates_: a directive's name between two marks is accepted by IsTag, but is never
        // suggested for a misspelt word.
        for (int kind = 0; kind < dkDirectiveKindCount; ++kind) {
            std::string_view marker = DirectiveMarker(kind).substr(1);
            if (marker.ends_with('='))
                marker.remove_suffix(1);
            directiveNames_.emplace_back(marker);
        }
        for (const std::string& name : input.fieldNames)
            fieldNames_.push_back(UpperCase(name));
    }

    // Moves the result out, so it can be called just once on a checker.
    TTagCheck Run()
    {
        const std::string_view text = input_.text;
        std::size_t start = 0;
        // With "<=" an empty text, or the end after a final line break, is still handled as one
        // empty line; the break below then ends the loop.
        while (start <= text.size()) {
            std::size_t end = text.find_first_of("\r\n", start);
            if (end == std::string_view::npos)
                end = text.size();
            CheckLine(text.substr(start, end - start), start);
            if (end == text.size())
                break;
            // CR LF is stepped over as one line end. In "a\r\nb" the second line starts at offset
            // 3, which keeps the reported ranges true to the text.
            start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
        }
        return std::move(result_);
    }

private:
    void CheckLine(std::string_view line, std::size_t offset)
    {
        if (input_.plate) {
            CheckFileLine(line, offset, "TEMPLATE", "Missing template file [");
            if (const std::string path = CheckFileLine(line, offset, "DATA", "Missing data file [");
                !path.empty())
                AddColumnsOf(path);
        }
        if (std::memchr(line.data(), '#', line.size()) == nullptr)
            return;
        std::size_t at = line.find('#');
        // `at` is on a "#" at each turn, or npos when the line is done.
        while (at != std::string_view::npos) {
            const int kind = DirectiveKindAt(line, at);
            if (kind >= 0) {
                at = CheckDirective(line, offset, at, kind);
                continue;
            }
            const std::size_t next = line.find('#', at + 1);
            if (next == std::string_view::npos)
                return;
            const std::string_view piece = line.substr(at + 1, next - at - 1);
            // The second mark may itself open a tag, so the scan goes on from it, not past it. In
            // "# 1 #X#" the piece " 1 " is no name, and the mark after it is tried next.
            if (!IsNameRun(piece)) {
                at = next;
                continue;
            }
            const std::string upper = UpperCase(piece);
            // A known tag uses up both of its marks. Going on from the closing one would take the
            // plain text between two tags for a tag.
            if (IsTag(upper)) {
                at = line.find('#', next + 1);
                continue;
            }
            if (const std::string* near = NearTag(piece, upper)) {
                // The suggestion follows the case of the word's first letter, as the candidates
                // are all in upper case.
                const bool lower = piece.front() >= 'a' && piece.front() <= 'z';
                result_.problems.push_back(
                    {offset + at, offset + next + 1,
                     "#" + std::string(piece) + "# is not a tag: did you mean #" +
                         (lower ? LowerCase(*near) : *near) + "#?"});
            }
            at = next;
        }
    }

    static int DirectiveKindAt(std::string_view line, std::size_t at)
    {
        // The first kind whose marker fits wins, so the order of the kinds decides should two fit.
        for (int kind = 0; kind < dkDirectiveKindCount; ++kind)
            if (MarkerAt(line, at, kind))
                return kind;
        return -1;
    }

    // Returns where the scan goes on.
    std::size_t CheckDirective(std::string_view line, std::size_t offset, std::size_t at, int kind)
    {
        const std::string_view marker = DirectiveMarker(kind);
        const std::size_t close = line.find('#', at + marker.size());
        if (close == std::string_view::npos) {
            result_.problems.push_back({offset + at, offset + line.size(),
                                        std::string(marker) + " has no closing \"#\""});
            // This is npos, which ends the scan of the line.
            return close;
        }
        if (kind == dkField) {
            CheckFieldName(DirectiveParameter(line.substr(at, close - at + 1)),
                           offset + at + marker.size(), offset + close);
            return line.find('#', close + 1);
        }
        if (kind == dkEachRow)
            return CheckEachRow(line, offset, at, close);
        if (kind != dkInclude && kind != dkIncludeExt && kind != dkShell)
            return line.find('#', close + 1);
        // A tag right after the parameter ("#INCLUDE=#SOURCEPATH#head.txt#") is expanded
        // before the directive runs: the file name is not known yet.
        const std::size_t after = line.find('#', close + 1);
        // Returning the closing mark, not the one after it, lets CheckLine see it as the opening
        // of the tag that follows, so SOURCEPATH in the example is still checked for spelling.
        if (after != std::string_view::npos && IsNameRun(line.substr(close + 1, after - close - 1)))
            return close;
        const std::string parameter = DirectiveParameter(line.substr(at, close - at + 1));
        std::string name = parameter;
        // The file is the second of the parts divided by "|"; with fewer than two parts there is
        // no name to look for.
        if (kind == dkIncludeExt) {
            TStringList parts;
            SplitText(parts, parameter, '|');
            if (parts.size() < 2)
                return after;
            name = Trim(parts[1]);
        }
        if (name.empty() || input_.folder.empty())
            return after;
        // The range is the parameter without blanks and quotes around it.
        std::size_t first = at + marker.size();
        std::size_t last = close;
        // Bytes below 33 are the space and the control characters. The cast keeps UTF-8 bytes from
        // turning negative and being cut off as blanks.
        auto blank = [](char c) { return static_cast<unsigned char>(c) < 33 || c == '"' || c == '\''; };
        while (first < last && blank(line[first]))
            ++first;
        while (last > first && blank(line[last - 1]))
            --last;
        const std::string path = DirectiveFilePath(input_.folder, name);
        if (Exists(path)) {
            // A shell file that exists gives no link; only its absence is reported.
            if (kind != dkShell)
                result_.links.push_back({offset + first, offset + last, path});
        } else {
            result_.problems.push_back({offset + first, offset + last,
                                        (kind == dkShell ? "Missing shell file [" : "Missing include file [") +
                                            path + "]"});
        }
        return after;
    }

    // The data file of "#EACHROW=file|text#" and the fields its text names.
    std::size_t CheckEachRow(std::string_view line, std::size_t offset, std::size_t at,
                             std::size_t close)
    {
        const std::size_t begin = at + DirectiveMarker(dkEachRow).size();
        const std::size_t bar = line.find('|', begin);
        // A bar beyond the closing mark belongs to later text, so this directive has no file part
        // to check.
        if (bar == std::string_view::npos || bar > close)
            return line.find('#', close + 1);
        auto blank = [](char c) { return static_cast<unsigned char>(c) < 33 || c == '"' || c == '\''; };
        std::size_t first = begin;
        std::size_t last = bar;
        while (first < last && blank(line[first]))
            ++first;
        while (last > first && blank(line[last - 1]))
            --last;
        if (first < last && !input_.folder.empty()) {
            const std::string path =
                DirectiveFilePath(input_.folder, std::string(line.substr(first, last - first)));
            if (Exists(path)) {
                result_.links.push_back({offset + first, offset + last, path});
                // Must come before the loop over the "$" marks, so that the fields of this
                // directive are compared with its own file's columns too.
                AddColumnsOf(path);
            } else {
                result_.problems.push_back({offset + first, offset + last,
                                            "Missing data file [" + path + "]"});
            }
        }
        // npos is the largest value of its type, so "mark < close" also ends the loop when no "$"
        // is left.
        for (std::size_t mark = line.find('$', bar); mark < close;) {
            const std::size_t end = line.find('$', mark + 1);
            if (end == std::string_view::npos || end > close)
                break;
            const std::string_view inner = line.substr(mark + 1, end - mark - 1);
            if (inner.size() > 6 && SameTextNoCase(inner.substr(0, 6), "FIELD=")) {
                // The name starts one "$" and the six bytes of "FIELD=" after `mark`. For
                // "$FIELD=Name$" at 20 the range is 27 to 31, the closing "$" left out.
                CheckFieldName(Trim(inner.substr(6)), offset + mark + 7, offset + end);
                mark = line.find('$', end + 1);
            } else {
                // The closing "$" of something else may open a field, so it is tried as an opening
                // one.
                mark = end;
            }
        }
        return line.find('#', close + 1);
    }

    void AddColumnsOf(const std::string& path)
    {
        if (std::find(dataFiles_.begin(), dataFiles_.end(), path) != dataFiles_.end())
            return;
        // Noted before the read, so a file that fails to load is not tried again. It simply adds
        // no names.
        dataFiles_.push_back(path);
        TDataTable table;
        std::string error;
        if (ReadDataFile(path, table, error))
            for (const std::string& column : table.columns)
                fieldNames_.push_back(UpperCase(column));
    }

    void CheckFieldName(const std::string& name, std::size_t start, std::size_t end)
    {
        // With no field known there is nothing to compare with, and every name would be reported.
        // A name holding a "#" is not judged either.
        if (name.empty() || name.find('#') != std::string::npos || fieldNames_.empty())
            return;
        if (std::find(fieldNames_.begin(), fieldNames_.end(), UpperCase(name)) == fieldNames_.end())
            result_.problems.push_back(
                {start, end, "No data file of the project has a field [" + name + "]"});
    }

    // A plate line "KEY=file" that names a file: a link when it exists, a problem when not.
    // Returns the file's path when it exists.
    std::string CheckFileLine(std::string_view line, std::size_t offset, std::string_view key,
                              const std::string& missingPrefix)
    {
        std::size_t first = 0;
        while (first < line.size() && (line[first] == ' ' || line[first] == '\t'))
            ++first;
        // The key, blanks allowed before its "=" as in every plate line.
        if (line.size() - first < key.size() || !SameTextNoCase(line.substr(first, key.size()), key))
            return {};
        first += key.size();
        while (first < line.size() && (line[first] == ' ' || line[first] == '\t'))
            ++first;
        // Also turns away longer keys that merely begin with this one: "DATABASE=x" has a "B"
        // where "DATA" needs its "=". For "DATA = list.csv" the range ends up as 7 to 15.
        if (first == line.size() || line[first] != '=')
            return {};
        ++first;
        std::size_t last = line.size();
        while (first < last && static_cast<unsigned char>(line[first]) < 33)
            ++first;
        while (last > first && static_cast<unsigned char>(line[last - 1]) < 33)
            --last;
        const std::string_view name = line.substr(first, last - first);
        // A name with tags in it is known only once they are expanded.
        if (name.empty() || input_.folder.empty() || name.find('#') != std::string_view::npos ||
            name.find('$') != std::string_view::npos)
            return {};
        // An absolute name stays as it is, a relative one is taken from the folder. Cleaning
        // removes "." and ".." parts, so different spellings of a path share one entry in exists_
        // and dataFiles_.
        const std::string path =
            QDir::cleanPath(QDir(Q(input_.folder)).absoluteFilePath(Q(name))).toStdString();
        if (Exists(path)) {
            result_.links.push_back({offset + first, offset + last, path});
            return path;
        }
        result_.problems.push_back({offset + first, offset + last, missingPrefix + path + "]"});
        return {};
    }

    bool IsTag(const std::string& upper) const
    {
        // Expects the name in upper case already, like the lists it is compared with.
        if (FindFixedTag(upper, TagNameHash(upper)) >= 0)
            return true;
        return std::find(custom_.begin(), custom_.end(), upper) != custom_.end() ||
               std::find(directiveNames_.begin(), directiveNames_.end(), upper) !=
                   directiveNames_.end();
    }

    // The tag `piece` most likely misspells, or null when it is too far from all of them or
    // may be something else (a number, a colour, a single letter).
    const std::string* NearTag(std::string_view piece, const std::string& upper)
    {
        // Words made of hex digits alone, such as "ffcc00", are passed over even when they would
        // be near a tag.
        if (piece.size() < 3 || !IsLetter(piece.front()) ||
            std::all_of(piece.begin(), piece.end(), IsHexDigit))
            return nullptr;
        const auto known = near_.find(upper);
        if (known != near_.end())
            return known->second;
        const std::string* best = nullptr;
        // One above the worst score that can be accepted, 3 for a letter swap, so the first
        // candidate that qualifies is taken.
        std::size_t bestScore = MostLettersAway + 2;
        std::size_t bestShared = 0;
        const std::size_t limit = upper.size() <= ShortWord ? 1 : MostLettersAway;
        for (const std::string& candidate : candidates_) {
            std::size_t score = EditDistance(upper, candidate, limit);
            if (score > limit) {
                if (upper.size() < LetterSwapWord || SharedStart(upper, candidate) < SharedLetters ||
                    (upper.size() > candidate.size() ? upper.size() - candidate.size()
                                                     : candidate.size() - upper.size()) > MostLettersAway ||
                    LettersApart(upper, candidate) > MostLettersAway)
                    continue;
                // A letter swap ranks behind each match by edit distance, whose score is 2 at
                // most.
                score = MostLettersAway + 1;
            }
            // Of two as near, the one that shares more of the start: VAR10 is VAR1's.
            const std::size_t shared = SharedStart(upper, candidate);
            // When both score and shared start are equal the earlier candidate stays, so a fixed
            // tag goes before a custom one.
            if (score < bestScore || (score == bestScore && shared > bestShared)) {
                bestScore = score;
                bestShared = shared;
                best = &candidate;
            }
        }
        // A null result is stored too, so a word that resembles no tag is compared with the
        // candidates just once.
        near_.emplace(upper, best);
        return best;
    }

    bool Exists(const std::string& path)
    {
        const auto known = exists_.find(path);
        if (known != exists_.end())
            return known->second;
        // False for a folder, so a name that leads to one is reported as missing.
        const bool exists = QFileInfo(Q(path)).isFile();
        exists_.emplace(path, exists);
        return exists;
    }

    // Held by reference: the input must outlive the checker.
    const TTagCheckInput& input_;
    // near_ points into this vector, so it must not change once the constructor is done.
    std::vector<std::string> candidates_;  // fixed tags, then custom tags, upper case
    std::vector<std::string> custom_;
    std::vector<std::string> directiveNames_;
    std::unordered_map<std::string, const std::string*> near_;
    std::unordered_map<std::string, bool> exists_;
    std::vector<std::string> dataFiles_;   // read for their columns
    std::vector<std::string> fieldNames_;  // upper case
    TTagCheck result_;
};

} // namespace

// Each call makes a new checker, so files that appeared or vanished since the last call are
// noticed.
TTagCheck CheckTags(const TTagCheckInput& input)
{
    return TChecker(input).Run();
}

} // namespace mivo
