// The INI store: the one structured file format of the program (projects, settings,
// boiler plates, update descriptions). Opened on a file, used for one task, released.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_helpers.h"

namespace mivo {

// Raised when a file exists but cannot be read, or cannot be written at flush. The message
// names the path and the system's reason.
class TIniIoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "[name]": a line that starts a section, in every file the store reads.
bool IsSectionHeader(std::string_view line);

// Sections in file order, each with the raw lines of that section.
class TSectionList {
public:
    struct TEntry {
        std::string name;
        TStringList lines;
    };

    // Index of the section named `name` (case-insensitive), searching from the remembered
    // position and wrapping around once; -1 when missing. A hit is remembered.
    int IndexOf(std::string_view name);
    TEntry& Add(std::string name);
    void Remove(int index);
    // Drops later duplicates (case-insensitive names); true when anything was removed.
    bool RemoveDuplicates();

    int Count() const { return static_cast<int>(entries_.size()); }
    TEntry& operator[](int i) { return entries_[static_cast<std::size_t>(i)]; }
    const TEntry& operator[](int i) const { return entries_[static_cast<std::size_t>(i)]; }
    void Clear();

private:
    std::vector<TEntry> entries_;
    int position_ = 0;
};

class TBigIniFile {
public:
    static constexpr std::size_t BufferSize = 0x7FFFF;

    // Reads the file if it exists; a missing file or an empty name gives an empty store.
    // Throws TIniIoError when the file exists but cannot be read.
    explicit TBigIniFile(std::string fileName);
    // A store of `text`, read as a file holding it would be. It has no file: UpdateFile writes
    // nothing.
    struct TText {
        std::string_view bytes;
    };
    explicit TBigIniFile(TText text);
    // Flushes (UpdateFile). A failing flush in the destructor is swallowed; call UpdateFile
    // first when the caller needs to know.
    ~TBigIniFile();

    TBigIniFile(const TBigIniFile&) = delete;
    TBigIniFile& operator=(const TBigIniFile&) = delete;

    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    int ReadInteger(std::string_view section, std::string_view key, int defaultValue) const;
    void WriteInteger(std::string_view section, std::string_view key, int value);
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;
    void WriteBool(std::string_view section, std::string_view key, bool value);
    void ReadSectionValues(std::string_view section, TStringList& target) const;
    void EraseSection(std::string_view section);
    void DeleteKey(std::string_view section, std::string_view key);
    // Writes the file (temporary file beside it, renamed over it) when changed.
    // Throws TIniIoError on failure; the old file and the changed flag are kept then.
    void UpdateFile();
    // Appends the items "1" to "Count" (missing ones as `defaultValue`); a negative count reads
    // as an empty list. A damaged count must not make a reader fill the memory with defaults: a
    // "Count" beyond both the last item key present and the section's size in bytes (a section
    // of n bytes cannot hold more items) is cut to the larger of the two, and a key more than
    // MaxListGap items beyond that size counts as damage.
    static constexpr std::size_t MaxListGap = 1 << 20;
    void ReadNumberedList(std::string_view section, TStringList& target,
                          std::string_view defaultValue) const;
    // Replaces every item line of the section (any key "1", "2", ..., whatever "Count" said)
    // by "Count" and the items of `source`, after the section's other lines.
    void WriteNumberedList(std::string_view section, const TStringList& source);

    bool SectionExists(std::string_view section) const;
    // Names of all sections in file order, those without lines included.
    TStringList ReadSections() const;
    // The text UpdateFile writes for the section at `index` of ReadSections (its header, its
    // lines and an empty line, each ended by CR LF); "" for a section without lines.
    std::string SectionText(int index) const;

    const std::string& FileName() const { return fileName_; }
    bool Changed() const { return changed_; }

private:
    void Parse(std::string_view text);
    // Index of the section, or -1. Lookups move the remembered position only, which is why
    // the list is mutable.
    int Section(std::string_view name) const { return sections_.IndexOf(name); }

    std::string fileName_;
    bool changed_ = false;
    mutable TSectionList sections_;
};

} // namespace mivo
