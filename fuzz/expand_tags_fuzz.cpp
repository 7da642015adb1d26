// ExpandTags on any text, three passes as a run makes them, with a host that answers every
// prompt, a small project file with notes and custom tags, and include files that come back to
// themselves. Every call returns; the text stays below the size bound; no
// directive kind acts more often than its bound allows.

#include <QDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/directives.h"
#include "engine/run_host.h"
#include "engine/tag_scan.h"
#include "engine/tag_engine.h"
#include "fuzz_support.h"
#include "project/ini_store.h"
#include "project/project_state.h"

using namespace mivo;

namespace {

class TCountingHost : public TRunHost {
public:
    int inputs = 0;
    int files = 0;
    int opened = 0;

    // The answer is the prompt with each "$" made a "#", so the input decides which directives
    // an answer makes; a short prompt also asks again, so a chain of prompts reaches the bound
    // of its kind, and an error in that bound shows.
    bool InputBox(const std::string&, const std::string& prompt, std::string& answer) override
    {
        ++inputs;
        answer = prompt;
        std::replace(answer.begin(), answer.end(), '$', '#');
        if (prompt.size() < 64)
            answer += "#PROMPT=again#";
        return true;
    }
    bool PromptFile(const std::string&, const std::string&, std::string& path) override
    {
        ++files;
        path = "loop.mginc";
        return true;
    }
    // Never reaches the desktop.
    bool OpenDocument(const std::string&) override
    {
        ++opened;
        return true;
    }
    bool RunShellVerb(const std::string&, const std::string&) override { return true; }
};

struct TWorld {
    TProjectState state;
    TCountingHost host;
    TTagEngine engine{state, host, fuzz::ScratchFolder()};

    TWorld()
    {
        const std::string& root = fuzz::ScratchFolder();
        fuzz::WriteWholeFile(root + "loop.mginc", "a#INCLUDE=loop.mginc#b\r\n");
        // An include of itself written twice doubles the text up to the size bound: that ends,
        // but takes seconds under the sanitizers, so it lives in a test of its own instead.
        fuzz::WriteWholeFile(root + "grow.mginc", "#INCLUDE=grow.mginc#1234567890");
        fuzz::WriteWholeFile(root + "plain.mginc", "line one\nline #TITLE# two\r\n");
        fuzz::WriteWholeFile(root + "rand.mginc", "#RANDOM=$INCLUDE=rand.mginc$|$RANDOM=1|2$#");
        {
            TBigIniFile ini(root + "fuzz.mgproj");
            ini.WriteString("Properties", "Title", "T#TITLE#");
            ini.WriteNumberedList("Notes", {"note #NOTES#", "#INCLUDE=plain.mginc#"});
            ini.WriteNumberedList("MojoTags", {"ME", "Self", "Inc", "Var"});
            ini.WriteNumberedList("tag_ME", {"me #ME#"});
            ini.WriteNumberedList("tag_Self", {"#SELF##SELF#"});
            ini.WriteNumberedList("tag_Inc", {"#INCLUDE=grow.mginc#"});
            ini.WriteNumberedList("tag_Var", {"#SETVAR=VAR1|#VAR1##VAR1##"});
        }
        state.project.FileName = root + "fuzz.mgproj";
        state.project.Title = "Title #TITLE#";
        state.project.SourceDir = root + "src/";
        state.project.DestDir = root + "out/";
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static TWorld world;
    world.state.lbLog.Clear();
    world.state.lbLast.Clear();
    world.state.StopRequested = false;
    for (std::string& var : world.state.Vars)
        var.clear();

    std::string text(reinterpret_cast<const char*>(data), size);
    const std::string& root = fuzz::ScratchFolder();
    for (int pass = 0; pass < 3; ++pass) {
        world.host.inputs = world.host.files = world.host.opened = 0;
        text = world.engine.ExpandTags(text, root + "src/a.txt", root + "out/a.html", "plate");
        MIVO_FUZZ_CHECK(text.size() <= MaxExpandedBytes + 64 * 1024, std::to_string(text.size()));
        MIVO_FUZZ_CHECK(world.host.inputs <= MaxDirectivesPerKind, "prompts");
        MIVO_FUZZ_CHECK(world.host.files <= MaxDirectivesPerKind, "file prompts");
        MIVO_FUZZ_CHECK(world.host.opened <= MaxDirectivesPerKind, "documents");
    }
    return 0;
}
