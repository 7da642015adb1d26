// What the editor offers while a tag is typed: every tag the expansion knows (its own tables),
// the directives with their syntax, and the project's custom tags, filtered by what was typed.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mivo {

enum class TTagEntryKind { Tag, Directive, Custom };

struct TTagEntry {
    std::string name;    // upper case, between the marks: "TITLE", "INCLUDE", "PROMPTFILE"
    TTagEntryKind kind = TTagEntryKind::Tag;
    std::string label;   // what the list shows: "#TITLE#", "#INCLUDE="
    std::string insert;  // what choosing it writes: "#TITLE#", "#INCLUDE=#"
    // The caret stays this many bytes before the end of `insert`: inside a directive, before
    // its closing "#", where its parameter goes.
    std::size_t caretBack = 0;
    std::string callTip;  // a directive's syntax: "#INCLUDE=file#"
};

// Every built-in tag and directive, then the custom tags whose names are no built-in tag, then
// "#FIELD=name#" for every column of the project's data files, in upper case and sorted by
// name. `customTags` are names as the project lists them ("#" marks around a name are dropped,
// as the expansion drops them).
std::vector<TTagEntry> TagCatalog(const std::vector<std::string>& customTags,
                                  const std::vector<std::string>& fieldNames = {});

// The syntax of a directive kind (TDirectiveKind), "#RANDOM=a|b|c#".
std::string DirectiveSyntax(int kind);

// The syntax of the directive whose marker `beforeCaret` ends with ("... #include="), for the
// call tip shown when its "=" is typed; empty when it ends with none.
std::string DirectiveSyntaxBefore(std::string_view beforeCaret);

struct TTagCompletion {
    std::size_t start = 0;  // where the text the choice replaces starts: its "#", or the caret
    std::string typed;      // the part of a name typed after that "#"
    std::vector<TTagEntry> entries;  // those starting with `typed`, in the case it started with
};

// The list for a caret at the end of `beforeCaret`, the line's text up to the caret. Typing
// offers it only after "#" and a letter, never inside a tag already closed, an HTML anchor
// or entity ("href=#top", "&#160;") or what may still become a colour ("color: #fff"), and
// only when something matches. `asked` (Ctrl+Space) offers it anywhere, even empty.
std::optional<TTagCompletion> CompleteTag(std::string_view beforeCaret,
                                          const std::vector<TTagEntry>& catalog, bool asked);

// The custom tag names of the project file `projectFile` as the editor lists them; none for
// an empty name or a file that cannot be read.
std::vector<std::string> ProjectCustomTagNames(const std::string& projectFile);

} // namespace mivo
