// Times a project's run in the main window against the same run without widgets, and can grab
// the window after its run:
//   window_run PROJECT [PICTURE.png] [--rounds N]
// Each round runs both, the one that goes first alternating from round to round, each after a
// `sync` (untimed) so that neither pays for writing out what the one before wrote. Prints the
// median and the best time of each over the rounds (default 2) and their ratios. Every question
// the run asks is answered No. The project's destination folder is emptied before each run.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QTest>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/processing_run.h"
#include "engine/run_host.h"
#include "project/project_file.h"
#include "project/project_state.h"
#include "no_answers.h"
#include "ui/main/main_window.h"

namespace {

using mivo::bench::TNoAnswers;

void RemoveOutput(const mivo::TProjectState& state)
{
    QDir(QString::fromStdString(state.project.DestDir)).removeRecursively();
    ::sync();
}

double Median(std::vector<qint64> times)
{
    std::sort(times.begin(), times.end());
    const std::size_t n = times.size();
    return n % 2 ? double(times[n / 2]) : (double(times[n / 2 - 1]) + double(times[n / 2])) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::string project;
    const char* picture = nullptr;
    int rounds = 2;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (project.empty())
            project = argv[i];
        else
            picture = argv[i];
    }
    if (project.empty()) {
        std::fprintf(stderr, "usage: window_run PROJECT [PICTURE.png] [--rounds N]\n");
        return 2;
    }
    TNoAnswers noAnswers;
    mivo::SetDialogs(&noAnswers);

    std::vector<qint64> headless;
    std::vector<qint64> windowed;
    std::unique_ptr<mivo::TfrmMain> window;
    const auto runHeadless = [&] {
        mivo::TProjectState state;
        if (!mivo::LoadProject(state, project)) {
            std::fprintf(stderr, "window_run: cannot load %s\n", project.c_str());
            return false;
        }
        RemoveOutput(state);
        mivo::TRunHost host;
        QElapsedTimer timer;
        timer.start();
        mivo::actExeGoExecute(state, host);
        headless.push_back(timer.elapsed());
        return true;
    };
    const auto runWindowed = [&] {
        window = std::make_unique<mivo::TfrmMain>(std::vector<std::string>{project});
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return false;
        QTest::qWait(300);  // the first showing loads the project
        RemoveOutput(window->State());
        QElapsedTimer timer;
        timer.start();
        window->actExeGoExecute();
        windowed.push_back(timer.elapsed());
        return true;
    };
    for (int round = 0; round < rounds; ++round) {
        const bool ok = round % 2 == 0 ? runHeadless() && runWindowed()
                                       : runWindowed() && runHeadless();
        if (!ok)
            return 1;
    }
    const double medianHeadless = Median(headless);
    const double medianWindowed = Median(windowed);
    const qint64 bestHeadless = *std::min_element(headless.begin(), headless.end());
    const qint64 bestWindowed = *std::min_element(windowed.begin(), windowed.end());
    std::printf("%d rounds; run without widgets: median %.1f ms, best %lld ms; run in the "
                "window: median %.1f ms, best %lld ms; ratio of medians %.3f, of bests %.3f\n",
                rounds, medianHeadless, static_cast<long long>(bestHeadless), medianWindowed,
                static_cast<long long>(bestWindowed),
                medianWindowed / std::max(medianHeadless, 1.0),
                double(bestWindowed) / double(std::max<qint64>(bestHeadless, 1)));
    int status = 0;
    if (picture) {
        window->tmrUpdateTimer();
        QTest::qWait(300);
        if (!window->grab().save(QString::fromLocal8Bit(picture))) {
            std::fprintf(stderr, "window_run: cannot save %s\n", picture);
            status = 1;
        }
    }
    window.reset();
    mivo::SetDialogs(nullptr);
    return status;
}
