// The two ways into the editor: the main window's command and the editor alone.
#include <QApplication>
#include <QTimer>

#include "editor_fixture.h"
#include "ui/editor/text_editor_entry.h"

namespace mivo {
namespace {

using test::EditorTest;

// What counts is the ending after the last dot of the file's own name, in any case:
// "page.mgTemplate.bak" fails on its "bak", "mgtemplate" has no dot at all, and in
// "dir.mgcfg/file" the dot belongs to the folder.
TEST(EditorEntry, EditorFilesAreKnownByTheirExtensionInAnyCase)
{
    struct TCase {
        const char* path;
        bool editor;
    };
    const TCase cases[] = {
        {"page.mgTemplate", true}, {"/a/b/INC.MGINC", true}, {"x.mgboiler", true},
        {"setup.MgCfg", true},     {"one.mgPlate", true},     {"job.mgproj", false},
        {"page.mgTemplate.bak", false}, {"mgtemplate", false}, {"dir.mgcfg/file", false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(IsEditorFile(c.path), c.editor) << c.path;
}

// Closes the first editor window that shows, after `check` has looked at it.
void CloseEditorWhenShown(std::function<void(TfrmTextEditor&)> check)
{
    // On the heap because it has to outlive this function: callers arm it first, and it fires
    // later, inside the event loop of the call that shows the editor.
    auto* timer = new QTimer();
    QObject::connect(timer, &QTimer::timeout, [timer, check] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* editor = qobject_cast<TfrmTextEditor*>(widget);
            if (editor && editor->isVisible()) {
                // Stopped before anything else, so that no second tick handles the same window;
                // deleteLater rather than delete, as this code runs inside the timer's own signal.
                timer->stop();
                timer->deleteLater();
                check(*editor);
                editor->close();
                return;
            }
        }
    });
    timer->start(10);
}

TEST_F(EditorTest, TheEditorAloneOpensItsFileAndReturnsWhenClosed)
{
    // The settings folder and the current directory belong to the whole process, so both are
    // remembered and put back at the end for the tests that follow.
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", Path("config").toUtf8());
    Write(Path("page.mgTemplate"), "#TITLE#\n");
    const QString oldDir = QDir::currentPath();
    QDir::setCurrent(home_.path());

    // Filled while the window is open, as the checks on them come after it has closed.
    QString caption;
    QByteArray text;
    CloseEditorWhenShown([&](TfrmTextEditor& editor) {
        caption = editor.windowTitle();
        text = editor.Editor()->text().toUtf8();
        EXPECT_TRUE(editor.isModal());
        EXPECT_EQ(editor.CurrentFile(), Path("page.mgTemplate"));  // made absolute
    });
    int argc = 1;
    char name[] = "mivotextgen";
    char* argv[] = {name, nullptr};
    EXPECT_EQ(RunTextEditorAlone(argc, argv, "page.mgTemplate"), 0);
    EXPECT_EQ(caption, "mivoTextGen :: Text Editor :: page.mgTemplate");
    EXPECT_EQ(text, "#TITLE#\n");
    // The recent list went into the settings file of the program's folder.
    EXPECT_TRUE(QFile::exists(Path("config/Mivo/Mivo.cfg")));

    QDir::setCurrent(oldDir);
    qputenv("XDG_CONFIG_HOME", oldConfig);
}

TEST_F(EditorTest, TheTextEditorCommandOpensANewUntitledEditorEachTime)
{
    for (int opening = 0; opening < 2; ++opening) {
        QString caption;
        CloseEditorWhenShown([&](TfrmTextEditor& editor) {
            caption = editor.windowTitle();
            editor.Editor()->setText("typed");
            // With the mark cleared, closing has no changed text to ask about.
            editor.Editor()->setModified(false);
        });
        ExecTextEditor(nullptr, links_);
        EXPECT_EQ(caption, "mivoTextGen :: Text Editor :: Untitled");
    }
}

} // namespace
} // namespace mivo
