/*
 * Steps through a text match by match; the position lives in the caller's TFindState, so it
 * outlasts the finder.
 */
#include "ui/editor/editor_find.h"

namespace mivo {

TTextFinder::TTextFinder(std::string_view text, std::string_view search, bool matchCase)
    : text_(text), search_(search), matchCase_(matchCase)
{
    if (!matchCase_)
        noCase_.emplace(text_, search_);
}

std::optional<TFindMatch> TTextFinder::Next(TFindState& state)
{
    state.FindMatched = false;
    TFindMatch match{std::string_view::npos, search_.size()};
    // A FindPos at or past the end, as after the text got shorter, counts as no match.
    if (!search_.empty() && state.FindPos < text_.size()) {
        if (noCase_) {
            const TNoCaseFinder::TMatch found = noCase_->Find(state.FindPos);
            match = {found.pos, found.length};
        } else {
            match.start = text_.find(search_, state.FindPos);
        }
    }
    if (match.start == std::string_view::npos) {
        state.FindPos = 0;
        return std::nullopt;
    }
    // Matches do not overlap: "aa" in "aaaa" is found at 0, then at 2.
    state.FindPos = match.start + match.length;
    state.FindMatched = true;
    return match;
}

} // namespace mivo
