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

#include "editor_fixture.h"
#include "project/project_file.h"
#include "project/project_state.h"
#include "ui/editor/tag_assist.h"
#include "ui/screenshot.h"

namespace mivo {
namespace {

TEST(TagAssistTool, GrabsTheEditorWithTheListAndAFlaggedTag)
{
    MIVO_SCREENSHOT_TARGET(file, "MIVO_TAGS_SCREENSHOT", "a PNG file");
    test::TRecordingDialogs dialogs;
    QTemporaryDir home;
    const QString sample = QStringLiteral(MIVO_TEST_DATA "/../examples/website/website.mgproj");
    TProjectState state;
    state.SettingsFile = (home.path() + "/Mivo.cfg").toStdString();
    ASSERT_TRUE(LoadProject(state, QFileInfo(sample).absoluteFilePath().toStdString()));
    TEditorLinks links;
    links.project = &state.project;
    links.SettingsFile = state.SettingsFile;

    TfrmTextEditor window(links);
    window.LoadFile(QString::fromStdString(state.project.SourceDir) + "index.mgTemplate");
    window.findChild<QAction*>("actHighHTML")->trigger();
    window.resize(900, 560);
    QsciScintilla* editor = window.Editor();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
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
