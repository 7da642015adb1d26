// The editor's plain forward search, apart from any widget. Positions are byte offsets into
// the UTF-8 text, the units the editor component uses for its selection, so a match before
// which stand letters outside ASCII is selected where it was found.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "base/text_search.h"

namespace mivo {

// The search state shared by the find and replace dialogs. It remembers where the last match
// ended, not where the caret is.
struct TFindState {
    std::size_t FindPos = 0;   // bytes of the text before the start of the next search
    bool FindMatched = false;  // the last search left its match selected
};

struct TFindMatch {
    std::size_t start;   // byte offset in the text
    std::size_t length;  // bytes of the text the match covers
};

// A search text set up once for one text, read where it lies (no copy): a run of find steps
// over the same text, as Replace All makes, costs one pass over it in all.
class TTextFinder {
public:
    // Both texts must outlive the finder.
    TTextFinder(std::string_view text, std::string_view search, bool matchCase);

    // The find step: looks for the search text from state.FindPos on, case-sensitively when
    // `matchCase` is set, otherwise without regard to letter case (a match may then cover
    // another number of bytes than the search text). A match moves FindPos right after it and
    // sets FindMatched; no match (an empty search text never matches) resets FindPos to 0 so
    // the next search starts again at the top. A step after a failed one needs a new finder.
    std::optional<TFindMatch> Next(TFindState& state);

private:
    std::string_view text_;
    std::string_view search_;
    bool matchCase_;
    std::optional<TNoCaseFinder> noCase_;
};

} // namespace mivo
