// ExpandTags with its one-pass path against the steps alone: three passes as a run makes them,
// over a project whose values join into tags and directives, must give the same texts, log
// lines and variables either way. The same input as a whole file, expanded where it lies by
// the run's file step, must give what the plain way gives: the file split into lines, each
// line with a "#" expanded by the steps, pass after pass, and joined again in the file's line
// ends. Both expansions draw the same random values (the draws start
// from one seed), and a temporary file name (a clock reading) is compared by its form alone:
// either can come from values that join into a directive no input shows.

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/clock.h"
#include "base/system_info.h"
#include "engine/directives.h"
#include "engine/file_step.h"
#include "engine/run_host.h"
#include "engine/run_lines.h"
#include "engine/tag_engine.h"
#include "fuzz_support.h"
#include "base/file_read.h"
#include "project/ini_store.h"
#include "project/log_messages.h"
#include "project/project_state.h"

using namespace mivo;

namespace {

// Answers depend on the prompt alone, never on earlier calls, so the two expansions of one input
// are told the same things.
class TAnsweringHost : public TRunHost {
public:
    bool InputBox(const std::string&, const std::string& prompt, std::string& answer) override
    {
        // A short prompt comes back with a tag in "$" marks behind it, so an answer can bring new
        // work. A prompt of 10 bytes gives 17; from 32 bytes on the fixed word ends the growth.
        answer = prompt.size() < 32 ? prompt + "$TITLE$" : "answer";
        return true;
    }
    bool PromptFile(const std::string&, const std::string&, std::string& path) override
    {
        // Names a file that the TWorld constructor writes.
        path = "plain.mginc";
        return true;
    }
    bool OpenDocument(const std::string&) override { return true; }
    bool RunShellVerb(const std::string&, const std::string&) override { return true; }
};

// The digits of every temporary file name ("<temp folder><tick count>.tmp") as one "0".
std::string WithoutTempFileStamps(const std::string& text)
{
    static const std::string folder = GetTempFolder();
    // An empty folder name would be found at every position without moving on, and the loop below
    // would not end.
    if (folder.empty())
        return text;
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = text.find(folder); at != std::string::npos;
         at = text.find(folder, from)) {
        // With the folder "/tmp/" and the text "x/tmp/123.tmp", at is 1 and end is 9. "x/tmp/123"
        // is copied, the three digits are cut off again and "0" is added; ".tmp" follows with the
        // next copy, giving "x/tmp/0.tmp".
        std::size_t end = at + folder.size();
        while (end < text.size() && text[end] >= '0' && text[end] <= '9')
            ++end;
        out.append(text, from, end - from);
        // Digits are replaced when there is at least one and ".tmp" follows; other paths in the
        // folder stay as they are and still count in the comparison.
        if (end > at + folder.size() && text.compare(end, 4, ".tmp") == 0) {
            out.resize(out.size() - (end - at - folder.size()));
            out += '0';
        }
        from = end;
    }
    out.append(text, from, std::string::npos);
    return out;
}

// What one call of Expand leaves behind for comparison: the text after each pass, the log and the
// variables, with the temporary file stamps evened out.
struct TResult {
    std::vector<std::string> texts;
    std::vector<std::string> log;
    std::array<std::string, 10> vars;
};

struct TWorld {
    TProjectState state;
    TAnsweringHost host;
    TTagEngine engine{state, host, fuzz::ScratchFolder()};

    TWorld()
    {
        const std::string& root = fuzz::ScratchFolder();
        // Stops the clock at one moment, so a date or time tag gives the same text in both
        // expansions.
        SetClockForTesting([] { return QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3)); });
        fuzz::WriteWholeFile(root + "plain.mginc", "line one\nline #TITLE# two\r\n");
        fuzz::WriteWholeFile(root + "loop.mginc", "a#INCLUDE=loop.mginc#b\r\n");
        {
            TBigIniFile ini(root + "one_pass.mgproj");
            ini.WriteNumberedList("Notes", {"N1", "N2"});
            // The names and values aim at awkward cases: two names that differ in letter case
            // alone, one that starts with a dotless i in UTF-8, and a value with a "#" in it.
            // "Clu" completes a directive: "#IN#Clu##" becomes "#INCLUDE=plain.mginc#".
            ini.WriteNumberedList("MojoTags",
                                  {"Greeting", "Day", "Clu", "\xC4\xB1tem", "Hashed", "GREETING"});
            ini.WriteNumberedList("tag_Greeting", {"Hello"});
            ini.WriteNumberedList("tag_Day", {"custom day"});
            ini.WriteNumberedList("tag_Clu", {"CLUDE=plain.mginc"});
            ini.WriteNumberedList("tag_\xC4\xB1tem", {"dotless"});
            ini.WriteNumberedList("tag_Hashed", {"a # b"});
        }
        state.project.FileName = root + "one_pass.mgproj";
        state.project.Title = "T";
        state.project.Author = "Ann";
        state.project.SourceDir = root + "src/";
        state.project.DestDir = root + "out/";
    }

    TResult Expand(const std::string& input, bool onePass)
    {
        Reset(onePass);
        TResult result;
        std::string text = input;
        const std::string& root = fuzz::ScratchFolder();
        for (int pass = 0; pass < 3; ++pass) {
            const bool marksLeft =
                engine.ExpandTagsInPlace(text, root + "src/a.txt", root + "out/a.html", "plate");
            MIVO_FUZZ_CHECK(marksLeft || text.find('#') == std::string::npos,
                            "said to hold no \"#\", and holds one");
            result.texts.push_back(WithoutTempFileStamps(text));
        }
        return Finish(result);
    }

    // The input as a run's source file: by the file step, or the plain way (with the steps).
    TResult ExpandFile(const std::string& input, bool fileStep)
    {
        Reset(fileStep);
        TResult result;
        const std::string& root = fuzz::ScratchFolder();
        const std::string source = root + "src/a.txt";
        const std::string dest = root + "out/a.html";
        if (fileStep) {
            TFileStep step(engine, state, host);
            step.Expand(input, source, dest);
            result.texts.push_back(WithoutTempFileStamps(std::string(step.Output())));
            return Finish(result);
        }
        struct TLine {
            std::size_t at;
            std::size_t size;
            std::string text;
        };
        std::vector<TLine> lines;
        ForEachLine(input, [&](std::string_view line) {
            if (line.find('#') != std::string_view::npos)
                lines.push_back({static_cast<std::size_t>(line.data() - input.data()), line.size(),
                                 std::string(line)});
        });
        std::optional<TClockTexts> clock;
        for (int pass = 1; pass <= 3; ++pass) {
            state.AddLog(MessageText(TMessage::Pass, {std::to_string(pass), source}));
            for (TLine& line : lines)
                if (line.text.find('#') != std::string::npos)
                    engine.ExpandTagsInPlace(line.text, source, dest, "", &clock);
        }
        std::string joined;
        std::size_t from = 0;
        for (const TLine& line : lines) {
            joined.append(input, from, line.at - from);
            AppendWithLineEnds(joined, line.text, FirstLineEnd(input));
            from = line.at + line.size;
        }
        joined.append(input, from, std::string::npos);
        result.texts.push_back(WithoutTempFileStamps(joined));
        return Finish(result);
    }

private:
    void Reset(bool onePass)
    {
        state.lbLog.Clear();
        state.lbLast.Clear();
        state.StopRequested = false;
        for (std::string& var : state.Vars)
            var.clear();
        state.Vars[1] = "v1";
        TTagEngine::SetOnePassForTesting(onePass);
        SeedRandomForTesting(20240305);
    }

    TResult Finish(TResult& result)
    {
        TTagEngine::SetOnePassForTesting(true);
        for (const std::string& line : state.lbLog.Lines())
            result.log.push_back(WithoutTempFileStamps(line));
        for (std::size_t k = 0; k < result.vars.size(); ++k)
            result.vars[k] = WithoutTempFileStamps(state.Vars[k]);
        return result;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static TWorld world;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const TResult onePass = world.Expand(input, true);
    const TResult steps = world.Expand(input, false);
    for (std::size_t pass = 0; pass < steps.texts.size(); ++pass)
        MIVO_FUZZ_CHECK(onePass.texts[pass] == steps.texts[pass],
                        "pass " + std::to_string(pass + 1) + ": [" + onePass.texts[pass]
                            + "] against [" + steps.texts[pass] + "]");
    MIVO_FUZZ_CHECK(onePass.log == steps.log, "log");
    MIVO_FUZZ_CHECK(onePass.vars == steps.vars, "variables");

    const TResult file = world.ExpandFile(input, true);
    const TResult plain = world.ExpandFile(input, false);
    MIVO_FUZZ_CHECK(file.texts == plain.texts,
                    "file: [" + file.texts[0] + "] against [" + plain.texts[0] + "]");
    MIVO_FUZZ_CHECK(file.log == plain.log, "file: log");
    MIVO_FUZZ_CHECK(file.vars == plain.vars, "file: variables");
    return 0;
}
