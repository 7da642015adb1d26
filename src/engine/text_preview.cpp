#include "engine/text_preview.h"

#include <QDir>
#include <QString>

#include <exception>

#include "base/paths.h"
#include "engine/boiler_plate.h"
#include "engine/file_step.h"
#include "engine/preview_host.h"
#include "engine/processing_run.h"
#include "engine/run_lines.h"
#include "engine/tag_engine.h"
#include "project/project_state.h"

namespace mivo {

namespace {

// The run itself, under a host that starts, asks and writes nothing: what is the preview's own
// is which text it runs, that it hands the result back, and that what the run would log beyond
// its routine steps becomes a note.
class TPreviewRun {
public:
    explicit TPreviewRun(const TPreviewInput& input)
        : input_(input), host_(state_.StopRequested, input.budgetMs)
    {
        state_.project = input.project;
        const Project& project = state_.project;
        if (!project.FileName.empty())
            projectFolder_ = ProjectFolderOf(project.FileName);
        else if (!input.filePath.empty())
            projectFolder_ = WithBackslash(PathFolder(input.filePath));
        else
            projectFolder_ = WithBackslash(QDir::currentPath().toStdString());
        roots_ = RunRootsOf(project, projectFolder_);
        // What the run would log becomes a note, without the log's date and time.
        state_.lbLog.AddListener([this](TLogList::TChange change, std::size_t first) {
            if (change != TLogList::TChange::Appended)
                return;
            for (std::size_t i = first; i < state_.lbLog.Count(); ++i) {
                const std::string line(state_.lbLog[i]);
                const std::size_t mark = line.find(" : ");
                const std::string message =
                    mark == std::string::npos ? line : line.substr(mark + 3);
                if (!IsRoutineLogMessage(message))
                    host_.AddNote(message);
            }
        });
    }

    TPreview Run()
    {
        TPreview preview;
        try {
            TTagEngine engine(state_, host_, projectFolder_);
            preview.text = input_.plate ? ExpandPlate(engine) : ExpandText(engine);
        } catch (const std::exception& e) {
            // The exception may have left ExpandPlate between its two SetMuted calls, and the
            // error note must not fall into the muted stretch. The preview's text stays empty in
            // this case.
            host_.SetMuted(false);
            host_.AddNote(std::string("Preview ended with an error - ") + e.what());
        }
        if (host_.OutOfTime())
            host_.AddNote("Preview stopped after " + std::to_string(input_.budgetMs) +
                          " ms: the directives not reached by then are shown as written");
        preview.notes = host_.Notes();
        return preview;
    }

private:
    std::string ExpandText(TTagEngine& engine)
    {
        const std::string& path = input_.filePath;
        // An untitled text, or a project without a destination, has no output to name.
        const std::string dest =
            path.empty() || state_.project.DestDir.empty()
                ? std::string()
                : OutputPathOf(state_.project, DestinationPathOf(state_.project, path, roots_));
        TFileStep step(engine, state_, host_);
        step.Expand(input_.text, path, dest);
        return std::string(step.Output());
    }

    std::string ExpandPlate(TTagEngine& engine)
    {
        TPlatePreview plate;
        plate.lines = SplitLines(input_.text);
        plate.name = input_.plateName;
        plate.platesBefore = input_.plateIndex > 0 ? std::size_t(input_.plateIndex) : 0;
        plate.quiet = [this](bool quiet) { host_.SetMuted(quiet); };
        return PreviewBoilerPlate(engine, state_, host_, input_.filePath, roots_.destRoot, plate);
    }

    const TPreviewInput& input_;
    TProjectState state_;
    TPreviewHost host_;
    std::string projectFolder_;
    TRunRoots roots_;
};

} // namespace

// Every call builds a fresh state, so variables set by one preview do not reach the next.
TPreview ExpandPreview(const TPreviewInput& input)
{
    return TPreviewRun(input).Run();
}

} // namespace mivo
