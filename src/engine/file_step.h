// The step a source file takes, in a run and in the editor's preview of it: where its output
// goes, and its lines expanded over the three passes. What happens to the result (written,
// noted as planned, shown) is the caller's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tag_values.h"

namespace mivo {

struct Project;
class TProjectState;
class TRunHost;
class TTagEngine;

// The project's source and destination roots, absolute, ending in "/".
struct TRunRoots {
    std::string sourceRoot;
    std::string destRoot;
};
TRunRoots RunRootsOf(const Project& project, const std::string& projectFolder);

// Where the source file `path` lands (a copy-only file as it is). With MaintainDirs the source
// root at the start of the path becomes the destination root; later text that merely repeats
// the root's name is left alone. Without it every file lands in the root itself.
std::string DestinationPathOf(const Project& project, const std::string& path,
                              const TRunRoots& roots);
// The output of an expanded file at `destination`: a template's output takes the project's
// output extension, exactly as typed: with "html" instead of ".html", a.mgTemplate becomes
// "ahtml".
std::string OutputPathOf(const Project& project, std::string destination);

class TFileStep {
public:
    TFileStep(TTagEngine& engine, TProjectState& state, TRunHost& host)
        : engine_(engine), state_(state), host_(host)
    {
    }

    // Three passes over the lines of `text`, the file `source` (its output `dest`), each one
    // logged; only lines that hold a "#" can change; the date and time tags of all its lines
    // show the moment the first of them was expanded. The result is Output(). False when a
    // Stop cut the passes short: the lines are then expanded only in part.
    bool Expand(std::string_view text, const std::string& source, const std::string& dest);

    // The expanded text, valid until the next Expand.
    std::string_view Output() const { return out_; }

private:
    // A line that still holds a "#" after a pass: it waits, as the engine left it, for the
    // next one, and takes its place in the output at `at` once the passes are over.
    struct TWaitingLine {
        std::size_t at;
        std::string text;
        bool marked;  // still holds a "#"
    };

    bool FirstPass(std::string_view text, std::string_view lineEnd, const std::string& source,
                   const std::string& dest);
    bool LaterPass(const std::string& source, const std::string& dest);
    void TakeLineEnds(std::size_t at, std::string_view lineEnd);
    void PlaceWaitingLines(std::string_view lineEnd);
    bool LetEventsRun();

    TTagEngine& engine_;
    TProjectState& state_;
    TRunHost& host_;
    std::string out_;
    std::string whole_;  // out_ with the waiting lines in their places
    std::vector<TWaitingLine> waiting_;
    std::uint64_t lineCount_ = 0;
    std::optional<TClockTexts> clock_;  // the moment the file's date and time tags show
};

} // namespace mivo
