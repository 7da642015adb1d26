// The INI store: the one structured file format of the program (projects, settings,
// boiler plates, update descriptions). Opened on a file, used for one task, released.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_helpers.h"
#include "project/log_lines.h"

namespace mivo {

// Raised when a file exists but cannot be read, or cannot be written at flush. The message
// names the path and the system's reason.
class TIniIoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Sections in file order, each with the raw lines of that section.
class TSectionList {
public:
    struct TEntry {
        std::string name;
        TStringList lines;
        // A project's logs run to many thousands of lines that a save only replaces: such a
        // section is kept as one text, each line followed by CR LF, and split into `lines` only
        // when something looks into it (IndexOf does). The text is `text`, or, as read, a part
        // of the file's bytes that already has that form.
        std::string text;
        std::string_view read;
        // Or the items of a numbered list, made into lines when the file is written.
        const TLogLines* items = nullptr;
        bool isText = false;
        // Or, in a store read for replacing its logs, left in the file: where its lines are,
        // how many items they hold and whether they have the written form.
        bool unread = false;
        bool unreadPlain = false;
        // Byte for byte what a save writes; the items are then the itemsSize bytes at
        // itemsOffset.
        bool unreadExact = false;
        std::size_t unreadCount = 0;
        std::uint64_t fileOffset = 0;
        std::uint64_t fileSize = 0;
        std::uint64_t itemsOffset = 0;
        std::uint64_t itemsSize = 0;
        std::string_view Text() const { return read.data() ? read : std::string_view(text); }
    };

    // Index of the section named `name` (case-insensitive), searching from the remembered
    // position and wrapping around once; -1 when missing. A hit is remembered, and its lines
    // are ready to use.
    int IndexOf(std::string_view name);
    // The same search, leaving a section held as text as it is.
    int Find(std::string_view name);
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

    // Sections a reader leaves out.
    using TSkipSection = bool (*)(std::string_view name);
    // Reads the file without the sections `skip` names, for a reader that wants a few small
    // sections of a large file. Such a store never writes its file.
    TBigIniFile(std::string fileName, TSkipSection skip);
    // Reads the file for a save that replaces its logs ("Log", "Last") with
    // WriteNumberedListFrom: their lines stay in the file, so a long log is not read only to be
    // replaced. Whatever needs those lines after all (the same number of items, a log of
    // another form, any other access) reads them then, from the file as it was opened.
    struct TForReplacingLogs {};
    TBigIniFile(std::string fileName, TForReplacingLogs);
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
    // Writes the file (temporary file beside it, renamed into place) when changed.
    // Throws TIniIoError on failure; the old file and the changed flag are kept then.
    void UpdateFile();
    // For a save to come that replaces `section` with WriteNumberedListFrom(section, log) once
    // `log` has grown, with the same sections before it (the save at the end of an unattended
    // run): the lines `log` has left in the file are copied now, on a thread of their own, to
    // where that save will put them, and sent to the disk, so the save has only the rest to
    // write. The save finds them there when its count of lines has as many digits as the count
    // now plus one. This store is left as if unchanged and writes nothing.
    void BeginSave(std::string_view section, const TLogLines& log);
    void ReadNumberedList(std::string_view section, TStringList& target,
                          std::string_view defaultValue) const;
    // The same into a log, missing items empty. A log in the form this store writes is not
    // copied: its lines point into the bytes read, which the log keeps.
    void ReadNumberedList(std::string_view section, TLogLines& target) const;
    // The same for a store read for replacing its logs, into an empty log: a log left in the
    // file in the form this store writes stays there. `target` reads its lines only when
    // something looks at them, and a save of `target` copies them from file to file.
    void ReadNumberedListLater(std::string_view section, TLogLines& target) const;
    void WriteNumberedList(std::string_view section, const TStringList& source);
    // The same for a list as long as a project's log: when the section is missing or already
    // has the form this store writes, the new lines are made from `source` only while the file
    // is written, so they are never held twice. `source` must outlive the store and stay as
    // it is.
    void WriteNumberedListFrom(std::string_view section, const TLogLines& source);
    void WriteNumberedListFrom(std::string_view section, TLogLines&& source) = delete;

    bool SectionExists(std::string_view section) const;
    // Names of all sections in file order.
    TStringList ReadSections() const;

    const std::string& FileName() const { return fileName_; }
    bool Changed() const { return changed_; }

private:
    void Read(TSkipSection skip, bool logsUnread = false);
    // A section's index, as sections_.IndexOf gives it, and Find, with the lines of a log left
    // in the file read first.
    int Section(std::string_view name) const;
    int FindRead(std::string_view name) const;
    void Fetch(TSectionList::TEntry& entry) const;
    // What a save writes before the lines the first log has left in the file, with those
    // lines and that log's section; "" and null when the first log is not so. `moreLines`:
    // added to that log's count.
    std::string HeadOfSave(const TLogLinesInFile*& leftInFile, int& logSection,
                           std::size_t moreLines = 0) const;

    std::string fileName_;
    // The file as read; sections held as text may point into it, and so may the lines of a
    // log read from it, which keep it.
    std::shared_ptr<std::string> bytes_ = std::make_shared<std::string>();
    bool changed_ = false;
    bool partial_ = false;
    int file_ = -1;  // open while logs are left in it
    struct stat fileStat_ {};  // the file as it was opened then
    mutable TSectionList sections_;
};

} // namespace mivo
