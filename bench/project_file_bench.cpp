// Loading and saving a project whose two logs hold 5,000 lines each.
// Run: build-release/project_file_bench
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include "project/project_file.h"

namespace {

// One project in memory with its file on disk, shared by the benchmarks below. What one of them
// does to the state is still there for the next, so their order matters.
struct TFixture {
    QTemporaryDir dir;
    std::string file;
    mivo::TProjectState state;

    TFixture()
    {
        const std::string root = dir.path().toStdString() + "/";
        state.SettingsFile = root + "Mivo.cfg";
        file = root + "big.mgproj";
        mivo::TStringList lines;
        for (int i = 0; i < 5000; ++i)
            lines.push_back("15/12/2026 09:07:03 : Processing [" + root + "src/folder/file" +
                            std::to_string(i) + ".txt] -> [" + root + "out/file" +
                            std::to_string(i) + ".txt]");
        // Both logs get the same 5,000 lines.
        state.lbLog.Assign(lines);
        state.lbLast.Assign(lines);
        // Writes the file now, so that BM_LoadProject has something to read even when it runs
        // first.
        mivo::SaveProject(state, file);
    }
};

TFixture& Fixture()
{
    // Built on the first call, which comes from a benchmark and so after main has made the
    // QCoreApplication. Each benchmark fetches it before its loop, which keeps the setup out of
    // the timing.
    static TFixture fixture;
    return fixture;
}

void BM_LoadProject(benchmark::State& s)
{
    TFixture& f = Fixture();
    for (auto _ : s) benchmark::DoNotOptimize(mivo::LoadProject(f.state, f.file));
}
BENCHMARK(BM_LoadProject)->Unit(benchmark::kMillisecond);

// A save after a new log line: the file is rewritten.
void BM_SaveProjectChanged(benchmark::State& s)
{
    TFixture& f = Fixture();
    int n = 0;
    for (auto _ : s) {
        f.state.AddLog("line " + std::to_string(++n));
        benchmark::DoNotOptimize(mivo::SaveProject(f.state, f.file));
    }
}
BENCHMARK(BM_SaveProjectChanged)->Unit(benchmark::kMillisecond);

// A save without changes: everything is compared, nothing is written.
void BM_SaveProjectUnchanged(benchmark::State& s)
{
    TFixture& f = Fixture();
    // Writes out whatever an earlier benchmark left changed, so the timed saves start with file
    // and state in step.
    mivo::SaveProject(f.state, f.file);
    for (auto _ : s) benchmark::DoNotOptimize(mivo::SaveProject(f.state, f.file));
}
BENCHMARK(BM_SaveProjectUnchanged)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
