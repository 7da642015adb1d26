// Time of one preview of the editor: a template of a few hundred or a few thousand lines,
// expanded three times over as a run would. The pane expands on the window's thread once typing
// rests, so this is the pause a user can meet after the last keystroke.

#include <QLocale>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <string>

#include "engine/text_preview.h"
#include "project/ini_store.h"

namespace {

using namespace mivo;

// A template that mixes plain lines with property, custom, date and variable tags.
std::string Template(int lines)
{
    static const char* const kinds[] = {
        "<p>The quick brown fox jumps over the lazy dog, again and again.</p>",
        "<title>#TITLE#</title> <meta name=\"author\" content=\"#AUTHOR# #EMAIL#\">",
        "<p>#Greeting#, this page was made on #date#.</p>",
        "",
        "<div class=\"#VAR1#\">#SETVAR=VAR1|box#</div>",
    };
    std::string text;
    for (int i = 0; i < lines; ++i) {
        text += kinds[i % 5];
        text += '\n';
    }
    return text;
}

void Preview(benchmark::State& bench, int lines)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    QTemporaryDir dir;
    TPreviewInput input;
    input.project.FileName = dir.path().toStdString() + "/bench.mgproj";
    input.project.Title = "Atlas of the World";
    input.project.Author = "Ann Example";
    input.project.SourceDir = dir.path().toStdString() + "/src/";
    input.project.DestDir = dir.path().toStdString() + "/out/";
    input.filePath = input.project.SourceDir + "index.mgTemplate";
    {
        TBigIniFile ini(input.project.FileName);
        ini.WriteNumberedList("Notes", {"Some notes", "on two lines"});
        ini.WriteNumberedList("MojoTags", {"Greeting", "Footer"});
        ini.WriteNumberedList("tag_Greeting", {"Hello there"});
        ini.WriteNumberedList("tag_Footer", {"-- the end --"});
        ini.UpdateFile();
    }
    input.text = Template(lines);
    for (auto _ : bench)
        benchmark::DoNotOptimize(ExpandPreview(input));
}

void BM_Preview300Lines(benchmark::State& bench) { Preview(bench, 300); }
void BM_Preview3000Lines(benchmark::State& bench) { Preview(bench, 3000); }

BENCHMARK(BM_Preview300Lines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Preview3000Lines)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
