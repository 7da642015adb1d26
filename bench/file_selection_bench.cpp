// The folder walk and the sort over a source tree of 100,000 files (100 folders of 1,000).
// Run: build-release/file_selection_bench
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "engine/file_selection.h"

namespace {

// The tree is built on the first call and kept in statics, so both benchmarks walk the same files.
// The returned reference stays valid because root is static, and the temporary folder lives until
// the process ends.
const std::string& Tree()
{
    static QTemporaryDir dir;
    static std::string root;
    if (root.empty()) {
        root = dir.path().toStdString() + "/src/";
        for (int d = 0; d < 100; ++d) {
            // Spreads the folders over two levels: d = 57 gives "d5/s7/".
            const QString folder =
                QString::fromStdString(root) + QString("d%1/s%2/").arg(d / 10).arg(d % 10);
            QDir().mkpath(folder);
            for (int f = 0; f < 1000; ++f) {
                // A remainder of 0 gives png, so files 0, 4, 8 and so on: 250 png and 750 txt in a
                // folder of 1,000.
                QFile file(folder + QString("File%1.%2").arg(f).arg(f % 4 ? "txt" : "png"));
                (void)file.open(QIODevice::WriteOnly);
            }
        }
    }
    return root;
}

void BM_ProcessingList(benchmark::State& state)
{
    // Called ahead of the loop so that creating the files is not timed.
    const std::string& root = Tree();
    std::size_t count = 0;
    for (auto _ : state) {
        // The tree has no .html files, so the second mask costs matching time but finds nothing.
        const auto list = mivo::BuildFileList(mivo::TMaskKind::Process, "*.txt;*.html", root, true);
        count = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["files"] = static_cast<double>(count);
}
BENCHMARK(BM_ProcessingList)->Unit(benchmark::kMillisecond);

void BM_CopyOnlyList(benchmark::State& state)
{
    const std::string& root = Tree();
    std::size_t count = 0;
    for (auto _ : state) {
        const auto list = mivo::BuildFileList(mivo::TMaskKind::CopyOnly, "*.*", root, true);
        count = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["files"] = static_cast<double>(count);
}
BENCHMARK(BM_CopyOnlyList)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
