#include "engine/boiler_plate.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <stdexcept>

#include "base/paths.h"
#include "base/shell_services.h"
#include "base/text_helpers.h"
#include "engine/command_gate.h"
#include "engine/command_runner.h"
#include "engine/data_file.h"
#include "engine/run_files.h"
#include "engine/run_host.h"
#include "engine/run_lines.h"
#include "engine/tag_engine.h"
#include "project/ini_store.h"
#include "project/log_messages.h"
#include "project/project_sections.h"
#include "project/project_state.h"

namespace mivo {

namespace {

// A RUN program that has not ended after this long is stopped, so a hung tool cannot hold a
// run (and an unattended run) for ever.
constexpr int RunTimeoutMs = 10 * 60 * 1000;

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

std::string RemoveChars(std::string_view text, std::string_view chars)
{
    std::string result;
    result.reserve(text.size());
    for (char c : text)
        if (chars.find(c) == std::string_view::npos)
            result += c;
    return result;
}

class TInterpreter {
public:
    TInterpreter(TTagEngine& engine, TProjectState& state, TRunHost& host,
                 const std::string& boilerFile, const std::string& destRoot, TRunOutputs& outputs)
        : engine_(engine), state_(state), host_(host), outputs_(outputs), boilerFile_(boilerFile),
          destRoot_(WithBackslash(destRoot))
    {
    }

    void Run()
    {
        host_.SetProgressVisible(TProgressBar::Boil, true);
        host_.LetEventsRun();
        {
            TBigIniFile store(boilerFile_);
            TStringList plates;
            store.ReadNumberedList("Boilers", plates, "");
            const int count = static_cast<int>(plates.size());
            for (int i = 0; i < count; ++i) {
                host_.SetProgressMaximum(TProgressBar::Boil, count - 1);
                host_.SetProgressPosition(TProgressBar::Boil, i);
                if (state_.StopRequested)
                    break;
                host_.LetEventsRun();
                RunStoredPlate(store, plates[static_cast<std::size_t>(i)]);
                host_.LetEventsRun();
                if (state_.StopRequested)
                    break;
            }
        }
        engine_.SaveTags();
        host_.SetProgressPosition(TProgressBar::Boil, 0);
        host_.SetProgressVisible(TProgressBar::Boil, false);
        host_.LetEventsRun();
    }

    // The first `count` plates of the file, as Run runs them, without the progress bar.
    void RunFirst(std::size_t count)
    {
        TBigIniFile store(boilerFile_);
        TStringList plates;
        store.ReadNumberedList("Boilers", plates, "");
        for (std::size_t i = 0; i < plates.size() && i < count && !state_.StopRequested; ++i)
            RunStoredPlate(store, plates[i]);
    }

    // `lines` as the plate `plate` once, its output's text handed back instead of written.
    std::string Preview(const TStringList& lines, const std::string& plate)
    {
        std::string text;
        capture_ = &text;
        RunPlate(lines, plate);
        capture_ = nullptr;
        return text;
    }

private:
    void RunStoredPlate(TBigIniFile& store, const std::string& plate)
    {
        TStringList lines;
        store.ReadNumberedList("Plate_" + plate, lines, "");
        RunPlate(lines, plate);
    }

    void RunPlate(const TStringList& lines, const std::string& plate)
    {
        // A DATA line makes the plate run once for every row of its file, the row's fields
        // given by #FIELD=; it belongs to this plate alone.
        std::string dataName;
        for (const std::string& line : lines) {
            std::string name;
            std::string value;
            if (SplitPlateLine(line, name, value) && SameTextNoCase(name, "DATA"))
                dataName = Expanded(value, plate);
        }
        if (dataName.empty()) {
            RunPlateOnce(lines, plate);
            return;
        }
        TDataTable table;
        TFieldScope scope;
        scope.path = InProjectFolder(engine_.ProjectFolder(), dataName);
        std::string error;
        if (!ReadDataFile(scope.path, table, error)) {
            state_.AddLog(MessageText(TMessage::DataNothingWritten, {error, plate}));
            return;
        }
        // A preview shows the plate with its first row.
        const std::size_t rows = capture_ ? std::min<std::size_t>(table.rows.size(), 1)
                                          : table.rows.size();
        if (capture_)
            state_.AddLog(table.rows.empty()
                              ? MessageText(TMessage::DataFileNoRows, {scope.path})
                              : MessageText(TMessage::PreviewDataRow,
                                            {std::to_string(table.rows.size()), scope.path}));
        scope.table = &table;
        // The row's fields hold while the plate runs and not after it, an error included.
        struct TRowsEnd {
            TTagEngine& engine;
            ~TRowsEnd() { engine.SetFieldScope(nullptr); }
        } rowsEnd{engine_};
        engine_.SetFieldScope(&scope);
        for (scope.row = 0; scope.row < rows && !state_.StopRequested; ++scope.row) {
            host_.LetEventsRun();
            RunPlateOnce(lines, plate);
        }
    }

    std::string Expanded(std::string value, const std::string& plate)
    {
        for (int pass = 0; pass < 3; ++pass)
            value = engine_.ExpandTags(value, boilerFile_, outFile_, plate);
        return value;
    }

    void RunPlateOnce(const TStringList& lines, const std::string& plate)
    {
        for (const std::string& line : lines) {
            std::string name;
            std::string value;
            if (!SplitPlateLine(line, name, value) || SameTextNoCase(name, "DATA"))
                continue;
            Execute(name, Expanded(std::move(value), plate));
            // A program the line started may have changed the notes or custom tags.
            engine_.ProjectFileMayHaveChanged();
        }

        if (outFile_.empty()) {
            state_.AddLog(MessageText(TMessage::OutputCorrupt, {boilerFile_}));
            // A preview goes on to show the template.
            if (!capture_) {
                state_.AddLog(MessageText(TMessage::FilenamesRelative));
                return;
            }
        }
        WriteOutput(plate);
    }

    void Execute(const std::string& name, const std::string& value)
    {
        if (name.size() == 4 && SameTextNoCase(name.substr(0, 3), "VAR") && name[3] >= '0' &&
            name[3] <= '9') {
            state_.Vars[static_cast<std::size_t>(name[3] - '0')] = value;
        } else if (SameTextNoCase(name, "OUTFILE")) {
            outFile_ = destRoot_ + value;
        } else if (SameTextNoCase(name, "TEMPLATE")) {
            templateFile_ = value;
        } else if (SameTextNoCase(name, "SETTAG")) {
            SetTag(value);
        } else if (SameTextNoCase(name, "RUN")) {
            engine_.SaveTags();
            RunProgram(value);
        } else if (SameTextNoCase(name, "SHELL")) {
            engine_.SaveTags();
            TStringList parts;
            SplitText(parts, value, '|');
            if (parts.size() < 2) {
                state_.AddLog(MessageText(TMessage::MalformedShellCommand));
                return;
            }
            if (!host_.WillAct(TPlateAction::Shell, value))
                return;
            // A relative name that names a file of the project folder is handed on as that
            // file, and so is one that is no address; an address as it was written.
            std::string file = parts[1];
            if (!file.empty() && file.front() != '/') {
                const std::string inProject = InProjectFolder(engine_.ProjectFolder(), file);
                if (QFileInfo::exists(Q(inProject)) || AddressScheme(file).empty())
                    file = inProject;
            }
            const std::string command = "SHELL=" + parts[0] + "|" + file;
            if (MayOpenTarget(state_, command, file, {engine_.ProjectFolder(), destRoot_}) &&
                MayStartCommand(host_, state_, command))
                host_.RunShellVerb(parts[0], file);
        }
    }

    void SetTag(const std::string& value)
    {
        TStringList parts;
        SplitText(parts, value, '|');
        if (parts.size() < 2) {
            state_.AddLog(MessageText(TMessage::MalformedSetTag));
            return;
        }
        if (!host_.WillAct(TPlateAction::SetTag, value))
            return;
        const std::string tagName = RemoveChars(parts[0], "#");
        std::string text = ReplaceAllNoCase(parts[1], "$", "#");
        text = ReplaceAllNoCase(text, "#10#", "\n");
        text = ReplaceAllNoCase(text, "#13#", "\r");
        text = ReplaceAllNoCase(text, "#9#", "\t");
        // Seen by the expansion at once; written to the project file with the other tags of
        // this boiler-plate file when it ends, or before a program or the desktop may look.
        engine_.SetTag(tagName, SplitLines(Trim(text)));
    }

    void RunProgram(const std::string& value)
    {
        TStringList parts;
        SplitText(parts, value, '|');
        if (parts.size() < 2) {
            state_.AddLog(MessageText(TMessage::MalformedRunCommand));
            return;
        }
        // The program is started directly: its path is one argument, blanks and all, and the
        // parameters become arguments without any shell in between. It runs in the project
        // folder, where its relative names were found. A Stop while it runs ends it, so a hung
        // tool never keeps the run from stopping.
        if (!host_.WillAct(TPlateAction::Run, value))
            return;
        const std::string program = Trim(parts[0]);
        std::string output;
        const QFileInfo info(Q(InProjectFolder(engine_.ProjectFolder(), program)));
        if (!program.empty() && info.isFile()) {
            if (!MayStartCommand(host_, state_,
                                 "RUN=" + S(info.absoluteFilePath()) + "|" + parts[1]))
                return;
            const TCommandResult result =
                RunCommand(S(info.absoluteFilePath()), SplitShellWords(parts[1]),
                           engine_.ProjectFolder(), RunTimeoutMs, [this] {
                               host_.LetEventsRun();
                               return !state_.StopRequested;
                           });
            output = result.output;
            if (result.timedOut)
                state_.AddLog(MessageText(TMessage::ProgramTimedOut,
                                          {program, std::to_string(RunTimeoutMs / 1000)}));
            if (result.stopped)
                state_.AddLog(MessageText(TMessage::ProgramStopped, {program}));
            if (!result.ok)
                state_.AddLog(MessageText(TMessage::ProgramFailed));
        } else {
            state_.AddLog(MessageText(TMessage::ProgramNotFound, {program}));
        }
        // One log line per line of output; the final line end adds no empty line.
        while (!output.empty() && (output.back() == '\n' || output.back() == '\r'))
            output.pop_back();
        state_.AddLog(output);
    }

    // A Stop (or a signal) during a plate: its output, whose values or template lines may be
    // expanded only in part, is not written; the old one stays.
    bool Interrupted()
    {
        // A preview shows what was expanded by then.
        if (!state_.StopRequested || capture_)
            return false;
        state_.AddLog(MessageText(TMessage::FileInterrupted, {PrintablePath(outFile_)}));
        return true;
    }

    void WriteOutput(const std::string& plate)
    {
        if (Interrupted())
            return;
        // The system reads a name only up to a NUL byte: the rest of OUTFILE would be lost and
        // the output land on a file it never named.
        if (outFile_.find('\0') != std::string::npos) {
            state_.AddLog(MessageText(TMessage::OutputHoldsNul, {PrintablePath(outFile_), plate}));
            return;
        }
        const std::string& folder = engine_.ProjectFolder();
        const std::string templatePath =
            templateFile_.empty() ? WithBackslash(S(QDir::cleanPath(Q(folder))))
                                  : InProjectFolder(folder, templateFile_);
        host_.FileRead(templatePath);
        if (!QFileInfo(Q(templatePath)).isFile()) {
            state_.AddLog(MessageText(TMessage::TemplateMissing, {templatePath}));
            return;
        }

        // OUTFILE is always taken below the destination root; one that climbs out of it
        // (through "..", or through a folder that links elsewhere) would write anywhere the
        // user can, so it is refused. From here on the approved, cleaned path is the one used.
        const std::string confined =
            capture_ && outFile_.empty() ? std::string() : ConfinedOutputPath(outFile_, destRoot_);
        if (confined.empty() && !(capture_ && outFile_.empty())) {
            state_.AddLog(MessageText(TMessage::OutputOutside, {outFile_, destRoot_, plate}));
            return;
        }

        const std::string_view text = ReadSourceFile(template_, templatePath);

        if (confined.empty()) {
            // A preview of a plate without an output file.
        } else if (state_.project.MaintainDirs) {
            outFile_ = confined;
            outputs_.MakeFolder(S(QFileInfo(Q(outFile_)).path()));
        } else {
            outFile_ = destRoot_ + S(QFileInfo(Q(confined)).fileName());
        }

        // Only lines with a "#" can change (run_lines.h); each takes its three passes before
        // the next line's first.
        const std::string_view lineEnd = FirstLineEnd(text);
        expanded_.clear();
        TTaggedLines lines(text);
        while (lines.Next()) {
            expanded_.append(lines.Before());
            line_.assign(lines.Line());
            for (int pass = 0; pass < 3 && line_.find('#') != std::string::npos; ++pass)
                engine_.ExpandTagsInPlace(line_, templatePath, outFile_, plate);
            AppendWithLineEnds(expanded_, line_, lineEnd);
        }
        expanded_.append(lines.Rest());
        if (Interrupted())
            return;
        if (capture_) {
            *capture_ = expanded_;
            return;
        }

        const TOutputTarget target = LookAt(outFile_);
        if (target.exists &&
            (IsSameFile(templatePath, target.info) || IsSameFile(boilerFile_, target.info))) {
            state_.AddLog(MessageText(TMessage::OutputWouldReplaceSource, {outFile_, plate}));
        } else if (!target.exists) {
            outputs_.Write(outFile_, expanded_, target);
        } else if (state_.project.Overwrite) {
            // Written beside and renamed over the old output: the old one is replaced in one
            // step instead of being deleted first.
            outputs_.Write(outFile_, expanded_, target);
            state_.AddLog(MessageText(TMessage::ProcessedPlate, {plate, outFile_}));
        } else {
            state_.AddLog(MessageText(TMessage::SkippedPlateByOptions, {outFile_}));
        }
    }

    TTagEngine& engine_;
    TProjectState& state_;
    TRunHost& host_;
    TRunOutputs& outputs_;
    TReadBuffer template_;  // the plate's template, as read
    std::string line_;        // the line being expanded
    std::string expanded_;    // the template, expanded
    const std::string boilerFile_;
    const std::string destRoot_;
    std::string outFile_;
    std::string templateFile_;
    std::string* capture_ = nullptr;  // a preview's text, in place of the output
};

} // namespace

bool SplitPlateLine(std::string_view line, std::string& name, std::string& value)
{
    const std::string trimmed = Trim(line);
    const std::size_t eq = trimmed.find('=');
    if (eq == std::string::npos)
        return false;
    name = RemoveChars(Trim(trimmed.substr(0, eq)), "#");
    value = Trim(ReplaceAllNoCase(RemoveChars(trimmed.substr(eq + 1), "\"'"), "$", "#"));
    return true;
}

void RunBoilerPlate(TTagEngine& engine, TProjectState& state, TRunHost& host,
                    const std::string& boilerFile, const std::string& destRoot)
{
    TRunOutputs outputs;
    RunBoilerPlate(engine, state, host, boilerFile, destRoot, outputs);
}

void RunBoilerPlate(TTagEngine& engine, TProjectState& state, TRunHost& host,
                    const std::string& boilerFile, const std::string& destRoot,
                    TRunOutputs& outputs)
{
    try {
        TInterpreter(engine, state, host, boilerFile, destRoot, outputs).Run();
    } catch (...) {
        // The tags set before the error are kept, as if the plates had ended there.
        try {
            engine.SaveTags();
        } catch (const std::exception& e) {
            state.AddLog(std::string("Error: ") + e.what());
        }
        // The run reports the error; the second bar must not stay up after it.
        host.SetProgressPosition(TProgressBar::Boil, 0);
        host.SetProgressVisible(TProgressBar::Boil, false);
        throw;
    }
}

std::string PreviewBoilerPlate(TTagEngine& engine, TProjectState& state, TRunHost& host,
                               const std::string& boilerFile, const std::string& destRoot,
                               const TPlatePreview& plate)
{
    TRunOutputs outputs(true);
    TInterpreter interpreter(engine, state, host, boilerFile, destRoot, outputs);
    if (plate.platesBefore > 0) {
        if (plate.quiet)
            plate.quiet(true);
        interpreter.RunFirst(plate.platesBefore);
        if (plate.quiet)
            plate.quiet(false);
    }
    return interpreter.Preview(plate.lines, plate.name);
}

} // namespace mivo
