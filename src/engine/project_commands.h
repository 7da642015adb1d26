// What a project's files ask to start or hand to the desktop, found without running anything:
// for the trust question before the first one runs, and for the project sheet.
#pragma once

#include <string>
#include <vector>

namespace mivo {

class TProjectState;

struct TProjectCommand {
    std::string command;  // as written, tags not expanded: "RUN=tool.sh|#VAR1#", "#SHELL=a.pdf#"
    std::string where;    // the file, or "custom tag NAME", or "notes"
    bool operator==(const TProjectCommand&) const = default;
};

// The RUN and SHELL lines of the boiler plates a run would process, and every "#SHELL="
// directive in the other files it would process, in the notes and in the custom tags. Only a
// run knows what the tags turn into, so this is what a reader of the files would see; files
// that cannot be read are left out.
std::vector<TProjectCommand> ListProjectCommands(const TProjectState& state);

} // namespace mivo
