// Not a test but a tool, run by hand; skipped unless its variable is set:
//   MIVO_EDITOR_SCREENSHOTS=<folder>   opens the sample project's index template in the
//                                      editor and grabs the window, the plate panel and the
//                                      find and replace dialogs into PNG files there
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QDir>
#include <QTest>
#include <QToolButton>

#include "editor_fixture.h"
#include "sample_editor.h"
#include "project/project_file.h"
#include "project/project_state.h"
#include "ui/editor/editor_search.h"
#include "ui/editor/find_dialog.h"
#include "ui/editor/replace_dialog.h"
#include "ui/screenshot.h"

namespace mivo {
namespace {

TEST(TextEditorTool, GrabsTheWindows)
{
    MIVO_SCREENSHOT_TARGET(folder, "MIVO_EDITOR_SCREENSHOTS", "a folder");
    test::TSampleEditor sample;
    ASSERT_NO_FATAL_FAILURE(sample.Open());
    TfrmTextEditor& window = *sample.window;
    QsciScintilla* editor = window.Editor();
    editor->setCursorPosition(3, 6);
    window.findChild<QAction*>("actBookmarkToggle1")->trigger();
    editor->setCursorPosition(7, 0);
    editor->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, 34UL, "  <p>Closed on public holidays</p>");
    editor->SendScintilla(QsciScintillaBase::SCI_NEWLINE);
    editor->setCursorPosition(4, 9);
    window.tmrUpdateTimer();
    QTest::qWait(200);
    test::ClearHover(window);
    QTest::qWait(50);
    EXPECT_TRUE(test::SaveGrab(window, folder + "/editor_window.png"));

    editor->setSelection(3, 6, 3, 16);
    window.Search().actSearchFindAndReplaceExecute();
    QTest::qWait(100);
    EXPECT_TRUE(test::SaveGrab(*window.Search().ReplaceDialog(), folder + "/replace_dialog.png"));
    window.Search().ReplaceDialog()->close();
    window.Search().actSearchFindExecute();
    QTest::qWait(100);
    EXPECT_TRUE(test::SaveGrab(*window.Search().FindDialog(), folder + "/find_dialog.png"));
    window.Search().FindDialog()->close();

    // The File menu open on its New and its Save As submenu, as the screen shows them.
    auto* file = window.findChild<QMenu*>("mnuFile");
    for (const char* name : {"mnuFileNew", "mnuFileSaveAs"}) {
        file->popup(window.mapToGlobal(QPoint(4, window.menuBar()->height())));
        QTest::qWait(100);
        file->setActiveAction(window.findChild<QMenu*>(name)->menuAction());
        QTest::qWait(400);  // a submenu opens after a short rest
        EXPECT_TRUE(test::SaveScreen(folder + "/editor_" + name + ".png"));
        file->close();
        QTest::qWait(50);
    }

    window.LoadFile(sample.SourceDir() + "pages.mgBoiler");
    window.tmrUpdateTimer();
    QTest::qWait(200);
    EXPECT_TRUE(test::SaveGrab(window, folder + "/editor_boiler.png"));
    editor->setModified(false);
}

} // namespace
} // namespace mivo
