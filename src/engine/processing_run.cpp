#include "engine/processing_run.h"

#include <QFile>
#include <QString>
#include <QTemporaryFile>

#include <cstdint>
#include <exception>
#include <memory>
#include <unordered_set>
#include <vector>

#include <sys/stat.h>

#include "base/clock.h"
#include "base/date_format.h"
#include "base/paths.h"
#include "base/text_helpers.h"
#include "engine/boiler_plate.h"
#include "engine/dry_run_host.h"
#include "engine/file_selection.h"
#include "engine/file_step.h"
#include "engine/run_files.h"
#include "engine/run_host.h"
#include "engine/run_lines.h"
#include "engine/tag_engine.h"
#include "engine/tag_values.h"
#include "project/log_messages.h"
#include "project/project_file.h"
#include "project/project_state.h"

namespace mivo {

namespace {

constexpr const char* kCaption = "mivoTXTGen";
// The kinds that only ever feed other files, never become outputs of their own.
constexpr std::string_view kBannedKinds = " .mgboiler .mgcfg .mginc .mgplate ";

std::string NowText() { return DateTimeText(Now()); }

bool IsBanned(std::string_view path)
{
    const std::string ext = PathExtension(path);
    // An empty extension is nowhere in the list (a file without a dot is an ordinary file).
    return !ext.empty() && kBannedKinds.find(ext) != std::string_view::npos;
}

// A dry run's stand-in for the project file: a scratch copy that the run reads its notes and
// custom tags from and that SETTAG writes into, put in place of FileName for the run and taken
// away again at its end.
class TScratchProjectFile {
public:
    explicit TScratchProjectFile(Project& project) : project_(project), real_(project.FileName)
    {
        if (!copy_.open())
            throw TRunFileError("Could not create a scratch copy of [" + real_ +
                                "]: " + copy_.errorString().toStdString());
        QFile original(QString::fromStdString(real_));
        if (original.open(QIODevice::ReadOnly))
            copy_.write(original.readAll());
        copy_.close();
        project_.FileName = copy_.fileName().toStdString();
    }
    ~TScratchProjectFile() { project_.FileName = real_; }
    TScratchProjectFile(const TScratchProjectFile&) = delete;
    TScratchProjectFile& operator=(const TScratchProjectFile&) = delete;

private:
    Project& project_;
    const std::string real_;
    QTemporaryFile copy_;
};

class TProcessingRun {
public:
    TProcessingRun(TProjectState& state, TRunHost& host, bool dryRun)
        : state_(state), host_(host), project_(state.project), outputs_(dryRun)
    {
    }

    const TRunOutputs& Outputs() const { return outputs_; }

    TRunOutcome Execute(std::string* error);

private:
    void Log(const std::string& message) { state_.AddLog(message); }
    TStringList ListFiles(TMaskKind kind, const std::string& mask);
    void Process(TTagEngine& engine);
    void ProcessFile(TFileStep& step, const std::string& path, std::size_t index,
                     std::size_t count);
    void CopyOnlyFiles();
    void LeaveRunningState();
    bool MakeFolderFor(const std::string& dest);
    bool ConfineFolder(const std::string& folder);
    void WriteOutput(const std::string& source, const std::string& dest, std::string_view text);

    TProjectState& state_;
    TRunHost& host_;
    Project& project_;
    std::string projectFolder_;
    TRunRoots roots_;
    // Folders of the destination (ending in "/") that this run made or found to stay below the
    // root once links are followed.
    std::unordered_set<std::string> confinedFolders_;
    TStringList files_;
    TReadBuffer source_;  // the file being worked on, as read
    TRunOutputs outputs_;
    std::int64_t total_ = 0;
    std::uint64_t startTick_ = 0;
};

TRunOutcome TProcessingRun::Execute(std::string* error)
{
    if (project_.FileName.empty()) {
        host_.ShowWarning(kCaption, "There is no file to operate on!");
        return TRunOutcome::NotStarted;
    }
    // The folder boxes are the window's controls: look at what they hold now.
    state_.Capture();
    if (project_.SourceDir.empty() || project_.DestDir.empty()) {
        host_.ShowWarning(kCaption, "Must have both Source and Destination Directories!");
        return TRunOutcome::NotStarted;
    }

    host_.SetRunning(true);
    if (state_.Settings.ClearOnProcess)
        state_.lbLog.Clear();
    state_.lbLast.Clear();
    for (std::string& v : state_.Vars)
        v.clear();
    host_.SetUpdateTimerActive(false);
    host_.SetStatusText("Started Processing: " + NowText());
    // Relative names of the engine (includes, templates of plates) resolve against the project.
    projectFolder_ = ProjectFolderOf(project_.FileName);
    state_.Capture();
    host_.SetStopEnabled(true);
    host_.LetEventsRun();

    std::unique_ptr<TScratchProjectFile> scratch;
    try {
        if (outputs_.DryRun())
            scratch = std::make_unique<TScratchProjectFile>(project_);
        TTagEngine engine(state_, host_, projectFolder_);
        Process(engine);
        scratch.reset();
    } catch (const std::exception& e) {
        const std::string message = e.what();
        scratch.reset();
        files_.clear();
        source_.Clear();
        Log(MessageText(TMessage::ExecutionEnded, {message}));
        host_.SetProgressPosition(TProgressBar::Boil, 0);
        host_.SetProgressVisible(TProgressBar::Boil, false);
        LeaveRunningState();
        host_.SetStatusText("Processing failed: " + NowText());
        if (state_.Unattended)
            host_.CloseMainWindow();
        host_.SetProgressPosition(TProgressBar::Main, 0);
        if (error)
            *error = message;
        return TRunOutcome::Failed;
    }

    const std::uint32_t elapsed = static_cast<std::uint32_t>(TickCount() - startTick_);
    const bool interrupted = state_.StopRequested;
    if (interrupted)
        Log(MessageText(TMessage::ExecutionInterrupted));
    else
        Log(MessageText(TMessage::ExecutionFinished,
                        {ElapsedText(elapsed), FormatCount(total_), roots_.destRoot,
                         FormatCount(outputs_.UnchangedCount())}));
    // A dry run wrote nothing to look at.
    if (!state_.Unattended && !outputs_.DryRun() &&
        host_.Ask("Would you like to view output directory?") == TAskResult::Yes)
        host_.OpenDocument(roots_.destRoot);
    files_.clear();
    Log(MessageText(TMessage::FinishedProcessing, {NowText()}));
    LeaveRunningState();
    host_.SetStatusText("Finished Processing: " + NowText());
    if (state_.Unattended)
        host_.CloseMainWindow();
    host_.SetProgressPosition(TProgressBar::Main, 0);
    return interrupted ? TRunOutcome::Interrupted : TRunOutcome::Finished;
}

void TProcessingRun::LeaveRunningState()
{
    project_.Dirty = true;
    host_.SetRunning(false);
    host_.SetStopEnabled(false);
    host_.SetUpdateTimerActive(true);
    host_.LetEventsRun();
}

// With MaintainDirs the folders on the way to a result are created as needed. False when the
// result's folder would lie outside the destination root once symbolic links are followed (a
// folder of the destination that links elsewhere): nothing is written there.
bool TProcessingRun::MakeFolderFor(const std::string& dest)
{
    if (!project_.MaintainDirs)
        return true;
    const auto slash = dest.find_last_of('/');
    if (slash == std::string::npos)
        return true;
    return ConfineFolder(dest.substr(0, slash + 1));
}

// A real folder (no link) in a confined folder is confined too: one lstat decides, where
// following every link from the system's root would read each folder on the way. A folder
// that is a link, or whose parent is not known, gets the full check.
bool TProcessingRun::ConfineFolder(const std::string& folder)
{
    if (confinedFolders_.count(folder) != 0)
        return true;
    const std::string& root = roots_.destRoot;
    std::string parent;
    if (folder.size() > root.size() && folder.compare(0, root.size(), root) == 0) {
        const auto cut = folder.find_last_of('/', folder.size() - 2);
        const std::string_view name(folder.data() + cut + 1, folder.size() - cut - 2);
        if (cut >= root.size() - 1 && !name.empty() && name != "." && name != "..")
            parent = folder.substr(0, cut + 1);
    }
    // Without its last "/": with it, lstat would follow a link.
    struct stat st {};
    const bool exists = ::lstat(folder.substr(0, folder.size() - 1).c_str(), &st) == 0;
    if (!parent.empty() && (!exists || S_ISDIR(st.st_mode)) && ConfineFolder(parent)) {
        if (!exists)
            outputs_.MakeFolder(folder);
    } else {
        // The check takes a path to write: any name in the folder stands for all of them.
        if (ConfinedOutputPath(folder + "-", root).empty())
            return false;
        outputs_.MakeFolder(folder);
    }
    confinedFolders_.insert(folder);
    return true;
}

void TProcessingRun::Process(TTagEngine& engine)
{
    roots_ = RunRootsOf(project_, projectFolder_);
    confinedFolders_.clear();
    state_.StopRequested = false;
    startTick_ = TickCount();
    total_ = 0;

    Log(MessageText(TMessage::StartingProcessing, {NowText()}));
    Log(MessageText(TMessage::MakingFileList));
    files_ = ListFiles(TMaskKind::Process, project_.Mask);

    // Setup files: their path goes through the engine once, for the directives it may hold;
    // their lines are never read and nothing is written for them.
    for (const std::string& path : files_) {
        if (PathExtension(path) != ".mgcfg")
            continue;
        Log(MessageText(TMessage::FoundSetupFile));
        engine.ExpandTags(path, "", "", "");
        Log(MessageText(TMessage::DeletingSetupFile));
    }
    for (const std::string& path : files_) {
        if (PathExtension(path) != ".mgboiler")
            continue;
        Log(MessageText(TMessage::ProcessingBoilerPlate, {path}));
        RunBoilerPlate(engine, state_, host_, path, roots_.destRoot, outputs_);
        Log(MessageText(TMessage::ProcessedBoilerPlate, {path}));
    }

    const std::size_t count = files_.size();
    Log(MessageText(TMessage::FoundFiles, {FormatCount(static_cast<std::int64_t>(count))}));
    host_.SetProgressMaximum(TProgressBar::Main, static_cast<int>(count) - 1);
    total_ = static_cast<std::int64_t>(count);

    TFileStep step(engine, state_, host_);
    for (std::size_t i = 0; i < count; ++i) {
        host_.SetProgressPosition(TProgressBar::Main, static_cast<int>(i));
        if (state_.StopRequested)
            break;
        host_.LetEventsRun();
        ProcessFile(step, files_[i], i, count);
        host_.SetProgressPosition(TProgressBar::Boil, 0);
        host_.SetProgressVisible(TProgressBar::Boil, false);
        host_.LetEventsRun();
        if (state_.StopRequested)
            break;
    }
    CopyOnlyFiles();
}

// The source files of one kind. The walk stays out of a destination inside the source, whose
// files are this run's outputs; a path too long to open is named in the log, not passed over.
TStringList TProcessingRun::ListFiles(TMaskKind kind, const std::string& mask)
{
    TWalkLimits limits;
    limits.skipFolder = roots_.destRoot;
    TStringList files = BuildFileList(kind, mask, roots_.sourceRoot, project_.Recurse, &limits);
    for (const std::string& path : limits.tooLong)
        Log(MessageText(TMessage::SkippedPathTooLong, {path}));
    return files;
}

void TProcessingRun::ProcessFile(TFileStep& step, const std::string& path, std::size_t index,
                                 std::size_t count)
{
    Log(MessageText(TMessage::ProcessingFile,
                    {path, FormatCount(static_cast<std::int64_t>(index + 1)),
                     FormatCount(static_cast<std::int64_t>(count))}));
    if (IsBanned(path)) {
        Log(MessageText(TMessage::SkippedBanned, {path}));
        return;
    }

    const std::string_view text = ReadSourceFile(source_, path);
    const std::string landing = DestinationPathOf(project_, path, roots_);
    if (!MakeFolderFor(landing)) {
        Log(MessageText(TMessage::SkippedOutside, {landing, roots_.destRoot}));
        source_.Clear();
        return;
    }
    const std::string dest = OutputPathOf(project_, landing);
    step.Expand(text, path, dest);

    // A file whose expansion a Stop (or a signal) cut short is not written: half of it over
    // its complete old output would be worse than the old output.
    if (state_.StopRequested)
        Log(MessageText(TMessage::FileInterrupted, {dest}));
    else
        WriteOutput(path, dest, step.Output());
    source_.Clear();
}

// A new output is announced before it is written, a replaced one once it is written; one
// look at its place serves the choice and the write.
void TProcessingRun::WriteOutput(const std::string& source, const std::string& dest,
                                 std::string_view text)
{
    const TOutputTarget target = LookAt(dest);
    // The destination in the source itself (or a link to it) would have the output replace the
    // very file it was made from.
    if (target.exists && IsSameFile(source, target.info)) {
        Log(MessageText(TMessage::SkippedWouldReplaceSource, {dest}));
    } else if (!target.exists) {
        Log(MessageText(TMessage::ProcessedNew, {dest}));
        outputs_.Write(dest, text, target);
    } else if (project_.Overwrite) {
        outputs_.Write(dest, text, target);
        Log(MessageText(TMessage::ProcessedReplaced, {dest}));
    } else {
        Log(MessageText(TMessage::SkippedByOptions, {dest}));
    }
}

// Copy-only files are copied in full even after a Stop, and always replace what is there.
void TProcessingRun::CopyOnlyFiles()
{
    files_.clear();
    Log(MessageText(TMessage::MakingCopyList));
    files_ = ListFiles(TMaskKind::CopyOnly, project_.CopyMask);
    const std::size_t count = files_.size();
    Log(MessageText(TMessage::FoundFiles, {FormatCount(static_cast<std::int64_t>(count))}));
    host_.SetProgressVisible(TProgressBar::Boil, true);
    host_.SetProgressMaximum(TProgressBar::Boil, static_cast<int>(count) - 1);
    total_ += static_cast<std::int64_t>(count);

    for (std::size_t k = 0; k < count; ++k) {
        host_.SetProgressPosition(TProgressBar::Boil, static_cast<int>(k));
        host_.LetEventsRun();
        const std::string& source = files_[k];
        const std::string dest = DestinationPathOf(project_, source, roots_);
        if (const TOutputTarget target = LookAt(dest);
            target.exists && IsSameFile(source, target.info)) {
            Log(MessageText(TMessage::SkippedWouldReplaceSource, {dest}));
            continue;
        }
        bool copied = false;
        try {
            copied = MakeFolderFor(dest) && outputs_.Copy(source, dest);
        } catch (const TRunFileError&) {
            copied = false;
        }
        if (copied)
            Log(MessageText(TMessage::CopiedFile, {source, dest}));
        else
            Log(MessageText(TMessage::FailedToCopy, {source, dest}));
    }
}

} // namespace

TRunOutcome actExeGoExecute(TProjectState& state, TRunHost& host, std::string* error)
{
    TProcessingRun run(state, host, false);
    return run.Execute(error);
}

TRunOutcome PreviewRun(TProjectState& state, TRunHost& host, std::vector<TPlannedOutput>& planned,
                       std::string* error)
{
    TDryRunHost dryHost(host, state);
    TProcessingRun run(state, dryHost, true);
    const TRunOutcome outcome = run.Execute(error);
    planned = run.Outputs().Planned();
    return outcome;
}

bool IsRoutineLogMessage(std::string_view message)
{
    const TMessageEntry* entry = FindMessage(message);
    return entry != nullptr && entry->kind == TMessageKind::Routine;
}

std::vector<std::string> PlannedOutputLines(const std::vector<TPlannedOutput>& planned)
{
    std::vector<std::string> lines;
    lines.push_back("Files the run would write: " +
                    FormatCount(static_cast<std::int64_t>(planned.size())));
    for (const TPlannedOutput& output : planned) {
        std::string change = OutputChangeText(output.change);
        change.resize(10, ' ');
        lines.push_back("  " + change + output.path);
    }
    return lines;
}

void actExeStopExecute(TProjectState& state, TRunHost& host)
{
    state.StopRequested = true;
    host.LetEventsRun();
}

} // namespace mivo
