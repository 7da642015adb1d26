#include "engine/text_preview.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <algorithm>

#include <exception>

#include "engine/boiler_plate.h"
#include "engine/data_file.h"
#include "engine/preview_host.h"
#include "engine/run_files.h"
#include "engine/run_lines.h"
#include "engine/tag_engine.h"
#include "engine/tag_values.h"
#include "project/ini_store.h"
#include "project/project_file.h"
#include "project/project_state.h"

namespace mivo {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// A folder typed as a relative path means one in the project folder, as in a run.
std::string FolderInProject(const std::string& folder, const std::string& projectFolder)
{
    if (folder.empty() || folder.front() == '/')
        return WithBackslash(folder);
    return WithBackslash(projectFolder + folder);
}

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
            projectFolder_ = WithBackslash(S(QDir::currentPath()));
        sourceRoot_ = FolderInProject(project.SourceDir, projectFolder_);
        destRoot_ = FolderInProject(project.DestDir, projectFolder_);
        // What the run would log becomes a note, without the log's date and time.
        state_.lbLog.AddListener([this](TLogList::TChange change, std::size_t first) {
            if (change != TLogList::TChange::Appended)
                return;
            for (std::size_t i = first; i < state_.lbLog.Count(); ++i) {
                const std::string line(state_.lbLog[i]);
                const std::size_t mark = line.find(" : ");
                host_.AddNote(mark == std::string::npos ? line : line.substr(mark + 3));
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
    // What carries over from plate to plate of one boiler-plate file.
    struct TPlateState {
        std::string outFile;
        std::string templateFile;
    };

    // Where a run would write the file being edited.
    std::string Destination() const
    {
        const std::string& path = input_.filePath;
        if (path.empty() || state_.project.DestDir.empty())
            return {};
        std::string dest;
        if (state_.project.MaintainDirs && path.compare(0, sourceRoot_.size(), sourceRoot_) == 0)
            dest = destRoot_ + path.substr(sourceRoot_.size());
        else
            dest = destRoot_ + PathFileName(path);
        static constexpr std::string_view kTemplate = ".mgtemplate";
        if (PathExtension(dest) == kTemplate)
            dest.replace(dest.size() - kTemplate.size(), kTemplate.size(),
                         state_.project.TempFileOutExt);
        return dest;
    }

    // Three passes over every line that holds a "#", as the run makes them.
    void ExpandLines(TTagEngine& engine, TSourceLines& lines, const std::string& source,
                     const std::string& dest, const std::string& boilerName)
    {
        for (int pass = 1; pass <= 3; ++pass)
            for (std::size_t k = 0; k < lines.TaggedCount(); ++k) {
                std::string& line = lines.Tagged(k);
                if (line.find('#') != std::string::npos)
                    line = engine.ExpandTags(line, source, dest, boilerName);
                host_.LetEventsRun();
                if (state_.StopRequested)
                    return;
            }
    }

    std::string ExpandText(TTagEngine& engine)
    {
        TSourceLines lines;
        lines.Assign(input_.text);
        ExpandLines(engine, lines, input_.filePath, Destination(), "");
        return std::string(lines.Joined());
    }

    // A run reaches the plate after the plates before it, whose output file, template and
    // variables carry over; they run first, quietly, from the file as stored.
    std::string ExpandPlate(TTagEngine& engine)
    {
        TPlateState plate;
        if (input_.plateIndex > 0) {
            TStringList names;
            TBigIniFile store(input_.filePath);
            store.ReadNumberedList("Boilers", names, "");
            host_.SetMuted(true);
            for (std::size_t i = 0; i < names.size() && i < std::size_t(input_.plateIndex); ++i) {
                TStringList lines;
                store.ReadNumberedList("Plate_" + names[i], lines, "");
                RunPlateLines(engine, lines, names[i], plate);
                if (!plate.outFile.empty())
                    SettleOutput(plate);
            }
            host_.SetMuted(false);
        }

        const std::string& name = input_.plateName;
        const TStringList plateLines = SplitLines(input_.text);
        // A plate that runs once per data row is shown with its first row.
        TDataTable table;
        TFieldScope scope;
        for (const std::string& line : plateLines) {
            std::string key;
            std::string value;
            if (SplitPlateLine(line, key, value) && SameTextNoCase(key, "DATA"))
                scope.path = S(QDir::cleanPath(QDir(Q(projectFolder_)).absoluteFilePath(Q(value))));
        }
        if (!scope.path.empty()) {
            std::string error;
            if (!ReadDataFile(scope.path, table, error)) {
                host_.AddNote(error);
                return {};
            }
            if (table.rows.empty()) {
                host_.AddNote("Data file [" + scope.path + "] has no rows: the plate writes nothing");
                return {};
            }
            scope.table = &table;
            engine.SetFieldScope(&scope);
            host_.AddNote("Row 1 of " + std::to_string(table.rows.size()) + " of data file [" +
                          scope.path + "]");
        }
        RunPlateLines(engine, plateLines, name, plate);
        if (plate.outFile.empty())
            host_.AddNote("Output File is corrupt or not properly set in boiler plate [" +
                          input_.filePath + "]");
        const std::string templatePath = SettleOutput(plate);
        if (templatePath.empty())
            return {};
        TSourceLines lines;
        lines.Read(templatePath);
        ExpandLines(engine, lines, templatePath, plate.outFile, name);
        return std::string(lines.Joined());
    }

    // The plate's commands act on the preview's own variables; what would reach beyond them
    // (SETTAG writes the project file, RUN starts a program, SHELL asks the desktop) is noted.
    void RunPlateLines(TTagEngine& engine, const TStringList& lines, const std::string& plate,
                       TPlateState& state)
    {
        for (const std::string& line : lines) {
            std::string name;
            std::string value;
            if (!SplitPlateLine(line, name, value) || SameTextNoCase(name, "DATA"))
                continue;
            for (int pass = 0; pass < 3; ++pass)
                value = engine.ExpandTags(value, input_.filePath, state.outFile, plate);
            if (name.size() == 4 && SameTextNoCase(name.substr(0, 3), "VAR") && name[3] >= '0' &&
                name[3] <= '9') {
                state_.Vars[static_cast<std::size_t>(name[3] - '0')] = value;
            } else if (SameTextNoCase(name, "OUTFILE")) {
                state.outFile = destRoot_ + value;
            } else if (SameTextNoCase(name, "TEMPLATE")) {
                state.templateFile = value;
            } else if (SameTextNoCase(name, "SETTAG")) {
                host_.AddNote("SETTAG not applied: [" + value + "]");
            } else if (SameTextNoCase(name, "RUN")) {
                host_.AddNote("RUN not run: [" + value + "]");
            } else if (SameTextNoCase(name, "SHELL")) {
                TStringList parts;
                SplitText(parts, value, '|');
                parts.resize(std::max<std::size_t>(parts.size(), 2));
                host_.RunShellVerb(parts[0], parts[1]);
            }
        }
    }

    // The template's path, and the output file as the plate's writing step leaves it for the
    // next plate; empty (and a note) when the template is missing.
    std::string SettleOutput(TPlateState& state)
    {
        const std::string templatePath =
            state.templateFile.empty()
                ? WithBackslash(S(QDir::cleanPath(Q(projectFolder_))))
                : S(QDir::cleanPath(QDir(Q(projectFolder_)).absoluteFilePath(Q(state.templateFile))));
        if (!QFileInfo(Q(templatePath)).isFile()) {
            host_.AddNote("Template File [" + templatePath + "] - Missing!");
            return {};
        }
        if (state.outFile.empty())
            return templatePath;
        const std::string confined = ConfinedOutputPath(state.outFile, destRoot_);
        if (confined.empty())
            host_.AddNote("Output File [" + state.outFile +
                          "] lies outside the destination directory [" + destRoot_ + "]");
        else if (state_.project.MaintainDirs)
            state.outFile = confined;
        else
            state.outFile = destRoot_ + PathFileName(confined);
        return templatePath;
    }

    const TPreviewInput& input_;
    TProjectState state_;
    TPreviewHost host_;
    std::string projectFolder_;
    std::string sourceRoot_;
    std::string destRoot_;
};

} // namespace

TPreview ExpandPreview(const TPreviewInput& input)
{
    return TPreviewRun(input).Run();
}

} // namespace mivo
