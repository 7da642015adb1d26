/*
 * Builds the list the editor offers for a half-typed tag and the call tips that show how a
 * directive is written. TagCatalog gathers the offers once into a sorted list with upper-case
 * names; CompleteTag then finds the unfinished tag before the caret and keeps the entries whose
 * names start with it. Automatic offers pass extra tests that hold them back in links, entities
 * and colours, while an explicit request skips those tests. Nothing is kept between calls, so a
 * catalogue must be built again when the custom tags or columns change.
 */
#include "engine/tag_completion.h"

#include <algorithm>
#include <array>

#include "base/text_helpers.h"
#include "engine/tag_scan.h"
#include "project/ini_store.h"

namespace mivo {

namespace {

constexpr char CustomTagsSection[] = "MojoTags";

// What goes between "=" and the closing "#" of each directive kind, for its call tip.
constexpr std::array<std::string_view, dkDirectiveKindCount> DirectiveParameters = {
    "file", ".ext|file", "a|b|c", "question", "", "file", "VAR0|value",
    "name", "data file|text with $FIELD=name$",
};

// Bytes from 0x80 up count, so a UTF-8 letter never breaks a name. "=" does not, which is why
// completion by name stops once a directive's parameter begins.
bool IsNameByte(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || u >= 0x80;
}

bool IsLetterByte(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0x80;
}

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool AllOf(std::string_view text, bool (*test)(char))
{
    return std::all_of(text.begin(), text.end(), test);
}

// Closes a tag opened by the "#" before it: a name, or a directive's marker and parameter.
bool ClosesTag(std::string_view piece)
{
    // Only the part before "=" must be a name, so a parameter may hold spaces: "INCLUDE=my file"
    // closes a tag, " a " does not. Without "=", substr takes the whole piece.
    const std::size_t equals = piece.find('=');
    const std::string_view name = piece.substr(0, equals);
    return !name.empty() && AllOf(name, IsNameByte);
}

bool EndsWithNoCase(std::string_view text, std::string_view end)
{
    // The size test must come first, or the subtraction would wrap around for a short text.
    return text.size() >= end.size() && SameTextNoCase(text.substr(text.size() - end.size()), end);
}

// The "#" at `at` starts a link target ("href=#top", "url(#id)") or a character entity.
bool InAnchorOrEntity(std::string_view line, std::size_t at)
{
    std::string_view before = line.substr(0, at);
    if (before.empty())
        return false;
    const char last = before.back();
    if (last == '&' || last == '=')
        return true;
    // Dropping one opening quote lets href="#top" take the same path as href=#top. Blanks around
    // "=" are skipped too, so in `href = "#to` the scan still ends at "href".
    if (last == '"' || last == '\'')
        before.remove_suffix(1);
    while (!before.empty() && before.back() == ' ')
        before.remove_suffix(1);
    if (EndsWithNoCase(before, "url("))
        return true;
    if (before.empty() || before.back() != '=')
        return false;
    before.remove_suffix(1);
    while (!before.empty() && before.back() == ' ')
        before.remove_suffix(1);
    for (const std::string_view attribute : {"href", "src", "action", "formaction", "data"})
        if (EndsWithNoCase(before, attribute))
            return true;
    return false;
}

// "#" and hex digits that may still be a colour: in a style declaration ("color: #fff") or an
// attribute value (bgcolor="#ffffff").
bool MayBeColour(std::string_view line, std::size_t at, std::string_view typed)
{
    // The offer is only delayed: after a quote, "#DA" may be a colour, but "#DAT" cannot, since
    // "T" is no hex digit, and the list appears.
    if (!AllOf(typed, IsHexDigit))
        return false;
    const std::string_view before = line.substr(0, at);
    if (before.find(':') != std::string_view::npos)
        return true;
    return !before.empty() && (before.back() == '"' || before.back() == '\'');
}

// In the case the user started the name with: lower case after a small letter.
std::string InCaseOf(std::string_view typed, const std::string& text)
{
    return !typed.empty() && typed.front() >= 'a' && typed.front() <= 'z' ? LowerCase(text) : text;
}

} // namespace

std::string DirectiveSyntax(int kind)
{
    // `kind` must lie from 0 to dkDirectiveKindCount - 1, as it indexes the parameter table
    // without a check. That table has to stay in the order of the directive kinds.
    const std::string_view marker = DirectiveMarker(kind);
    return std::string(marker) + std::string(DirectiveParameters[static_cast<std::size_t>(kind)]) +
           "#";
}

std::string DirectiveSyntaxBefore(std::string_view beforeCaret)
{
    const std::size_t at = beforeCaret.rfind('#');
    if (at == std::string_view::npos)
        return {};
    // The length test makes the marker end exactly at the caret: in "x #include=" nine bytes
    // remain from the "#", the marker's size, while one more typed byte gives no match.
    for (int kind = 0; kind < dkDirectiveKindCount; ++kind)
        if (beforeCaret.size() - at == DirectiveMarker(kind).size() && MarkerAt(beforeCaret, at, kind))
            return DirectiveSyntax(kind);
    return {};
}

std::vector<TTagEntry> TagCatalog(const std::vector<std::string>& customTags,
                                  const std::vector<std::string>& fieldNames)
{
    std::vector<TTagEntry> entries;
    for (int tag = 0; tag < ftFixedTagCount; ++tag) {
        const std::string_view text = FixedTagText(tag);
        TTagEntry entry;
        entry.name = UpperCase(text.substr(1, text.size() - 2));
        entry.label = entry.insert = "#" + entry.name + "#";
        entries.push_back(std::move(entry));
    }
    for (int kind = 0; kind < dkDirectiveKindCount; ++kind) {
        const std::string marker(DirectiveMarker(kind));
        TTagEntry entry;
        entry.kind = TTagEntryKind::Directive;
        entry.label = marker;
        // "#INCLUDE=" yields the name "INCLUDE" and inserts "#INCLUDE=#" with the caret one byte
        // back. A marker without "=" loses only its "#", and the caret ends after the closing
        // mark.
        const bool takesParameter = marker.back() == '=';
        entry.name = marker.substr(1, marker.size() - (takesParameter ? 2 : 1));
        entry.insert = marker + "#";
        entry.caretBack = takesParameter ? 1 : 0;
        entry.callTip = DirectiveSyntax(kind);
        entries.push_back(std::move(entry));
    }
    for (const std::string& written : customTags) {
        std::string name;
        for (const char c : written)
            if (c != '#')
                name.push_back(c);
        // Trimming comes after the marks are gone, so "# Title #" becomes "TITLE" and meets the
        // duplicate test below in its final form.
        name = UpperCase(Trim(name));
        // `entries` already holds the custom tags added so far, so a name listed twice, even in
        // different case, is offered once.
        if (name.empty() || name.find('\n') != std::string::npos ||
            std::any_of(entries.begin(), entries.end(),
                        [&name](const TTagEntry& e) { return e.name == name; }))
            continue;
        TTagEntry entry;
        entry.kind = TTagEntryKind::Custom;
        entry.name = name;
        entry.label = entry.insert = "#" + name + "#";
        entries.push_back(std::move(entry));
    }
    const std::string fieldSyntax = DirectiveSyntax(dkField);
    for (const std::string& column : fieldNames) {
        // A "#" in a column name would close the tag early, and a line break would split it.
        if (column.empty() || column.find_first_of("#$\r\n") != std::string::npos)
            continue;
        TTagEntry entry;
        entry.kind = TTagEntryKind::Directive;
        // Only the name used for matching is upper-cased; the inserted text keeps the column's own
        // spelling.
        entry.name = "FIELD=" + UpperCase(column);
        entry.label = entry.insert = "#FIELD=" + column + "#";
        entry.callTip = fieldSyntax;
        entries.push_back(std::move(entry));
    }
    std::sort(entries.begin(), entries.end(),
              [](const TTagEntry& a, const TTagEntry& b) { return a.name < b.name; });
    return entries;
}

std::optional<TTagCompletion> CompleteTag(std::string_view beforeCaret,
                                          const std::vector<TTagEntry>& catalog, bool asked)
{
    // The last "#" that no tag closes, pairing the marks from the start of the line as the
    // expansion finds its tags.
    std::size_t open = std::string_view::npos;
    for (std::size_t at = beforeCaret.find('#'); at != std::string_view::npos;) {
        const std::size_t next = beforeCaret.find('#', at + 1);
        if (next == std::string_view::npos) {
            open = at;
            break;
        }
        // After a closed tag the search resumes behind it; otherwise the right-hand mark may
        // itself open one. "#TITLE# #da" leaves the "#" at 8 open, and "# a #da" the one at 4.
        at = ClosesTag(beforeCaret.substr(at + 1, next - at - 1)) ? beforeCaret.find('#', next + 1)
                                                                  : next;
    }
    TTagCompletion completion;
    completion.start = beforeCaret.size();
    // Inside a parameter, as in "#INCLUDE=fi", this fails because of the "=". An explicit request
    // then lists the whole catalogue at the caret and replaces nothing.
    if (open != std::string_view::npos && AllOf(beforeCaret.substr(open + 1), IsNameByte)) {
        completion.start = open;
        completion.typed = std::string(beforeCaret.substr(open + 1));
    } else if (!asked) {
        return std::nullopt;
    }
    if (!asked) {
        const std::string& typed = completion.typed;
        // `open` is a real position here, because without an open tag an unasked call has already
        // returned.
        if (typed.empty() || !IsLetterByte(typed.front()) || InAnchorOrEntity(beforeCaret, open) ||
            MayBeColour(beforeCaret, open, typed))
            return std::nullopt;
    }
    const std::string upper = UpperCase(completion.typed);
    for (const TTagEntry& entry : catalog) {
        // An empty `upper` matches every entry, and an entry shorter than the typed text matches
        // none.
        if (entry.name.compare(0, upper.size(), upper) != 0)
            continue;
        TTagEntry shown = entry;
        shown.label = InCaseOf(completion.typed, entry.label);
        shown.insert = InCaseOf(completion.typed, entry.insert);
        completion.entries.push_back(std::move(shown));
    }
    if (completion.entries.empty() && !asked)
        return std::nullopt;
    return completion;
}

// Names are not tidied here: TagCatalog drops the marks, outer blanks, empty names and duplicates.
std::vector<std::string> ProjectCustomTagNames(const std::string& projectFile)
{
    TStringList names;
    if (projectFile.empty())
        return names;
    try {
        TBigIniFile ini(projectFile);
        ini.ReadNumberedList(CustomTagsSection, names, "");
    } catch (const TIniIoError&) {
        // A project file that cannot be read offers no custom tags.
    }
    return names;
}

} // namespace mivo
