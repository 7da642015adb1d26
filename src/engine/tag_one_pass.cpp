#include "engine/tag_one_pass.h"

#include <algorithm>
#include <cstring>

#include "engine/tag_project_tags.h"
#include "engine/tag_scan.h"
#include "project/project_state.h"

namespace mivo {

namespace {

constexpr std::size_t MaxNameBytes = TOnePassExpansion::MaxNameBytes;

// ASCII upper case of `name` into `upper`, and its TagNameHash; false for a name that is
// empty, longer than `size` or not ASCII.
bool UpperAscii(std::string_view name, char* upper, std::size_t size, std::uint32_t& hash)
{
    if (name.empty() || name.size() > size)
        return false;
    std::uint32_t h = TagNameHash({});
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c & 0x80)
            return false;
        const auto u = static_cast<unsigned char>((c >= 'a' && c <= 'z') ? c - 32 : c);
        upper[i] = static_cast<char>(u);
        h = (h ^ u) * 16777619u;
    }
    hash = h;
    return true;
}

// True when `piece` is surely none of the names `isTag` knows, the longest of which has
// `longest` bytes (upper-cased or not). A non-ASCII piece short enough to be one of them,
// through letters whose upper case is ASCII, is left to the steps.
template <typename IsTag>
bool IsNoTag(std::string_view piece, std::size_t longest, IsTag isTag)
{
    if (piece.empty())
        return true;
    for (const char c : piece)
        if (static_cast<unsigned char>(c) & 0x80)
            return piece.size() / 4 > longest;  // a code point has at most 4 bytes
    if (piece.size() > longest)
        return true;
    char upper[MaxNameBytes];
    std::uint32_t hash = 0;
    if (!UpperAscii(piece, upper, MaxNameBytes, hash))
        return false;
    return !isTag(std::string_view(upper, piece.size()), hash);
}

} // namespace

bool TOnePassExpansion::Run(std::string_view text, std::string& out,
                            std::string_view sourcePath, std::string_view destPath,
                            std::string_view boilerName, std::optional<TClockTexts>& clock,
                            bool& marksLeft)
{
    const std::string_view source = text;
    breaks_ = false;
    std::size_t count = 0;
    const char* data = text.data();
    for (const void* hit = std::memchr(data, '#', text.size()); hit;) {
        if (count == MaxMarks)
            return false;
        const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(hit) - data);
        marks_[count++] = at;
        hit = std::memchr(data + at + 1, '#', text.size() - at - 1);
    }
    if (count == 1) {
        // No piece, so no tag: only a directive could change the text.
        for (int kind = 0; kind < dkDirectiveKindCount; ++kind)
            if (MarkerAt(text, marks_[0], kind))
                return false;
        out.append(text);
        marksLeft = true;
        return true;
    }
    if (count % 2 != 0)
        return false;

    const std::size_t pairs = count / 2;
    bool needTags = false;
    for (std::size_t k = 0; k < pairs; ++k) {
        TPair& pair = pairs_[k];
        const std::size_t open = marks_[2 * k];
        pair.name = source.substr(open + 1, marks_[2 * k + 1] - open - 1);
        if (!UpperAscii(pair.name, pair.upper, sizeof pair.upper, pair.hash))
            return false;
        pair.fixed = FindFixedTag(std::string_view(pair.upper, pair.name.size()), pair.hash);
        if (pair.fixed >= ftFirstProperty && pair.fixed <= ftNotes) {
            pair.rank = pair.fixed;
            needTags = needTags || pair.fixed == ftNotes;
        } else {
            pair.rank = -1;  // a custom or system tag: decided once the custom tags are known
            needTags = true;
        }
    }
    // Between two tags: text that must be no fixed tag.
    const auto isFixed = [](std::string_view upper, std::uint32_t hash) {
        return FindFixedTag(upper, hash) >= 0;
    };
    for (std::size_t k = 0; k + 1 < pairs; ++k)
        if (!IsNoTag(Between(text, k), LongestFixedName, isFixed))
            return false;

    const TProjectTags* tags = nullptr;
    if (needTags) {
        // A project file that cannot be read is left to the steps, which may not need it.
        try {
            tags = &tagCache_.Get(state_.project.FileName);
        } catch (...) {
            return false;
        }
        for (std::size_t k = 0; k < pairs; ++k) {
            TPair& pair = pairs_[k];
            if (pair.rank >= 0)
                continue;
            const std::string_view upper(pair.upper, pair.name.size());
            const int custom = tags->FindCustom(upper, pair.hash);
            if (custom >= 0)
                pair.rank = RankCustom + custom;
            else if (pair.fixed >= ftFirstSystem && pair.fixed <= ftLastSystem)
                pair.rank = RankSystem + pair.fixed;
            else
                return false;  // a variable or an unknown tag
        }
        const auto isCustom = [tags](std::string_view upper, std::uint32_t hash) {
            return tags->FindCustom(upper, hash) >= 0;
        };
        for (std::size_t k = 0; k + 1 < pairs; ++k)
            if (!IsNoTag(Between(text, k), tags->longestName, isCustom))
                return false;
    }

    if (pairs > 2 && !NoTagBetweenLaterOnes(pairs))
        return false;

    // Values, one per step as the steps make them; system values last, so that a clock
    // reading is only made for a line this path finishes.
    std::size_t grown = text.size();
    bool hasSystem = false;
    for (std::size_t k = 0; k < pairs; ++k) {
        if (pairs_[k].rank >= RankSystem) {
            hasSystem = true;
            continue;
        }
        if (!ValueOf(k, tags, sourcePath, destPath, boilerName, clock))
            return false;
        grown += pairs_[k].value.size();
    }
    for (std::size_t k = 0; hasSystem && k < pairs; ++k) {
        if (pairs_[k].rank < RankSystem)
            continue;
        if (!ValueOf(k, tags, sourcePath, destPath, boilerName, clock))
            return false;
        grown += pairs_[k].value.size();
    }

    out.reserve(out.size() + grown);
    std::size_t from = 0;
    for (std::size_t k = 0; k < pairs; ++k) {
        out.append(source.substr(from, marks_[2 * k] - from));
        out.append(pairs_[k].value);
        from = marks_[2 * k + 1] + 1;
    }
    out.append(source.substr(from));
    marksLeft = false;
    return true;
}

// False when a tag stands between a tag of a later step on its left and one on its right:
// replacing it first would join the text around it into a new piece. Two tags never do.
bool TOnePassExpansion::NoTagBetweenLaterOnes(std::size_t pairs) const
{
    std::array<std::int64_t, MaxMarks / 2> laterOnRight{};
    std::int64_t most = -1;
    for (std::size_t k = pairs; k-- > 0;) {
        laterOnRight[k] = most;
        most = std::max(most, pairs_[k].rank);
    }
    std::int64_t mostOnLeft = -1;
    for (std::size_t k = 0; k < pairs; ++k) {
        const std::int64_t rank = pairs_[k].rank;
        if (mostOnLeft > rank && laterOnRight[k] > rank)
            return false;
        mostOnLeft = std::max(mostOnLeft, rank);
    }
    return true;
}

bool TOnePassExpansion::ValueOf(std::size_t k, const TProjectTags* tags,
                                std::string_view sourcePath, std::string_view destPath,
                                std::string_view boilerName, std::optional<TClockTexts>& clock)
{
    TPair& pair = pairs_[k];
    // A step makes its value once and puts it in every place of its tag.
    for (std::size_t j = 0; j < k; ++j)
        if (pairs_[j].rank == pair.rank) {
            pair.value = pairs_[j].value;
            return true;
        }
    std::string& storage = storage_[k];
    if (pair.rank == ftNotes)
        pair.value = tags->notes;
    else if (pair.rank < RankCustom)
        pair.value = PropertyValueView(state_.project, pair.fixed, sourcePath, destPath,
                                       boilerName, storage);
    else if (pair.rank < RankSystem)
        pair.value = tags->customTags[static_cast<std::size_t>(pair.rank - RankCustom)].value;
    else if (pair.fixed >= ftStamp && pair.fixed <= ftDayOfWeek)
        pair.value = ClockOf(clock).Value(pair.fixed);
    else
        pair.value = storage = SystemValue(pair.fixed, clock);
    const std::string_view value = pair.value;
    if (value.empty())
        return true;
    if (std::memchr(value.data(), '#', value.size()))
        return false;
    breaks_ = breaks_ || std::memchr(value.data(), '\n', value.size()) ||
              std::memchr(value.data(), '\r', value.size());
    return true;
}

} // namespace mivo
