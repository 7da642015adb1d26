// The lines of a source file a run works on.
//
// Only a line holding a "#" can change: every tag and directive starts with one, and a line
// without one comes out of the tag engine as it went in. So a file is kept as read, and only
// the lines with a "#" are found (by looking for the "#" marks, not by splitting the file into
// lines); the bytes between them go to the output as they are. A file of a thousand plain
// lines costs one read, one scan for "#" and one write, and a file without tags, text or
// binary, is written back byte for byte.
#pragma once

#include <string>
#include <string_view>

#include "base/file_read.h"

namespace mivo {

// `text` appended to `out` with each of its line breaks (CR LF, CR or LF) written as
// `lineEnd`. A value of several lines (the notes, a custom tag, an included file) takes the
// line ends of the file it lands in this way.
void AppendWithLineEnds(std::string& out, std::string_view text, std::string_view lineEnd);

// Whether `text` holds a CR or LF.
bool HasLineBreak(std::string_view text);

// The first line end of `text` ("\r\n", "\r" or "\n"); "\n" when it has none.
std::string_view FirstLineEnd(std::string_view text);

// Reads all of `path` into `buffer` and returns it. Throws TRunFileError (run_files.h)
// naming the path when the file cannot be read.
std::string_view ReadSourceFile(TReadBuffer& buffer, const std::string& path);

// The lines of a text that hold a "#", first to last; lines end at CR, LF or CR LF, and a
// last line without a line end is one too. Every view points into the text.
class TTaggedLines {
public:
    explicit TTaggedLines(std::string_view text) : text_(text) {}

    // Moves to the next line holding a "#"; false when there is none.
    bool Next();
    // That line, without its line end.
    std::string_view Line() const { return line_; }
    // The bytes between the line before it that held a "#" (or the start) and it, line ends
    // included.
    std::string_view Before() const { return before_; }
    // The bytes after the last line Next moved to, its line end first; the whole text before
    // the first Next.
    std::string_view Rest() const { return text_.substr(from_); }

private:
    std::string_view text_;
    std::size_t from_ = 0;  // just after the current line
    std::string_view line_;
    std::string_view before_;
};

} // namespace mivo
