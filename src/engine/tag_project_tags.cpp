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
    // The unsigned cast keeps bytes of 0x80 and above, as in UTF-8 letters, from counting as blank
    // where char is signed.
    for (const char c : line)
        if (static_cast<unsigned char>(c) >= 33)
            return false;
    return true;
}

// Fills the table of TProjectTags::slots for every custom tag.
void IndexCustomTags(TProjectTags& tags)
{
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
}

TCustomTag CustomTag(std::string name, std::string value)
{
    TCustomTag tag;
    tag.value = std::move(value);
    tag.upper = UpperCase(name);
    tag.tag = "#" + name + "#";
    tag.name = std::move(name);
    return tag;
}

TProjectTags ReadProjectTags(const TProjectFile& file)
{
    TProjectTags tags;
    tags.notes = JoinNonBlank(file.Notes());
    for (std::string& name : file.TagNames()) {
        const bool plain = name.find('#') == std::string::npos;
        std::erase(name, '#');
        // A blank entry would make the tag "##" and swallow every pair of "#" marks.
        if (name.empty())
            continue;
        std::string value = JoinNonBlank(file.TagLines(name));
        TCustomTag tag = CustomTag(std::move(name), std::move(value));
        tag.plain = plain;
        tags.longestName = std::max({tags.longestName, tag.name.size(), tag.upper.size()});
        tags.customTags.push_back(std::move(tag));
    }
    IndexCustomTags(tags);
    return tags;
}

} // namespace

int TProjectTags::FindCustom(std::string_view upperName, std::uint32_t hash) const
{
    // A default-made TProjectTags has no slots; the mask below would wrap and the probe would read
    // outside the table.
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

TProjectTagCache::TProjectTagCache() = default;
TProjectTagCache::~TProjectTagCache() = default;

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
    if (!unsaved_.empty() && unsavedFile_ == fileName) {
        OpenEdited(fileName);
        return tags_;
    }
    // The stamp from before the read: a change made while reading shows at the next look.
    tags_ = stamp.exists ? ReadProjectTags(TProjectFile(fileName)) : TProjectTags();
    fileName_ = fileName;
    stamp_ = stamp;
    valid_ = true;
    return tags_;
}

void TProjectTagCache::OpenEdited(const std::string& fileName)
{
    valid_ = false;
    edited_.reset();
    auto edited = std::make_unique<TProjectFile>(fileName);
    for (const TSetTag& set : unsaved_)
        edited->SetTag(set.name, set.lines);
    tags_ = ReadProjectTags(*edited);
    edited_ = std::move(edited);
    unsavedFile_ = fileName;
    fileName_ = fileName;
    stamp_ = edited_->Stamp();
    valid_ = true;
}

void TProjectTagCache::SetTag(const std::string& fileName, const std::string& name,
                              const TStringList& lines)
{
    if (!unsaved_.empty() && unsavedFile_ != fileName)
        Save();
    if (edited_ && unsavedFile_ == fileName)
        Get(fileName);  // another program's change is taken in first
    else
        OpenEdited(fileName);
    edited_->SetTag(name, lines);
    unsaved_.push_back({name, lines});
    SetInTags(name);
}

// What reading the edited file again would give, for the one tag that was set in it.
void TProjectTagCache::SetInTags(const std::string& name)
{
    if (name.empty())
        return;  // listed, but never read as a tag
    const std::string value = JoinNonBlank(edited_->TagLines(name));
    bool listed = false;
    // The tags whose section is the one written: their names equal without regard to case.
    for (TCustomTag& tag : tags_.customTags) {
        if (SameTextNoCase(tag.name, name)) {
            tag.value = value;
            listed = listed || tag.plain;
        }
    }
    if (listed)
        return;
    tags_.customTags.push_back(CustomTag(name, value));
    const TCustomTag& added = tags_.customTags.back();
    tags_.longestName = std::max({tags_.longestName, added.name.size(), added.upper.size()});
    if (2 * tags_.customTags.size() > tags_.slots.size()) {
        IndexCustomTags(tags_);
        return;
    }
    const std::uint32_t hash = TagNameHash(added.upper);
    if (tags_.FindCustom(added.upper, hash) >= 0)
        return;
    const std::size_t mask = tags_.slots.size() - 1;
    std::size_t at = hash & mask;
    while (tags_.slots[at] != 0)
        at = (at + 1) & mask;
    tags_.slots[at] = static_cast<std::uint32_t>(tags_.customTags.size());
}

void TProjectTagCache::Save()
{
    if (unsaved_.empty())
        return;
    // Another program wrote the file since it was read (or a read of it failed): its changes
    // are kept, the tags set again on top of them.
    if (!edited_ || !(FileStampOf(unsavedFile_) == edited_->Stamp()))
        OpenEdited(unsavedFile_);
    edited_->Save();
    stamp_ = edited_->Stamp();
    lookedAt_ = CoarseMonotonicNanoseconds();
    unsaved_.clear();
    edited_.reset();
}

} // namespace mivo
