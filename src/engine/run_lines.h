// The lines of a source file a run is working on, and how they are written back.
//
// Only a line holding a "#" can change: every tag and directive starts with one, and a line
// without one comes out of the tag engine as it went in. So the file is kept as read, and only
// the lines with a "#" are found (by looking for the "#" marks, not by splitting the file into
// lines) and get a text of their own, which the passes then replace. A file of a thousand plain
// lines costs one read, one scan for "#" and one write, and a file without tags, text or
// binary, is written back byte for byte.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/file_read.h"

namespace mivo {

// `text` appended to `out` with each of its line breaks (CR LF, CR or LF) written as
// `lineEnd`. A value of several lines (the notes, a custom tag, an included file) takes the
// line ends of the file it lands in this way.
void AppendWithLineEnds(std::string& out, std::string_view text, std::string_view lineEnd);

class TSourceLines {
public:
    // Reads `path` whole; lines end at CR, LF or CR LF, and a last line without a line end is
    // kept. Throws TRunFileError (run_files.h) when the file cannot be read.
    void Read(const std::string& path);
    // The same for text already in memory (the editor's preview).
    void Assign(std::string_view bytes);

    // The lines that hold a "#" when read, in the order of the file, without their line ends;
    // the passes expand these.
    std::size_t TaggedCount() const { return taggedUsed_; }
    std::string& Tagged(std::size_t k) { return tagged_[k]; }

    // The file's first line end ("\r\n", "\r" or "\n"); "\n" when it has none.
    std::string_view LineEnd() const { return lineEnd_; }

    // The file as it is now: every line followed by the line end it was read with (a last line
    // without one stays without one); line breaks inside an expanded line take LineEnd(). Valid
    // until the next Read, Assign, Joined or Release.
    std::string_view Joined();
    // The same bytes as pieces to be written one after the other, most of them pointing into
    // the file as read, so that writing it needs no copy of the whole. Valid as Joined is.
    const std::vector<std::string_view>& Pieces();

    // Forgets the file (the storage stays for the next one).
    void Release();

private:
    void Split();

    // Where a line with a "#" lies in bytes_, without its line end.
    struct TSpan {
        std::size_t offset;
        std::size_t length;
    };

    TReadBuffer bytes_;
    std::vector<TSpan> spans_;         // one per tagged line
    std::vector<std::string> tagged_;  // the first taggedUsed_ belong to the current file
    std::size_t taggedUsed_ = 0;
    std::string_view lineEnd_ = "\n";
    std::string joined_;
    std::vector<std::string_view> pieces_;
};

} // namespace mivo
