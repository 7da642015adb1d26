// Times a project's run in the main window against the same run without widgets, and can grab
// the window after its run:
//   window_run PROJECT [PICTURE.png]
// Each run goes twice; the best time of each is printed with their ratio. Every question the
// run asks is answered No. The project's destination folder is emptied before each run.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>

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
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: window_run PROJECT [PICTURE.png]\n");
        return 2;
    }
    const std::string project = argv[1];
    TNoAnswers noAnswers;
    mivo::SetDialogs(&noAnswers);

    qint64 headless = std::numeric_limits<qint64>::max();
    qint64 windowed = std::numeric_limits<qint64>::max();
    std::unique_ptr<mivo::TfrmMain> window;
    for (int round = 0; round < 2; ++round) {
        {
            mivo::TProjectState state;
            if (!mivo::LoadProject(state, project)) {
                std::fprintf(stderr, "window_run: cannot load %s\n", project.c_str());
                return 1;
            }
            RemoveOutput(state);
            mivo::TRunHost host;
            QElapsedTimer timer;
            timer.start();
            mivo::actExeGoExecute(state, host);
            headless = std::min(headless, timer.elapsed());
        }
        window = std::make_unique<mivo::TfrmMain>(std::vector<std::string>{project});
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return 1;
        QTest::qWait(300);  // the first showing loads the project
        RemoveOutput(window->State());
        QElapsedTimer timer;
        timer.start();
        window->actExeGoExecute();
        windowed = std::min(windowed, timer.elapsed());
    }
    std::printf("run without widgets: %lld ms, run in the window: %lld ms, ratio %.2f\n",
                static_cast<long long>(headless), static_cast<long long>(windowed),
                double(windowed) / double(std::max<qint64>(headless, 1)));
    int status = 0;
    if (argc > 2) {
        window->tmrUpdateTimer();
        QTest::qWait(300);
        if (!window->grab().save(QString::fromLocal8Bit(argv[2]))) {
            std::fprintf(stderr, "window_run: cannot save %s\n", argv[2]);
            status = 1;
        }
    }
    window.reset();
    mivo::SetDialogs(nullptr);
    return status;
}
