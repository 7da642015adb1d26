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

// The notes and custom tags of a project file, read when first asked for and kept, and read
// again when the file's stamp changes. Every Get looks at the stamp, except that the Gets of
// one tick of the coarse clock (a few milliseconds) share one look: a look costs a system call,
// and one per line would cost a run a third of its time. Whatever let another program act in
// between (a program the run started and waited for, a new source file) is followed by
// LookAgain, so the next Get looks whatever the clock says. A file written by this process is
// read again after Invalidate, which its writer calls.
class TProjectTagCache {
public:
    // The notes and custom tags of the project file `fileName`; empty for an empty name or a
    // missing file. Throws TIniIoError when the file exists but cannot be read. The reference
    // stays valid until the next call.
    const TProjectTags& Get(const std::string& fileName);

    // The file was written through the store: the next Get reads it again.
    void Invalidate() { valid_ = false; }

    // Another program may have changed the file just now: the next Get looks at its stamp.
    void LookAgain() { lookAgain_ = true; }

private:
    std::string fileName_;
    TFileStamp stamp_;
    std::int64_t lookedAt_ = 0;  // the coarse clock at the last look
    bool valid_ = false;
    bool lookAgain_ = false;
    TProjectTags tags_;
    TProjectTags none_;
};

// Blank entries (empty or only codes below 33) dropped, the rest joined by CR LF, trimmed.
std::string JoinNonBlank(const std::vector<std::string>& lines);

} // namespace mivo
