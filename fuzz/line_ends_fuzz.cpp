// A source file through a whole run (read, three passes, write) keeps its bytes: without a "#"
// it comes out byte for byte, whatever it holds; with tags, only the tags change and every line
// keeps its own line end (CR LF, CR, LF, or none on the last line).
//
// The first byte chooses the kind of source. Odd: the rest as it is, without its "#" marks.
// Even: each further byte picks a piece from a small set of letters, line ends, lone "#" marks
// and the title tag in two cases, so that tags, near-tags and mixed line ends meet often.

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QTime>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/clock.h"
#include "engine/processing_run.h"
#include "engine/run_host.h"
#include "fuzz_support.h"
#include "project/project_state.h"

using namespace mivo;

namespace {

class TQuietHost : public TRunHost {
public:
    bool InputBox(const std::string&, const std::string&, std::string&) override { return false; }
    bool PromptFile(const std::string&, const std::string&, std::string&) override { return false; }
    bool OpenDocument(const std::string&) override { return true; }
    bool RunShellVerb(const std::string&, const std::string&) override { return true; }
};

constexpr std::string_view kTitle = "My Site";

// The source the fuzz bytes make, and the output the run must give for it.
struct TCase {
    std::string source;
    std::string expected;
};

TCase Make(const std::uint8_t* data, std::size_t size)
{
    TCase c;
    if (size == 0)
        return c;
    if (data[0] & 1) {
        for (std::size_t k = 1; k < size; ++k)
            if (data[k] != '#')
                c.source.push_back(static_cast<char>(data[k]));
        c.expected = c.source;
        return c;
    }
    static constexpr std::string_view kPieces[] = {
        "a", " ", "\r", "\n", "\r\n", "#", "#TITLE#", "#title#", "\xff", std::string_view("\0", 1),
        "TITLE",
    };
    for (std::size_t k = 1; k < size; ++k)
        c.source += kPieces[data[k] % std::size(kPieces)];
    // The tag is replaced left to right wherever it stands; the title holds no "#", so no
    // replacement makes another tag, and no piece spans a line end.
    for (std::size_t at = 0; at < c.source.size();) {
        const std::string_view rest = std::string_view(c.source).substr(at);
        if (rest.size() >= 7 && (rest.substr(0, 7) == "#TITLE#" || rest.substr(0, 7) == "#title#")) {
            c.expected += kTitle;
            at += 7;
        } else {
            c.expected += c.source[at++];
        }
    }
    return c;
}

struct TWorld {
    TQuietHost host;
    const std::string root = fuzz::ScratchFolder();

    TWorld()
    {
        SetClockForTesting([] { return QDateTime(QDate(2026, 12, 15), QTime(9, 7, 3)); });
        fuzz::WriteWholeFile(root + "line_ends.mgproj", "[Properties]\r\nTitle=My Site\r\n\r\n");
    }

    std::string Run(const std::string& source)
    {
        fuzz::WriteWholeFile(root + "src/in.txt", source);
        TProjectState state;
        Project& p = state.project;
        p.FileName = root + "line_ends.mgproj";
        p.Title = std::string(kTitle);
        p.SourceDir = root + "src/";
        p.DestDir = root + "out/";
        p.Mask = "*.txt";
        p.Recurse = p.MaintainDirs = p.Overwrite = true;
        state.Unattended = true;
        std::string error;
        const TRunOutcome outcome = actExeGoExecute(state, host, &error);
        MIVO_FUZZ_CHECK(outcome == TRunOutcome::Finished, error);
        return fuzz::ReadWholeFile(root + "out/in.txt");
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static TWorld* world = [] {
        QDir().mkpath(QString::fromStdString(fuzz::ScratchFolder() + "src"));
        return new TWorld;
    }();
    const TCase c = Make(data, size);
    const std::string out = world->Run(c.source);
    MIVO_FUZZ_CHECK(out == c.expected, "source of " + std::to_string(c.source.size()) + " bytes");
    return 0;
}
