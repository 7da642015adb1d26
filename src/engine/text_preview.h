// The editor's preview: a text expanded as a run would write it, through the same tag engine and
// the same three passes, with notes for everything the run would have done besides - questions
// it would have asked, documents, shell verbs and programs it would have started, and the lines
// it would have logged. Nothing is asked, started or written.
#pragma once

#include <string>

#include "base/text_helpers.h"
#include "project/project.h"

namespace mivo {

struct TPreviewInput {
    // A copy, so the expansion depends on nothing the window may change meanwhile. Its file's
    // notes and custom tags are read as a run reads them.
    Project project;
    // The editor's text, as bytes.
    std::string text;
    // The file being edited (absolute), empty while untitled: the run's source path.
    std::string filePath;
    // Boiler-plate mode: `text` is the plate `plateName`, at `plateIndex` in the list of the
    // file `filePath`, and the preview is the plate's template as the plate would write it.
    bool plate = false;
    std::string plateName;
    int plateIndex = 0;
    // The longest the expansion may take, in milliseconds (0: no limit). When it runs out, the
    // directives still waiting stay as written and a note says so.
    int budgetMs = 0;
};

struct TPreview {
    std::string text;   // what the run would write, line ends and all
    TStringList notes;  // in the order they arose
};

TPreview ExpandPreview(const TPreviewInput& input);

} // namespace mivo
