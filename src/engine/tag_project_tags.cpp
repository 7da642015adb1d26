#include "engine/tag_project_tags.h"

#include <algorithm>

#include "base/clock.h"
#include "base/text_helpers.h"
#include "engine/tag_scan.h"
#include "project/project_sections.h"

namespace mivo {

namespace {

bool IsBlank(const std::string& line)
{
    for (const char c : line)
        if (static_cast<unsigned char>(c) >= 33)
            return false;
    return true;
}

TProjectTags ReadProjectTags(const std::string& fileName)
{
    TProjectTags tags;
    const TProjectFile file(fileName);
    tags.notes = JoinNonBlank(file.Notes());
    for (std::string& name : file.TagNames()) {
        std::erase(name, '#');
        // A blank entry would make the tag "##" and swallow every pair of "#" marks.
        if (name.empty())
            continue;
        TCustomTag tag;
        tag.value = JoinNonBlank(file.TagLines(name));
        tag.upper = UpperCase(name);
        tag.tag = "#" + name + "#";
        tag.name = std::move(name);
        tags.longestName = std::max({tags.longestName, tag.name.size(), tag.upper.size()});
        tags.customTags.push_back(std::move(tag));
    }
    std::size_t size = 8;
    while (size < 2 * tags.customTags.size())
        size *= 2;
    tags.slots.assign(size, 0);
    for (std::size_t i = 0; i < tags.customTags.size(); ++i) {
        const std::string& upper = tags.customTags[i].upper;
        const std::uint32_t hash = TagNameHash(upper);
        if (tags.FindCustom(upper, hash) >= 0)
            continue;  // only the first of equal names is ever replaced
        std::size_t at = hash & (size - 1);
        while (tags.slots[at] != 0)
            at = (at + 1) & (size - 1);
        tags.slots[at] = static_cast<std::uint32_t>(i + 1);
    }
    return tags;
}

} // namespace

int TProjectTags::FindCustom(std::string_view upperName, std::uint32_t hash) const
{
    if (slots.empty())
        return -1;
    const std::size_t mask = slots.size() - 1;
    for (std::size_t at = hash & mask; slots[at] != 0; at = (at + 1) & mask) {
        const std::size_t index = slots[at] - 1;
        if (customTags[index].upper == upperName)
            return static_cast<int>(index);
    }
    return -1;
}

std::string JoinNonBlank(const std::vector<std::string>& lines)
{
    std::string joined;
    for (const std::string& line : lines) {
        if (IsBlank(line))
            continue;
        joined += line;
        joined += "\r\n";
    }
    return Trim(joined);
}

const TProjectTags& TProjectTagCache::Get(const std::string& fileName)
{
    if (fileName.empty())
        return none_;
    const bool sameFile = valid_ && fileName_ == fileName;
    const std::int64_t now = CoarseMonotonicNanoseconds();
    if (sameFile && !lookAgain_ && now == lookedAt_)
        return tags_;
    lookAgain_ = false;
    lookedAt_ = now;
    const TFileStamp stamp = FileStampOf(fileName);
    if (sameFile && stamp_ == stamp)
        return tags_;
    valid_ = false;
    // The stamp from before the read: a change made while reading shows at the next look.
    tags_ = stamp.exists ? ReadProjectTags(fileName) : TProjectTags();
    fileName_ = fileName;
    stamp_ = stamp;
    valid_ = true;
    return tags_;
}

} // namespace mivo
