#include "engine/file_step.h"

#include <string_view>

#include "base/paths.h"
#include "engine/run_host.h"
#include "engine/run_lines.h"
#include "engine/tag_engine.h"
#include "project/log_messages.h"
#include "project/project_state.h"

namespace mivo {

TRunRoots RunRootsOf(const Project& project, const std::string& projectFolder)
{
    return {FolderInProject(project.SourceDir, projectFolder),
            FolderInProject(project.DestDir, projectFolder)};
}

std::string DestinationPathOf(const Project& project, const std::string& path,
                              const TRunRoots& roots)
{
    if (!project.MaintainDirs)
        return roots.destRoot + PathFileName(path);
    if (path.compare(0, roots.sourceRoot.size(), roots.sourceRoot) == 0)
        return roots.destRoot + path.substr(roots.sourceRoot.size());
    return path;
}

std::string OutputPathOf(const Project& project, std::string dest)
{
    static constexpr std::string_view kTemplate = ".mgtemplate";
    if (PathExtension(dest) == kTemplate)
        dest.replace(dest.size() - kTemplate.size(), kTemplate.size(), project.TempFileOutExt);
    return dest;
}

bool TFileStep::Expand(TSourceLines& lines, const std::string& source, const std::string& dest)
{
    // Every tag and directive starts with "#": only lines that hold one can change. Each
    // tagged line held one when read; whether it still does is looked at once after each of
    // its expansions, not again before every pass.
    marked_.assign(lines.TaggedCount(), true);
    clock_.reset();
    for (int pass = 1; pass <= 3; ++pass) {
        state_.AddLog(MessageText(TMessage::Pass, {std::to_string(pass), source}));
        for (std::size_t k = 0; k < lines.TaggedCount(); ++k) {
            if (marked_[k]) {
                std::string& line = lines.Tagged(k);
                marked_[k] = engine_.ExpandTagsInPlace(line, source, dest, "", &clock_) && pass < 3;
            }
            // Reading the clock for the pump's throttle costs more than a line; every 16th
            // line keeps the window just as responsive.
            if ((++lineCount_ & 15) == 0)
                host_.LetEventsRun();
            if (state_.StopRequested)
                break;
        }
        host_.LetEventsRun();
        if (state_.StopRequested)
            return false;
    }
    return true;
}

} // namespace mivo
