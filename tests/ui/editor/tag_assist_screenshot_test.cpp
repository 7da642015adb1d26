// Not a test but a tool, run by hand under a real display (xvfb-run) and skipped unless its
// variable is set:
//   MIVO_TAGS_SCREENSHOT=<file.png>   opens the sample project's index template, flags a
//                                     misspelt tag, shows its message and the completion list
//                                     open, and grabs the screen where the window is (the list
//                                     and the message are windows of their own)
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include "sample_editor.h"
#include "project/project_file.h"
#include "project/project_state.h"
#include "ui/editor/tag_assist.h"
#include "ui/screenshot.h"

namespace mivo {
namespace {

TEST(TagAssistTool, GrabsTheEditorWithTheListAndAFlaggedTag)
{
    MIVO_SCREENSHOT_TARGET(file, "MIVO_TAGS_SCREENSHOT", "a PNG file");
    test::TSampleEditor sample;
    ASSERT_NO_FATAL_FAILURE(sample.Open(QSize(900, 560)));
    TfrmTextEditor& window = *sample.window;
    QsciScintilla* editor = window.Editor();
    window.activateWindow();
    editor->setFocus();

    editor->insertAt(QStringLiteral("\n"), 8, 0);
    editor->setCursorPosition(8, 0);
    QTest::keyClicks(editor, "  <p class=\"small\">&copy; #COPYRIGHT#, baked on ");
    auto* assist = window.findChild<TTagAssist*>("tagAssist");
    assist->tmrCheckTimer();
    window.tmrUpdateTimer();
    ASSERT_FALSE(assist->LastCheck().problems.empty());
    const TTagProblem& flagged = assist->LastCheck().problems.front();
    // The message as a rest of the pointer shows it, then the list as typing opens it.
    assist->synEditDwellStart(static_cast<int>(flagged.start), 0, 0);
    QTest::keyClicks(editor, "#da");
    ASSERT_FALSE(assist->ListEntries().empty());
    test::ClearHover(window);
    QTest::qWait(300);
    EXPECT_TRUE(test::SaveScreen(file, window.screen(), window.frameGeometry()));
    editor->setModified(false);
}

} // namespace
} // namespace mivo
