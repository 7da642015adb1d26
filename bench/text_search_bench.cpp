// Case-insensitive replace and the INI store's numbered lists: the hot paths of a run and of
// loading or saving a project with a long log.
// Run: build/text_search_bench
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "base/date_format.h"
#include "base/text_helpers.h"
#include "project/ini_store.h"

namespace {

const std::string AsciiLine =
    "<p>Written by #AUTHOR# for the site of #Title#, all rights reserved; see #COPYRIGHT#.</p>";
const std::string AsciiMiss =
    "<p>A line of ordinary text with no tags in it at all, as most lines of a page are.</p>";
const std::string GermanMiss =
    "<p>Grüße aus Köln: Übergrößen für Straßenfeste, ein Text ohne jede Marke darin.</p>";

void BM_ReplaceAsciiHit(benchmark::State& s)
{
    for (auto _ : s)
        benchmark::DoNotOptimize(mivo::ReplaceAllNoCase(AsciiLine, "#title#", "Mivo"));
}
BENCHMARK(BM_ReplaceAsciiHit);

void BM_ReplaceAsciiMiss(benchmark::State& s)
{
    for (auto _ : s)
        benchmark::DoNotOptimize(mivo::ReplaceAllNoCase(AsciiMiss, "#title#", "Mivo"));
}
BENCHMARK(BM_ReplaceAsciiMiss);

void BM_ReplaceNonAsciiTextMiss(benchmark::State& s)
{
    for (auto _ : s)
        benchmark::DoNotOptimize(mivo::ReplaceAllNoCase(GermanMiss, "#title#", "Mivo"));
}
BENCHMARK(BM_ReplaceNonAsciiTextMiss);

void BM_ReplaceNonAsciiSearch(benchmark::State& s)
{
    for (auto _ : s)
        benchmark::DoNotOptimize(mivo::ReplaceAllNoCase(GermanMiss, "#grüße#", "x"));
}
BENCHMARK(BM_ReplaceNonAsciiSearch);

void BM_SameTextNoCase(benchmark::State& s)
{
    for (auto _ : s)
        benchmark::DoNotOptimize(mivo::SameTextNoCase("TempFileOutExt", "tempfileoutext"));
}
BENCHMARK(BM_SameTextNoCase);

mivo::TStringList LogLines()
{
    mivo::TStringList lines;
    for (int i = 0; i < 5000; ++i)
        lines.push_back("15/12/2026 09:07:03 : Processing [/home/ida/site/src/page" +
                        std::to_string(i) + ".html]");
    return lines;
}

// Writing a 5,000-line log over the previous one (one line more), without flushing.
void BM_WriteNumberedList5000(benchmark::State& s)
{
    mivo::TStringList lines = LogLines();
    mivo::TStringList longer = lines;
    longer.push_back("one more");
    for (auto _ : s) {
        mivo::TBigIniFile ini("");
        ini.WriteNumberedList("Log", lines);
        ini.WriteNumberedList("Log", longer);
        benchmark::DoNotOptimize(ini.Changed());
    }
}
BENCHMARK(BM_WriteNumberedList5000)->Unit(benchmark::kMillisecond);

// Opening a file with a 5,000-line log and reading the log back.
void BM_ReadLogFile5000(benchmark::State& s)
{
    QTemporaryDir dir;
    const std::string file = dir.filePath("log.ini").toStdString();
    {
        mivo::TBigIniFile ini(file);
        ini.WriteNumberedList("Log", LogLines());
    }
    for (auto _ : s) {
        mivo::TBigIniFile ini(file);
        mivo::TStringList lines;
        ini.ReadNumberedList("log", lines, "");
        benchmark::DoNotOptimize(lines.size());
    }
}
BENCHMARK(BM_ReadLogFile5000)->Unit(benchmark::kMillisecond);

// The date and time of every log line.
void BM_DateTimeText(benchmark::State& s)
{
    const QDateTime when(QDate(2026, 12, 15), QTime(9, 7, 3));
    for (auto _ : s)
        benchmark::DoNotOptimize(mivo::DateTimeText(when));
}
BENCHMARK(BM_DateTimeText);

} // namespace

BENCHMARK_MAIN();
