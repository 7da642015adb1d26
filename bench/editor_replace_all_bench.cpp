// Replace All and Find Again in the editor window, offscreen, over texts of one match per line
// (about 55 bytes a line, so 100,000 matches make 5.5 MB): what the window spends between the
// press of the button and the count of replacements, while it takes no other event.
//
// Each round loads the text from a file first (not timed), so every Replace All meets the
// same text with a clean change bar, as after opening a file.

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "ui/editor/editor_search.h"
#include "ui/editor/find_dialog.h"
#include "ui/editor/qsci.h"
#include "ui/editor/replace_dialog.h"
#include "ui/editor/text_editor_window.h"
#include "no_answers.h"

namespace {

using namespace mivo;

// An editor window on a file of `lines` lines, each holding "abc" once after letters outside
// ASCII.
class TEditorBench {
public:
    explicit TEditorBench(int lines)
    {
        SetDialogs(&dialogs_);
        links_.SettingsFile = (dir_.path() + "/Mivo.cfg").toStdString();
        window_ = std::make_unique<TfrmTextEditor>(links_);
        path_ = dir_.path() + "/big.mgTemplate";
        QFile file(path_);
        if (!file.open(QIODevice::WriteOnly))
            return;
        std::string text;
        for (int i = 0; i < lines; ++i)
            text += "Gr\xc3\xbc\xc3\x9f" "e " + std::to_string(100000 + i) +
                    ", the quick abc fox jumps over and back.\n";
        file.write(text.data(), static_cast<qint64>(text.size()));
    }

    ~TEditorBench() { SetDialogs(nullptr); }

    void Load() { window_->LoadFile(path_); }
    TfrmTextEditor& Window() { return *window_; }

private:
    bench::TNoAnswers dialogs_;
    QTemporaryDir dir_;
    TEditorLinks links_;
    std::unique_ptr<TfrmTextEditor> window_;
    QString path_;
};

void BM_ReplaceAll(benchmark::State& bench)
{
    TEditorBench editor(static_cast<int>(bench.range(0)));
    TfrmReplace* dialog = editor.Window().Search().ReplaceDialog();
    dialog->findChild<QLineEdit*>(QStringLiteral("txtFind"))->setText(QStringLiteral("abc"));
    dialog->findChild<QLineEdit*>(QStringLiteral("txtReplace"))->setText(QStringLiteral("abbc"));
    auto* replaceAll = dialog->findChild<QPushButton*>(QStringLiteral("btnReplaceAll"));
    for (auto _ : bench) {
        bench.PauseTiming();
        editor.Load();
        bench.ResumeTiming();
        replaceAll->click();
    }
    editor.Load();
    bench.counters["matches"] = static_cast<double>(bench.range(0));
    bench.counters["MB"] = static_cast<double>(editor.Window().Editor()->length()) / 1e6;
}

// One Find Again after another down the text: each step should cost its own stretch of
// text, not the whole text.
void BM_FindAgain1000Times(benchmark::State& bench)
{
    TEditorBench editor(static_cast<int>(bench.range(0)));
    TfrmFind* dialog = editor.Window().Search().FindDialog();
    dialog->findChild<QLineEdit*>(QStringLiteral("txtFind"))->setText(QStringLiteral("abc"));
    editor.Load();
    for (auto _ : bench)
        for (int i = 0; i < 1000; ++i)
            editor.Window().Search().actFindFindAgainExecute();
}

BENCHMARK(BM_ReplaceAll)->Arg(2000)->Arg(10000)->Arg(30000)->Arg(100000)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FindAgain1000Times)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
