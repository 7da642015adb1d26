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

// The passes go over the text where it lies: the bytes between lines with a "#" are copied to
// the output once, and each such line is expanded straight into it. A line that still holds a
// "#" afterwards (rare: a lone mark, a value that brought one) is set aside for the later
// passes, which see only such lines, in the order of the file, as before.
bool TFileStep::Expand(std::string_view text, const std::string& source, const std::string& dest)
{
    out_.clear();
    waiting_.clear();
    clock_.reset();
    const std::string_view lineEnd = FirstLineEnd(text);
    bool complete = FirstPass(text, lineEnd, source, dest);
    for (int pass = 2; complete && pass <= 3; ++pass) {
        state_.AddLog(MessageText(TMessage::Pass, {std::to_string(pass), source}));
        complete = LaterPass(source, dest);
    }
    PlaceWaitingLines(lineEnd);
    return complete;
}

bool TFileStep::FirstPass(std::string_view text, std::string_view lineEnd,
                          const std::string& source, const std::string& dest)
{
    state_.AddLog(MessageText(TMessage::Pass, {"1", source}));
    out_.reserve(text.size() + text.size() / 8);
    TTaggedLines lines(text);
    // The lines as read are expanded straight into the output.
    bool complete = true;
    while (complete && lines.Next()) {
        out_.append(lines.Before());
        const std::size_t at = out_.size();
        bool newBreaks = false;
        if (engine_.ExpandTagsInto(lines.Line(), out_, source, dest, "", &clock_, &newBreaks)) {
            waiting_.push_back({at, out_.substr(at), true});
            out_.resize(at);
        } else if (newBreaks) {
            TakeLineEnds(at, lineEnd);
        }
        complete = LetEventsRun();
    }
    // After a Stop the lines not reached stay as read.
    out_.append(lines.Rest());
    host_.LetEventsRun();
    return complete && !state_.StopRequested;
}

bool TFileStep::LaterPass(const std::string& source, const std::string& dest)
{
    for (TWaitingLine& line : waiting_) {
        if (line.marked)
            line.marked = engine_.ExpandTagsInPlace(line.text, source, dest, "", &clock_);
        if (!LetEventsRun())
            break;
    }
    host_.LetEventsRun();
    return !state_.StopRequested;
}

// Line breaks a value brought into the line just appended at `at` take the file's line end.
void TFileStep::TakeLineEnds(std::size_t at, std::string_view lineEnd)
{
    const std::string_view line = std::string_view(out_).substr(at);
    if (!HasLineBreak(line))
        return;
    const std::string copy(line);
    out_.resize(at);
    AppendWithLineEnds(out_, copy, lineEnd);
}

void TFileStep::PlaceWaitingLines(std::string_view lineEnd)
{
    if (waiting_.empty())
        return;
    whole_.clear();
    std::size_t from = 0;
    for (const TWaitingLine& line : waiting_) {
        whole_.append(out_, from, line.at - from);
        AppendWithLineEnds(whole_, line.text, lineEnd);
        from = line.at;
    }
    whole_.append(out_, from);
    out_.swap(whole_);
}

// Reading the clock for the pump's throttle costs more than a line; every 16th line keeps the
// window just as responsive. False after a Stop.
bool TFileStep::LetEventsRun()
{
    if ((++lineCount_ & 15) == 0)
        host_.LetEventsRun();
    return !state_.StopRequested;
}

} // namespace mivo
