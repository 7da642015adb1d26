// Time per ExpandTags call for the kinds of line a run meets. A run expands every line three
// times, so these figures decide how fast a project is processed.

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/run_host.h"
#include "engine/tag_engine.h"
#include "project/ini_store.h"
#include "project/project_state.h"

namespace {

using namespace mivo;

// A project with a custom tag in a temporary folder, and an engine over it.
class TBenchProject {
public:
    explicit TBenchProject(int logLines)
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        state.project.FileName = dir.path().toStdString() + "/bench.mgproj";
        state.project.Title = "Atlas of the World";
        state.project.Author = "Ann Example";
        state.project.EMail = "ann@example.org";
        TBigIniFile ini(state.project.FileName);
        ini.WriteString("Properties", "Title", state.project.Title);
        ini.WriteNumberedList("Notes", {"Some notes", "on two lines"});
        ini.WriteNumberedList("MojoTags", {"Greeting", "Footer"});
        ini.WriteNumberedList("tag_Greeting", {"Hello there"});
        ini.WriteNumberedList("tag_Footer", {"-- the end --"});
        TStringList log;
        for (int i = 0; i < logLines; ++i)
            log.push_back("15/12/2026 09:07:03 : Processed file number " + std::to_string(i)
                          + " of the website into the destination folder");
        ini.WriteNumberedList("Log", log);
        ini.UpdateFile();
    }

    QTemporaryDir dir;
    TProjectState state;
    TRunHost host;
    TTagEngine engine{state, host, dir.path().toStdString() + "/"};
};

void Run(benchmark::State& bench, int logLines, const std::string& line)
{
    TBenchProject project(logLines);
    for (auto _ : bench)
        benchmark::DoNotOptimize(project.engine.ExpandTags(line, "/src/site/index.html",
                                                           "/out/site/index.html", ""));
}

void BM_LineWithoutTags(benchmark::State& bench)
{
    Run(bench, 0, "The quick brown fox jumps over the lazy dog, again and again and again.");
}

void BM_LineWithThreePropertyTags(benchmark::State& bench)
{
    Run(bench, 0, "<title>#TITLE#</title> <meta name=\"author\" content=\"#AUTHOR# #EMAIL#\">");
}

void BM_LineWithCustomAndDateTag(benchmark::State& bench)
{
    Run(bench, 0, "<p>#Greeting#, this page was made on #date#.</p>");
}

void BM_LineWithCustomAndDateTag_Log5000(benchmark::State& bench)
{
    Run(bench, 5000, "<p>#Greeting#, this page was made on #date#.</p>");
}

// The lines of the run benchmark's corpus (bench/make_corpus.py): every fifth line holds one
// of these tags, each in the letter case written there, and the run expands it in place.
const char* const CorpusTags[] = {"#TITLE#", "#AUTHOR#",  "#EMAIL#",          "#WEBSITE#",
                                  "#Product#", "#Motto#", "#SOURCEFILEPART#", "#date#"};

void BM_CorpusTaggedLines(benchmark::State& bench)
{
    TBenchProject project(5000);
    {
        TBigIniFile ini(project.state.project.FileName);
        ini.WriteNumberedList("MojoTags", {"Product", "Motto"});
        ini.WriteNumberedList("tag_Product", {"Widget Deluxe"});
        ini.WriteNumberedList("tag_Motto", {"Always be generating"});
        ini.UpdateFile();
        project.engine.ProjectFileWritten();
    }
    std::vector<std::string> lines;
    for (const char* tag : CorpusTags)
        lines.push_back(std::string("tempor eiusmod sit eiusmod nostrud ipsu ") + tag
                        + " m tempor quis veniam ad ipsum incididunt");
    std::string line;
    std::size_t next = 0;
    for (auto _ : bench) {
        line = lines[next];
        next = (next + 1) % lines.size();
        project.engine.ExpandTagsInPlace(line, "/src/d01/s00/file0107.txt",
                                         "/out/d01/s00/file0107.html", "");
        benchmark::DoNotOptimize(line);
    }
}

BENCHMARK(BM_LineWithoutTags);
BENCHMARK(BM_CorpusTaggedLines);
BENCHMARK(BM_LineWithThreePropertyTags);
BENCHMARK(BM_LineWithCustomAndDateTag);
BENCHMARK(BM_LineWithCustomAndDateTag_Log5000);

} // namespace

BENCHMARK_MAIN();
