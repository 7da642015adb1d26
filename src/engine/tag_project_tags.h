// The notes and custom tags of a project file, as the expansion uses them.
//
// They live only in the project file. Reading it for every line would make a run's speed
// depend on the size of its log, so the values are kept and read again only when the file may
// have changed: its size, modification time or identity differ, or this process has written
// a file through the store since the last read.
#pragma once

#include <string>
#include <vector>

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
};

// The notes and custom tags of the project file `fileName`; empty for an empty name or a
// missing file. Throws TIniIoError when the file exists but cannot be read. The reference
// stays valid until the next call.
const TProjectTags& ProjectTags(const std::string& fileName);

// Blank entries (empty or only codes below 33) dropped, the rest joined by CR LF, trimmed.
std::string JoinNonBlank(const std::vector<std::string>& lines);

} // namespace mivo
