// The notes and custom tags of a project file, as the expansion uses them.
//
// They live only in the project file. Reading it for every line would make a run's speed
// depend on the size of its log, so the values are kept and read again only when the file has
// changed: its stamp (size, modification time to the nanosecond, inode) differs, or it was
// written by the run itself.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_read.h"
#include "base/text_helpers.h"

namespace mivo {

class TProjectFile;

struct TCustomTag {
    std::string name;   // as listed in "MojoTags", without "#" marks
    std::string upper;  // UpperCase(name)
    std::string tag;    // "#" + name + "#"
    std::string value;  // the lines of "tag_" + name, blank ones dropped, joined and trimmed
    bool plain = true;  // listed without "#" marks, so a tag set under `name` is listed already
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
//
// A custom tag set through the cache (SetTag) is seen at once by every later Get and reaches
// the file at the next Save, all such tags in one write: a save rewrites the whole file and
// waits for the disk, so one per tag would make a plate of many tags take seconds.
class TProjectTagCache {
public:
    TProjectTagCache();
    ~TProjectTagCache();
    TProjectTagCache(const TProjectTagCache&) = delete;
    TProjectTagCache& operator=(const TProjectTagCache&) = delete;

    // The notes and custom tags of the project file `fileName`; empty for an empty name or a
    // missing file. Throws TIniIoError when the file exists but cannot be read. The reference
    // stays valid until the next call.
    const TProjectTags& Get(const std::string& fileName);

    // The file was written through the store: the next Get reads it again.
    void Invalidate() { valid_ = false; }

    // Another program may have changed the file just now: the next Get looks at its stamp.
    void LookAgain() { lookAgain_ = true; }

    // Sets the custom tag `name` (without "#" marks) of the project file `fileName` to `lines`,
    // as TProjectFile::SetTag does, for every later Get. Throws TIniIoError when the file
    // exists but cannot be read.
    void SetTag(const std::string& fileName, const std::string& name, const TStringList& lines);
    // Writes the tags set since the last Save into their file, over whatever another program
    // wrote to it meanwhile; nothing when none was set. Throws TIniIoError: the file stays as
    // it was and the tags stay set for the Gets, unsaved.
    void Save();
    bool HasUnsaved() const { return !unsaved_.empty(); }

private:
    struct TSetTag {
        std::string name;
        TStringList lines;
    };
    // The project file as read, with every tag of `unsaved_` set in it; read again (and the
    // tags set again) when another program has changed the file.
    void OpenEdited(const std::string& fileName);
    void SetInTags(const std::string& name);

    std::unique_ptr<TProjectFile> edited_;
    std::string unsavedFile_;
    std::vector<TSetTag> unsaved_;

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
