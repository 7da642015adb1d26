// The notes and custom tags of a project file, as the expansion uses them.
//
// They live only in the project file. Reading it for every line would make a run's speed
// depend on the size of its log, so the values are kept and read again only when the file has
// changed: its stamp (size, modification time to the nanosecond, inode) differs, or it was
// written by the run itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_read.h"

namespace mivo {

struct TCustomTag {
    std::string name;   // as listed in "MojoTags", without "#" marks
    std::string upper;  // UpperCase(name)
    std::string tag;    // "#" + name + "#"
    std::string value;  // the lines of "tag_" + name, blank ones dropped, joined and trimmed
};

struct TProjectTags {
    std::string notes;  // the lines of "Notes", blank ones dropped, joined and trimmed
    std::vector<TCustomTag> customTags;
    // Open-addressed table of 1 + the index of the first custom tag of each upper-cased name
    // (0: free), so the expansion looks a tag up instead of trying every custom tag in turn.
    std::vector<std::uint32_t> slots;
    // The most bytes of any custom tag's name or upper-cased name.
    std::size_t longestName = 0;

    // The first custom tag (in the file's order) whose upper-cased name is `upperName`, or -1;
    // `hash` is TagNameHash(upperName).
    int FindCustom(std::string_view upperName, std::uint32_t hash) const;
};

// The notes and custom tags of a project file, read when first asked for and kept. A file
// changed by another program is seen through its stamp, looked at by the first Get after the
// run goes on to its next source file (NextFile): asking the file system for every line would
// cost more than expanding it. A file written by this process is read again after Invalidate,
// which its writer calls.
class TProjectTagCache {
public:
    // The notes and custom tags of the project file `fileName`; empty for an empty name or a
    // missing file. Throws TIniIoError when the file exists but cannot be read. The reference
    // stays valid until the next call.
    const TProjectTags& Get(const std::string& fileName);

    // The file was written through the store: the next Get reads it again.
    void Invalidate() { valid_ = false; }

    // The run went on to another source file: the next Get looks at the stamp again.
    void NextFile() { lookAgain_ = true; }

private:
    std::string fileName_;
    TFileStamp stamp_;
    bool valid_ = false;
    bool lookAgain_ = false;
    TProjectTags tags_;
    TProjectTags none_;
};

// Blank entries (empty or only codes below 33) dropped, the rest joined by CR LF, trimmed.
std::string JoinNonBlank(const std::vector<std::string>& lines);

} // namespace mivo
