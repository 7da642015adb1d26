// The editor's preview pane, offscreen: it follows typing once the text rests, toggles with its
// action and shortcut, and never reaches the user with the questions the text holds.
#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "editor_fixture.h"
#include "sample_editor.h"
#include "project/project_file.h"
#include "project/project_state.h"
#include "ui/editor/preview_pane.h"
#include "ui/screenshot.h"

namespace mivo {
namespace {

class PreviewPaneTest : public test::EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        project_.FileName = Path("site.mgproj").toStdString();
        project_.Title = "Demo";
        project_.DestDir = Path("out").toStdString() + "/";
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }

    TPreviewPane* Pane() const { return Find<TPreviewPane>("pnlPreview"); }
    QString Shown() const { return Pane()->View()->toPlainText(); }
    QStringList Notes() const
    {
        QStringList notes;
        for (int i = 0; i < Pane()->Notes()->count(); ++i)
            notes << Pane()->Notes()->item(i)->text();
        return notes;
    }
};

TEST_F(PreviewPaneTest, TogglesWithItsActionAndShortcut)
{
    QAction* toggle = Action("actViewPreview");
    EXPECT_FALSE(Pane()->isVisible());
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_EQ(toggle->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+P")));

    toggle->trigger();
    EXPECT_TRUE(Pane()->isVisible());
    EXPECT_TRUE(toggle->isChecked());

    // The shortcut reaches the window even while the editor has the focus.
    Editor()->setFocus();
    QTest::keyClick(Editor(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(Pane()->isVisible());
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_TRUE(Text().isEmpty()) << "the editor did not take the key";

    // Closed by its own close button, the pane unchecks the action too.
    toggle->trigger();
    Pane()->close();
    EXPECT_FALSE(toggle->isChecked());
}

TEST_F(PreviewPaneTest, FollowsTypingOnceItRests)
{
    Action("actViewPreview")->trigger();
    QTRY_VERIFY(!Pane()->Timer()->isActive());

    Editor()->setFocus();
    QTest::keyClicks(Editor(), "<h1>#title#</h1>");
    // Every keystroke restarted the timer: nothing was expanded yet.
    EXPECT_TRUE(Pane()->Timer()->isActive());
    EXPECT_EQ(Shown(), "");
    QTRY_COMPARE(Shown(), QStringLiteral("<h1>Demo</h1>"));

    // A prompt is answered empty and noted; no dialog reaches the user.
    QTest::keyClick(Editor(), Qt::Key_Return);
    QTest::keyClicks(Editor(), "Hi #PROMPT=Your name?#!");
    QTRY_COMPARE(Shown(), QStringLiteral("<h1>Demo</h1>\nHi !"));
    EXPECT_EQ(Notes(), QStringList{"Prompt [Your name?] answered empty"});
    EXPECT_TRUE(Pane()->Notes()->isVisible());
    EXPECT_TRUE(dialogs_.calls.empty());
    EXPECT_TRUE(dialogs_.shown.isEmpty());

    // Hidden, the pane does no work while the user types.
    Action("actViewPreview")->trigger();
    QTest::keyClicks(Editor(), "more");
    EXPECT_FALSE(Pane()->Timer()->isActive());
}

TEST_F(PreviewPaneTest, BoilerPlateShowsThePlatesTemplate)
{
    Write(Path("page.mgTemplate"), "<title>#VAR0#</title>\n<p>#DESTFILEPART#</p>\n");
    Write(Path("site.mgBoiler"), "[Boilers]\r\nCount=1\r\n1=Home\r\n"
                                 "[Plate_Home]\r\nCount=4\r\n1=VAR0=$TITLE$ home\r\n"
                                 "2=OUTFILE=index.html\r\n3=TEMPLATE=page.mgTemplate\r\n"
                                 "4=RUN=/bin/touch|ran\r\n");
    window_->LoadFile(Path("site.mgBoiler"));
    Action("actViewPreview")->trigger();
    QTRY_COMPARE(Shown(), QStringLiteral("<title>Demo home</title>\n<p>index.html</p>"));
    EXPECT_EQ(Notes(), QStringList{"RUN not run: [/bin/touch|ran]"});
    EXPECT_FALSE(QFileInfo::exists(Path("ran")));
}

TEST_F(PreviewPaneTest, CopyTakesWhatHasTheFocus)
{
    Action("actViewPreview")->trigger();
    Editor()->setText(QStringLiteral("<b>#title#</b>"));
    QTRY_COMPARE(Shown(), QStringLiteral("<b>Demo</b>"));
    Editor()->setSelection(0, 0, 0, 3);  // "<b>" in the editor
    QPlainTextEdit* view = Pane()->View();
    view->selectAll();

    struct TCase {
        const char* name;
        QWidget* focus;
        std::function<void()> copy;
        QString copied;
    };
    const TCase cases[] = {
        {"Ctrl+C in the pane", view,
         [&] { QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier); }, "<b>Demo</b>"},
        {"Edit > Copy with the pane focused", view, [&] { Action("actEditCopy")->trigger(); },
         "<b>Demo</b>"},
        {"Ctrl+C in the editor", Editor(),
         [&] { QTest::keyClick(Editor(), Qt::Key_C, Qt::ControlModifier); }, "<b>"},
        {"Edit > Copy with the editor focused", Editor(),
         [&] { Action("actEditCopy")->trigger(); }, "<b>"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        QApplication::clipboard()->clear();
        c.focus->setFocus();
        QTRY_VERIFY(c.focus->hasFocus());
        c.copy();
        EXPECT_EQ(QApplication::clipboard()->text(), c.copied);
    }
}

TEST_F(PreviewPaneTest, ProjectPropertiesRefreshThePaneAtOnce)
{
    // The main window's properties dialog, closed with OK after a new title.
    QAction properties;
    QObject::connect(&properties, &QAction::triggered, [this] { project_.Title = "Renamed"; });
    links_.actFileProperties = &properties;
    Reopen();
    window_->show();
    Action("actViewPreview")->trigger();
    Editor()->setText(QStringLiteral("#title#"));
    QTRY_COMPARE(Shown(), QStringLiteral("Demo"));

    window_->actToolsProjectPropertiesExecute();
    EXPECT_EQ(Shown(), QStringLiteral("Renamed"));
}

// Not a test but a tool, run by hand; skipped unless its variable is set:
//   MIVO_EDITOR_SCREENSHOTS=<folder>   opens the sample project's index template with the
//                                      preview beside it and grabs it into editor_preview.png
constexpr int PreviewPaneDelayForGrab = TPreviewPane::PreviewDelay + 200;

TEST(PreviewPaneTool, GrabsTheWindow)
{
    MIVO_SCREENSHOT_TARGET(folder, "MIVO_EDITOR_SCREENSHOTS", "a folder");
    test::TSampleEditor sample;
    ASSERT_NO_FATAL_FAILURE(sample.Open());
    TfrmTextEditor& window = *sample.window;
    QsciScintilla* editor = window.Editor();
    window.findChild<QAction*>("actViewPreview")->trigger();
    editor->setCursorPosition(8, 0);
    editor->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, 45UL,
                          "  <p>Order: #PROMPT=What would you like?#</p>");
    editor->SendScintilla(QsciScintillaBase::SCI_NEWLINE);
    window.tmrUpdateTimer();
    auto* pane = window.findChild<TPreviewPane*>("pnlPreview");
    QTRY_VERIFY(pane->Notes()->count() > 0);
    test::ClearHover(window);
    QTest::qWait(50);
    EXPECT_TRUE(test::SaveGrab(window, folder + "/editor_preview.png"));
    editor->setModified(false);

    // The second plate of the sample, which uses the first plate's template. Switching plates
    // stores the plate on screen, so the plates are a copy.
    const QString plateFile = sample.home.path() + "/pages.mgBoiler";
    ASSERT_TRUE(QFile::copy(sample.SourceDir() + "pages.mgBoiler",
                            plateFile));
    window.LoadFile(plateFile);
    auto* plates = window.findChild<QListWidget*>("lbBoiler");
    plates->setCurrentRow(1);
    window.lbBoilerClick();
    window.tmrUpdateTimer();
    QTest::qWait(PreviewPaneDelayForGrab);
    EXPECT_TRUE(test::SaveGrab(window, folder + "/editor_preview_boiler.png"));
}

} // namespace
} // namespace mivo
