// Time of the editor's tag checks on a template of 3,000 lines: they run on the window's thread
// each time typing rests, so this is the pause they add after the last keystroke. The template
// mixes plain text, tags, CSS colours, anchors, includes (found and missing) and misspelt tags.

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <string>

#include "engine/tag_check.h"
#include "engine/tag_completion.h"

namespace {

using namespace mivo;

std::string Template(int lines)
{
    static const char* const kinds[] = {
        "<p>The quick brown fox jumps over the lazy dog, again and again, item #12.</p>",
        "<title>#TITLE#</title> <meta name=\"author\" content=\"#AUTHOR# #EMAIL#\">",
        "<p>#Greeting#, this page was made on #date# by #COPYRIGHT#.</p>",
        "  body { color: #333; background: #fafafa; border: 1px solid #ccc; }",
        "<a href=\"#top\">Back to top</a> #INCLUDE=head.txt# #INCLUDE='parts/missing.txt'#",
        "<div class=\"#VAR1#\">#SETVAR=VAR1|box# #RANDOM=a|b|c# #MODIFIED#</div>",
        "",
    };
    std::string text;
    for (int i = 0; i < lines; ++i) {
        text += kinds[i % 7];
        text += '\n';
    }
    return text;
}

void CheckTemplate(benchmark::State& bench)
{
    QTemporaryDir dir;
    QFile head(dir.filePath("head.txt"));
    head.open(QIODevice::WriteOnly);
    const std::string text = Template(3000);
    TTagCheckInput input;
    input.text = text;
    input.folder = dir.path().toStdString() + "/";
    input.customTags = {"Greeting", "Footer", "Intro"};
    std::size_t problems = 0;
    for (auto _ : bench) {
        const TTagCheck check = CheckTags(input);
        problems = check.problems.size();
        benchmark::DoNotOptimize(problems);
    }
    bench.counters["problems"] = static_cast<double>(problems);
    bench.SetBytesProcessed(static_cast<std::int64_t>(bench.iterations() * text.size()));
}
BENCHMARK(CheckTemplate)->Unit(benchmark::kMillisecond);

// One keystroke's look for the completion list on a long line.
void CompleteOnALongLine(benchmark::State& bench)
{
    const std::vector<TTagEntry> catalog = TagCatalog({"Greeting", "Footer"});
    std::string line;
    for (int i = 0; i < 40; ++i)
        line += "<td>#TITLE#</td><td style=\"color:#fff\">x</td>";
    line += "#DA";
    for (auto _ : bench)
        benchmark::DoNotOptimize(CompleteTag(line, catalog, false));
}
BENCHMARK(CompleteOnALongLine)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
