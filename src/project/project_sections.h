// The sections of a project file besides the project's fields: the two logs ("Log", "Last"),
// the notes ("Notes") and the custom tags ("MojoTags" lists the names; "tag_" + name holds a
// tag's "TagName" and the numbered list of its lines). Everything that reads or writes them
// goes through TProjectFile.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_read.h"
#include "project/log_sections.h"
#include "base/input_file.h"
#include "base/text_helpers.h"
#include "project/ini_store.h"
#include "project/log_lines.h"

namespace mivo {

class TSavePieces;

// A project file read for one task; Save writes it back when anything changed.
//
// A log is most of a project file, and a run only adds to it: a log in the form a save writes
// ("Count=n", then "1=" to "n=", each line ended by CR LF) is not read into memory. The file is
// read once, a piece at a time, and stays open while this object lives; a save copies such a
// log from file to file. A log read from it (ReadLog) keeps the file open too and reads its
// lines only when something looks at them. A save that adds lines to a log (AppendLog) copies
// the items of the file it reads then; one that replaces it (WriteLog) copies lines still
// unread from the file they were loaded from, and fails, saying so, if another program has
// written to that file since. A log of any other form is read and written through the store
// like any other section.
//
// Other programs may write to a project file while this one works on it (a program a run
// starts, an editor). What this program last read or wrote of each file is known by the file's
// stamp (Remember, moved on by every Save of this program that started from it), so a save can
// tell a change of another program from its own.
class TProjectFile {
public:
    // A missing file or an empty name gives an empty project file. Throws TIniIoError when the
    // file exists but cannot be read.
    explicit TProjectFile(std::string fileName);
    ~TProjectFile();
    TProjectFile(const TProjectFile&) = delete;
    TProjectFile& operator=(const TProjectFile&) = delete;

    // The fields and every other section that is not a log.
    TBigIniFile& Store() { return *store_; }
    const TBigIniFile& Store() const { return *store_; }

    // The items of the log `name` in place of what `target` held; missing items are empty.
    void ReadLog(std::string_view name, TLogLines& target);
    // Replaces the items of the log `name`; `source` must stay as it is until Save.
    void WriteLog(std::string_view name, const TLogLines& source);
    // The log `name` as this file holds it now, followed by the lines of `source` from `first`
    // on; `source` must stay as it is until Save. With `cutShort` (another program may have
    // cut the file short), items its count promises after the last key present are left out.
    void AppendLog(std::string_view name, const TLogLines& source, std::size_t first,
                   bool cutShort);

    TStringList Notes() const;
    void WriteNotes(const TStringList& lines);

    // The custom tags' names as listed, "#" marks and all.
    TStringList TagNames() const;
    void WriteTagNames(const TStringList& names);
    TStringList TagLines(std::string_view name) const;
    void WriteTag(std::string_view name, const TStringList& lines);
    // Writes the tag and adds its name to the list unless the list has it (in any case).
    void SetTag(std::string_view name, const TStringList& lines);
    // Removes the tag's section; the list of names is the caller's.
    void DeleteTag(std::string_view name);
    // Copies the tag `name` of `source` into this file; its lines.
    TStringList ImportTag(const TProjectFile& source, std::string_view name);

    // Whether the file was there to read, and its stamp as read (or as Save left it).
    bool Exists() const { return stamp_.exists; }
    const TFileStamp& Stamp() const { return stamp_; }
    // The stamp this program knows the file at `fileName` by; one that does not exist when it
    // knows none.
    static TFileStamp KnownStamp(const std::string& fileName);
    static void Remember(const std::string& fileName, const TFileStamp& stamp);

    bool Changed() const;
    // Writes the file when anything changed (temporary file beside it, renamed over it).
    // Throws TIniIoError; the old file stays whole and the changes stay unsaved.
    void Save();

private:
    struct TLog {
        std::string name;
        // Where the section's lines ("Count=" line and items) and the items alone are in the
        // file; no lines for a log that was not in the file.
        std::uint64_t bodyOffset = 0;
        std::uint64_t bodySize = 0;
        std::uint64_t itemsOffset = 0;
        std::uint64_t itemsSize = 0;
        std::size_t count = 0;
        bool inFile = false;
        const TLogLines* replacement = nullptr;
        // Lines added after the items in the file: those of `appended` from `appendFrom` on.
        const TLogLines* appended = nullptr;
        std::size_t appendFrom = 0;
    };
    TLog* HeldLog(std::string_view name);
    bool SameItems(const TLog& log, const TLogLines& source);
    void WriteLogTo(TSavePieces& out, const TLog& log) const;

    std::string fileName_;
    TInputFile file_;
    std::unique_ptr<TBigIniFile> store_;
    std::vector<TLog> logs_;
    bool logsChanged_ = false;
    TFileStamp stamp_;
};

} // namespace mivo
