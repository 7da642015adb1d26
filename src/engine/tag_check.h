// The editor's checks of a text as it is typed: include, shell, template and data files that do
// not exist, fields that no data file has, directives without their closing "#", and "#WORD#" pieces that are no tag but nearly
// one ("#COPYRIGHT#" for "#COPYWRITE#"). Conservative: ordinary text, colours, anchors and
// a "#" in prose are never flagged, and neither is a name a tag may still fill in.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mivo {

struct TTagProblem {
    std::size_t start = 0;  // byte offsets in the text, end excluded
    std::size_t end = 0;
    std::string message;
};

// The file an include or template names, where it names one that exists: Ctrl+click opens it.
struct TTagLink {
    std::size_t start = 0;
    std::size_t end = 0;
    std::string path;
};

struct TTagCheckInput {
    std::string_view text;
    // Where relative file names resolve, as in a run (the project's folder); empty: file
    // names are not checked.
    std::string folder;
    // The project's custom tag names, as listed.
    std::vector<std::string> customTags;
    // The text is a plate of a boiler-plate file: its "TEMPLATE=" and "DATA=" lines name files.
    bool plate = false;
    // The columns of the project's data files, which #FIELD= may name; with the columns of the
    // data files the text names itself. While there are none, field names are not checked.
    std::vector<std::string> fieldNames;
};

struct TTagCheck {
    std::vector<TTagProblem> problems;  // in text order
    std::vector<TTagLink> links;
};

TTagCheck CheckTags(const TTagCheckInput& input);

} // namespace mivo
