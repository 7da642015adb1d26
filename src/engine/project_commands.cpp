/*
 * Collects the program starts and desktop hand-overs written in a project, as text, without
 * expanding tags or starting anything. The project file's notes and custom tags are searched
 * first, then the selected source files, boiler plates before the rest. Each find is appended to
 * one shared list together with where it stood, so the order of the scans is the order of the
 * result, and repeated commands stay repeated.
 */
#include "engine/project_commands.h"

#include <exception>
#include <string_view>

#include "base/file_read.h"
#include "base/paths.h"
#include "base/text_helpers.h"
#include "engine/boiler_plate.h"
#include "engine/file_selection.h"
#include "engine/tag_values.h"
#include "project/ini_store.h"
#include "project/project_file.h"
#include "project/project_sections.h"
#include "project/project_state.h"

namespace mivo {

namespace {

constexpr std::string_view kShell = "#SHELL=";

void AddShellDirectives(std::vector<TProjectCommand>& found, std::string_view text,
                        const std::string& where)
{
    // The search resumes just after the "=", not after the closing "#", because that mark may also
    // open the next directive: "#SHELL=a#SHELL=b#" gives "#SHELL=a#" and "#SHELL=b#".
    for (std::size_t at = FindNoCase(text, kShell); at != std::string_view::npos;
         at = FindNoCase(text, kShell, at + kShell.size())) {
        // An unclosed directive is shown to the end of its line.
        const std::size_t end = text.find_first_of("#\r\n", at + kShell.size());
        // A closing "#" is kept, a line break is not: in "#SHELL=a.pdf#" the mark is at 12, so
        // stop is 13.
        const std::size_t stop =
            end == std::string_view::npos ? text.size() : end + (text[end] == '#' ? 1 : 0);
        found.push_back({std::string(text.substr(at, stop - at)), where});
    }
}

void AddPlateCommands(std::vector<TProjectCommand>& found, const std::string& path)
{
    const TBigIniFile store(path);
    TStringList plates;
    store.ReadNumberedList("Boilers", plates, "");
    for (const std::string& plate : plates) {
        TStringList lines;
        store.ReadNumberedList("Plate_" + plate, lines, "");
        for (const std::string& line : lines) {
            std::string name;
            std::string value;
            // A RUN or SHELL line is listed whole with its name in capitals, so "run" with
            // "job.sh" becomes "RUN=job.sh"; other lines may still hold directives.
            if (SplitPlateLine(line, name, value) &&
                (SameTextNoCase(name, "RUN") || SameTextNoCase(name, "SHELL")))
                found.push_back({UpperCase(name) + "=" + value, path});
            else
                AddShellDirectives(found, line, path);
        }
    }
}

} // namespace

std::vector<TProjectCommand> ListProjectCommands(const TProjectState& state)
{
    std::vector<TProjectCommand> found;
    const Project& project = state.project;
    if (project.FileName.empty())
        return found;
    try {
        const TProjectFile file(project.FileName);
        std::string notes;
        for (const std::string& line : file.Notes())
            notes += line + "\n";
        // The line feeds added above keep an unclosed directive from running on into the next
        // note.
        AddShellDirectives(found, notes, "notes");
        for (const std::string& name : file.TagNames()) {
            std::string text;
            for (const std::string& line : file.TagLines(name))
                text += line + "\n";
            AddShellDirectives(found, text, "custom tag " + name);
        }
    } catch (const std::exception&) {
        // A project file that cannot be read holds nothing to list.
    }

    const std::string folder = ProjectFolderOf(project.FileName);
    // This must come before the front() call below, which is undefined on an empty string.
    if (project.SourceDir.empty())
        return found;
    const std::string source = project.SourceDir.front() == '/'
                                   ? WithBackslash(project.SourceDir)
                                   : WithBackslash(folder + project.SourceDir);
    // In the run's order: the boiler plates run before the other files are expanded.
    const TStringList files =
        BuildFileList(TMaskKind::Process, project.Mask, source, project.Recurse);
    std::string bytes;
    for (const bool plates : {true, false}) {
        for (const std::string& path : files) {
            if ((PathExtension(path) == ".mgboiler") != plates)
                continue;
            // Caught per file, so one failure doesn't end the scan of the others.
            try {
                if (plates)
                    AddPlateCommands(found, path);
                else if (ReadWholeFile(path, bytes) == 0)
                    AddShellDirectives(found, bytes, path);
            } catch (const std::exception&) {
                // Unreadable: the run itself will say so.
            }
        }
    }
    return found;
}

} // namespace mivo
