// The expansion of the common line of a run in one pass over the text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/tag_values.h"

namespace mivo {

class TProjectState;
class TProjectTagCache;
struct TProjectTags;

// The expansion of the common line in one pass over the text. Each tag of such a line is
// replaced by its value right where it stands, which gives exactly what the steps one after the
// other give as long as no step can see the work of another:
// - every "#" belongs to a tag: the marks pair up first with second, third with fourth, ...,
//   and each pair encloses a known tag (a property, file, notes, custom or system tag);
// - the text between two tags is no tag itself, and no value holds a "#", so no replacement
//   makes a tag, a directive or a variable that was not there;
// - no tag is replaced while tags of later steps stand on both of its sides, which would join
//   the text around it into a new piece between two "#" marks.
// Every other text (directives, variables, unknown tags, a lone "#", values with "#",
// non-ASCII names) goes through TExpansion, the steps one after the other.
class TOnePassExpansion {
public:
    // Most "#" marks a line may hold for this path, and most bytes of a tag's name.
    static constexpr std::size_t MaxMarks = 32;
    static constexpr std::size_t MaxNameBytes = 64;

    // One for the life of an engine: its buffers serve every call.
    TOnePassExpansion(TProjectState& state, TProjectTagCache& tagCache)
        : state_(state), tagCache_(tagCache)
    {
    }

    // Appends the expansion of `text` to `out` and returns true, or returns false, `out`
    // untouched, when the text needs the steps. A clock reading made on the way is left in
    // `clock` for the steps. `marksLeft`: whether the expansion still holds a "#" (a lone one:
    // every other mark belonged to a tag, and no value holds one).
    bool Run(std::string_view text, std::string& out, std::string_view sourcePath,
             std::string_view destPath, std::string_view boilerName,
             std::optional<TClockTexts>& clock, bool& marksLeft);
    // Whether a value the last Run put in held a line break (the text itself held none when
    // it had none).
    bool BroughtLineBreak() const { return breaks_; }

private:
    // The order of the steps: property and file tags, notes, custom tags, system tags.
    static constexpr std::int64_t RankCustom = std::int64_t{1} << 8;
    static constexpr std::int64_t RankSystem = std::int64_t{1} << 40;
    static constexpr std::size_t LongestFixedName = 14;

    struct TPair {
        std::string_view name;
        char upper[MaxNameBytes];
        std::uint32_t hash;
        int fixed;
        std::int64_t rank;
        std::string_view value;
    };

    std::string_view Between(std::string_view text, std::size_t k) const
    {
        const std::size_t after = marks_[2 * k + 1] + 1;
        return text.substr(after, marks_[2 * k + 2] - after);
    }
    bool NoTagBetweenLaterOnes(std::size_t pairs) const;
    bool ValueOf(std::size_t k, const TProjectTags* tags, std::string_view sourcePath,
                 std::string_view destPath, std::string_view boilerName,
                 std::optional<TClockTexts>& clock);

    TProjectState& state_;
    TProjectTagCache& tagCache_;
    std::array<std::size_t, MaxMarks> marks_;
    std::array<TPair, MaxMarks / 2> pairs_;
    std::array<std::string, MaxMarks / 2> storage_;  // values made for the call
    bool breaks_ = false;
};

} // namespace mivo
