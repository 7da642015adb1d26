// The editor component's numbered marks, handed out by name: each marker (a line's mark in the
// gutter) and each indicator (a stretch of text drawn under) the editor's parts use has its
// number here and nowhere else, so two parts never draw with the same number.
#pragma once

namespace mivo {

// The line markers. Bookmarks take the numbers 0 to 9, the digit they are set with.
enum class TEditorMarker {
    Bookmark0 = 0,
    Changed = 10,  // the change bar: changed since the last save
    Saved = 11,    // the change bar: changed, and saved since
};

inline constexpr int BookmarkCount = 10;

inline constexpr int MarkerNumber(TEditorMarker marker)
{
    return static_cast<int>(marker);
}

inline constexpr int BookmarkMarker(int digit)
{
    return MarkerNumber(TEditorMarker::Bookmark0) + digit;
}

inline constexpr unsigned MarkerMask(TEditorMarker marker)
{
    return 1u << MarkerNumber(marker);
}

// Every bookmark's bit, for the bookmark margin.
inline constexpr unsigned BookmarkMask = (1u << BookmarkCount) - 1;

// The indicators. The component keeps those below 8 for itself and leaves the rest to the
// program.
enum class TEditorIndicator {
    Problem = 8,  // what the tag checks flag
    Link = 9,     // a file that Ctrl+click opens
};

inline constexpr int IndicatorNumber(TEditorIndicator indicator)
{
    return static_cast<int>(indicator);
}

static_assert(MarkerNumber(TEditorMarker::Changed) >= BookmarkMarker(BookmarkCount),
              "the change bar's markers come after the bookmarks");

} // namespace mivo
