// Plain text files as lists of lines, for the boxes that open and save them.
#pragma once

#include <string>

#include "base/text_helpers.h"

namespace mivo {

struct TTextFile {
    TStringList lines;
    // The file's first line end ("\r\n", "\r" or "\n"); "\n" for a file without one.
    std::string lineEnd = "\n";
};

// Reads the whole file; a line ends at CR, LF or CR LF. False and a message naming the path
// when it cannot be read.
bool ReadTextFile(const std::string& path, TTextFile& file, std::string& error);

// Writes every line followed by `lineEnd`, through the atomic writer. False and a message
// naming the path when it cannot be written; the old file is then kept whole.
bool WriteTextFile(const std::string& path, const TStringList& lines, const std::string& lineEnd,
                   std::string& error);

} // namespace mivo
