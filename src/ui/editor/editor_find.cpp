#include "ui/editor/editor_find.h"

#include <algorithm>
#include <string>

#include "base/text_helpers.h"

namespace mivo {

namespace {

// Bytes of `text` from `start` that a case-insensitive match of `search` covers: the shortest
// stretch that compares equal (a letter's other case may be longer or shorter in UTF-8).
std::size_t MatchLength(std::string_view text, std::size_t start, std::string_view search)
{
    const std::size_t most = std::min(text.size() - start, search.size() * 4);
    for (std::size_t length = 1; length <= most; ++length)
        if (SameTextNoCase(text.substr(start, length), search))
            return length;
    return search.size();
}

} // namespace

std::optional<TFindMatch> FindNext(TFindState& state, std::string_view text,
                                   std::string_view search, bool matchCase)
{
    state.FindMatched = false;
    std::size_t found = std::string_view::npos;
    if (!search.empty() && state.FindPos < text.size())
        found = matchCase ? text.find(search, state.FindPos)
                          : FindNoCase(text, search, state.FindPos);
    if (found == std::string_view::npos) {
        state.FindPos = 0;
        return std::nullopt;
    }
    const std::size_t length = matchCase ? search.size() : MatchLength(text, found, search);
    state.FindPos = found + length;
    state.FindMatched = true;
    return TFindMatch{found, length};
}

} // namespace mivo
