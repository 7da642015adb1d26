#include "engine/tag_project_tags.h"

#include <sys/stat.h>

#include <cstdint>
#include <ctime>

#include "base/text_helpers.h"
#include "project/ini_store.h"

namespace mivo {

namespace {

// What tells one state of a file from another without reading it.
struct TFileStamp {
    bool exists = false;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::uint64_t inode = 0;
    std::uint64_t device = 0;
    std::uint64_t writeGeneration = 0;

    bool operator==(const TFileStamp&) const = default;
};

TFileStamp StampOf(const std::string& fileName)
{
    TFileStamp stamp;
    stamp.writeGeneration = IniWriteGeneration();
    struct stat info {};
    if (::stat(fileName.c_str(), &info) == 0) {
        stamp.exists = true;
        stamp.size = static_cast<std::int64_t>(info.st_size);
        stamp.modifiedSeconds = static_cast<std::int64_t>(info.st_mtim.tv_sec);
        stamp.modifiedNanoseconds = static_cast<std::int64_t>(info.st_mtim.tv_nsec);
        stamp.inode = static_cast<std::uint64_t>(info.st_ino);
        stamp.device = static_cast<std::uint64_t>(info.st_dev);
    }
    return stamp;
}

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
    TBigIniFile ini(fileName);
    TStringList lines;
    ini.ReadNumberedList("Notes", lines, "");
    tags.notes = JoinNonBlank(lines);

    TStringList names;
    ini.ReadNumberedList("MojoTags", names, "");
    for (std::string& name : names) {
        std::erase(name, '#');
        // A blank entry would make the tag "##" and swallow every pair of "#" marks.
        if (name.empty())
            continue;
        TCustomTag tag;
        lines.clear();
        ini.ReadNumberedList("tag_" + name, lines, "");
        tag.value = JoinNonBlank(lines);
        tag.upper = UpperCase(name);
        tag.tag = "#" + name + "#";
        tag.name = std::move(name);
        tags.customTags.push_back(std::move(tag));
    }
    return tags;
}

// Asking the file system for a stamp costs more than expanding a whole line, so another
// program's change is looked for at most once per this many nanoseconds. A change made
// through the store in this process is seen at once, through the write generation.
constexpr std::int64_t RecheckNanoseconds = 1'000'000;

std::int64_t MonotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

struct TCache {
    std::string fileName;
    TFileStamp stamp;
    std::int64_t checkedAt = 0;
    bool valid = false;
    TProjectTags tags;
};

} // namespace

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

const TProjectTags& ProjectTags(const std::string& fileName)
{
    static TCache cache;
    static const TProjectTags none;
    if (fileName.empty())
        return none;
    const bool sameFile = cache.valid && cache.fileName == fileName;
    const std::int64_t now = MonotonicNanoseconds();
    if (sameFile && cache.stamp.writeGeneration == IniWriteGeneration()
        && now - cache.checkedAt < RecheckNanoseconds)
        return cache.tags;
    const TFileStamp stamp = StampOf(fileName);
    cache.checkedAt = now;
    if (sameFile && cache.stamp == stamp)
        return cache.tags;
    cache.valid = false;
    // The stamp from before the read: a change made while reading shows at the next look.
    cache.tags = stamp.exists ? ReadProjectTags(fileName) : TProjectTags();
    cache.fileName = fileName;
    cache.stamp = stamp;
    cache.valid = true;
    return cache.tags;
}

} // namespace mivo
