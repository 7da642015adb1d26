// Case-insensitive search set up once for one text and one search text. Finding every match
// from left to right costs one pass over the text in all, where FindNoCase, asked again and
// again, would look over the whole text each time to choose its way of comparing.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace mivo {

class TNoCaseFinder {
public:
    struct TMatch {
        std::size_t pos;     // byte offset in the text; npos when there is no match
        std::size_t length;  // bytes of the text the match covers (a letter's other case may
                             // be longer or shorter in UTF-8 than in the search text)
    };

    // Both texts must outlive the finder. An empty search text never matches.
    TNoCaseFinder(std::string_view text, std::string_view search);
    ~TNoCaseFinder();
    TNoCaseFinder(const TNoCaseFinder&) = delete;
    TNoCaseFinder& operator=(const TNoCaseFinder&) = delete;

    // The first match at or after `from`. Successive calls must not go back to an earlier
    // `from`: the finder remembers how far it has looked.
    TMatch Find(std::size_t from);

private:
    struct TImpl;
    std::unique_ptr<TImpl> impl_;
};

} // namespace mivo
