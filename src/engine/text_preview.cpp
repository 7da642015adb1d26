#include "engine/text_preview.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <algorithm>

#include <exception>

#include "engine/boiler_plate.h"
#include "engine/preview_host.h"
#include "engine/run_files.h"
#include "engine/run_lines.h"
#include "engine/tag_engine.h"
#include "engine/tag_values.h"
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
    explicit TPreviewRun(const TPreviewInput& input) : input_(input)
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
                const std::string& line = state_.lbLog[i];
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
            host_.AddNote(std::string("Preview ended with an error - ") + e.what());
        }
        preview.notes = host_.Notes();
        return preview;
    }

private:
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
    static void ExpandLines(TTagEngine& engine, TSourceLines& lines, const std::string& source,
                            const std::string& dest, const std::string& boilerName)
    {
        for (int pass = 1; pass <= 3; ++pass)
            for (std::size_t k = 0; k < lines.TaggedCount(); ++k) {
                std::string& line = lines.Tagged(k);
                if (line.find('#') != std::string::npos)
                    line = engine.ExpandTags(line, source, dest, boilerName);
            }
    }

    std::string ExpandText(TTagEngine& engine)
    {
        TSourceLines lines;
        lines.Assign(input_.text);
        ExpandLines(engine, lines, input_.filePath, Destination(), "");
        return lines.Joined();
    }

    // The plate's commands act on the preview's own variables; what would reach beyond them
    // (SETTAG writes the project file, RUN starts a program, SHELL asks the desktop) is noted.
    std::string ExpandPlate(TTagEngine& engine)
    {
        const std::string& plate = input_.plateName;
        std::string outFile;
        std::string templateFile;
        for (const std::string& line : SplitLines(input_.text)) {
            std::string name;
            std::string value;
            if (!SplitPlateLine(line, name, value))
                continue;
            for (int pass = 0; pass < 3; ++pass)
                value = engine.ExpandTags(value, input_.filePath, outFile, plate);
            if (name.size() == 4 && SameTextNoCase(name.substr(0, 3), "VAR") && name[3] >= '0' &&
                name[3] <= '9') {
                state_.Vars[static_cast<std::size_t>(name[3] - '0')] = value;
            } else if (SameTextNoCase(name, "OUTFILE")) {
                outFile = destRoot_ + value;
            } else if (SameTextNoCase(name, "TEMPLATE")) {
                templateFile = value;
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

        if (outFile.empty())
            host_.AddNote("Output File is corrupt or not properly set in boiler plate [" +
                          input_.filePath + "]");
        else if (ConfinedOutputPath(outFile, destRoot_).empty())
            host_.AddNote("Output File [" + outFile + "] lies outside the destination directory [" +
                          destRoot_ + "]");
        else if (!state_.project.MaintainDirs)
            outFile = destRoot_ + PathFileName(outFile);

        const std::string templatePath =
            templateFile.empty()
                ? WithBackslash(S(QDir::cleanPath(Q(projectFolder_))))
                : S(QDir::cleanPath(QDir(Q(projectFolder_)).absoluteFilePath(Q(templateFile))));
        if (!QFileInfo(Q(templatePath)).isFile()) {
            host_.AddNote("Template File [" + templatePath + "] - Missing!");
            return {};
        }
        TSourceLines lines;
        lines.Read(templatePath);
        ExpandLines(engine, lines, templatePath, outFile, plate);
        return lines.Joined();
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
