// The lines of a log, kept in a few large blocks of bytes and handed out as views. A run of
// 100,000 files writes half a million log lines to each of the two logs; a string of its own
// per line cost more than the bytes of the lines. Blocks never move and their written bytes
// never change, so lists can share them: the last-run log points at the lines the running log
// stored (AppendFrom), a copy of a list at all of them, and a log read from a project file at
// the block its lines were read into.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_helpers.h"

namespace mivo {

// Lines a log holds without having read them: the old lines of a project's log, left in the
// project file. An unattended run only appends to its log and the save copies those lines from
// file to file, so a long log is never read at all. The project file (TProjectFile) implements
// this; the log only asks it for the count and, when something looks at the lines, for the
// lines.
class TLogLinesInFile {
public:
    virtual ~TLogLinesInFile() = default;
    virtual std::size_t Count() const = 0;
    // The lines, Count() of them, in a block they point into. A file that can no longer be read
    // (another program wrote to it since) gives as many lines: the first says why, the others
    // are empty.
    virtual void Read(std::shared_ptr<const std::string>& block,
                      std::vector<std::string_view>& lines) const = 0;
};

class TLogLines {
public:
    TLogLines() = default;
    // A list of lines is a log's lines: these convert.
    TLogLines(const TStringList& lines);                     // NOLINT
    TLogLines(std::initializer_list<std::string_view> lines);  // NOLINT
    // A copy shares the blocks; it appends to blocks of its own.
    TLogLines(const TLogLines& other);
    TLogLines& operator=(const TLogLines& other);
    TLogLines(TLogLines&& other) noexcept;
    TLogLines& operator=(TLogLines&& other) noexcept;

    std::size_t Count() const { return inFileCount_ + lines_.size(); }
    bool Empty() const { return Count() == 0; }
    // Lines still in a file are read at the first look at one of them; the lines appended
    // after them are not.
    std::string_view operator[](std::size_t i) const
    {
        if (i < inFileCount_)
            ReadInFile();
        return lines_[i - inFileCount_];
    }
    std::string_view Back() const { return (*this)[Count() - 1]; }
    auto begin() const { return ReadInFile(), lines_.begin(); }
    auto end() const { return ReadInFile(), lines_.end(); }

    // Appends one line made of `parts`, one after the other.
    void Append(std::initializer_list<std::string_view> parts);
    void Append(std::string_view line) { Append({line}); }
    // Appends line `index` of `other` without copying it: both lists point at the same bytes.
    void AppendFrom(const TLogLines& other, std::size_t index);
    void Clear();
    void Reserve(std::size_t lines) { lines_.reserve(lines); }
    // Makes the lines of `inFile` this list's first lines, unread; the list must be empty.
    void StartWithLinesInFile(std::shared_ptr<const TLogLinesInFile> inFile);
    // The first lines of the list while they are still unread, else null.
    const TLogLinesInFile* LinesInFile() const { return inFile_.get(); }

    TStringList ToList() const;
    bool operator==(const TLogLines& other) const;

private:
    using TBlock = std::shared_ptr<const std::string>;
    // Room for `size` more bytes at the end of the block this list writes.
    char* Room(std::size_t size);
    // Reads the lines still in a file, if any, in front of the others. Looking at a list is
    // const, so the lines it reads are mutable.
    void ReadInFile() const;

    mutable std::vector<std::string_view> lines_;
    // Every block a line of this list points into, oldest first.
    mutable std::vector<TBlock> blocks_;
    // The unread first lines and their number; lines_ holds the lines after them.
    mutable std::shared_ptr<const TLogLinesInFile> inFile_;
    mutable std::size_t inFileCount_ = 0;
    // The block this list appends to (the last of blocks_), written by no other list; its
    // capacity is fixed when it is made, so appending never moves it.
    std::string* open_ = nullptr;
};

} // namespace mivo
