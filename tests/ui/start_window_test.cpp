// The editor alone, as the command line opens it for one of its files.
#include <optional>
#include <QDir>
#include <QFile>

#include "base/help_location.h"
#include "ui/editor/editor_fixture.h"
#include "ui/fake_shell.h"
#include "ui/main/start_window.h"
#include "test_home.h"

namespace mivo {
namespace {

using test::CloseEditorWhenShown;
using test::EditorTest;

// The desktop, recorded instead of opened.
using test::TFakeShell;

class EditorAloneTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        testHome_.emplace(QString(), Path("config"));
        oldDir_ = QDir::currentPath();
        QDir::setCurrent(home_.path());
    }
    void TearDown() override
    {
        QDir::setCurrent(oldDir_);
        testHome_.reset();
        EditorTest::TearDown();
    }

    std::optional<test::TTestHome> testHome_;
    QString oldDir_;
    TFakeShell shell_;
};

TEST_F(EditorAloneTest, OpensItsFileAndReturnsWhenClosed)
{
    Write(Path("page.mgTemplate"), "#TITLE#\n");
    QString caption;
    QByteArray text;
    CloseEditorWhenShown([&](TfrmTextEditor& editor) {
        caption = editor.windowTitle();
        text = editor.Editor()->text().toUtf8();
        EXPECT_TRUE(editor.isModal());
        EXPECT_EQ(editor.CurrentFile(), Path("page.mgTemplate"));  // made absolute
    });
    EXPECT_EQ(RunTextEditorAlone("page.mgTemplate", &shell_), 0);
    EXPECT_EQ(caption, "mivoTextGen :: Text Editor :: page.mgTemplate");
    EXPECT_EQ(text, "#TITLE#\n");
    // The recent list went into the settings file of the program's folder.
    EXPECT_TRUE(QFile::exists(Path("config/Mivo/Mivo.cfg")));
}

TEST_F(EditorAloneTest, HelpAndAboutWorkWithoutTheMainWindow)
{
    Write(Path("page.mgTemplate"), "x\n");
    CloseEditorWhenShown([&](TfrmTextEditor& editor) {
        auto* help = editor.findChild<QAction*>("actHelpContents");
        auto* about = editor.findChild<QAction*>("actHelpAbout");
        ASSERT_TRUE(help && about);
        editor.tmrUpdateTimer();
        EXPECT_TRUE(help->isEnabled());
        EXPECT_TRUE(about->isEnabled());
        help->trigger();
        about->trigger();
    });
    EXPECT_EQ(RunTextEditorAlone("page.mgTemplate", &shell_), 0);

    // The help opens where the program keeps it, or its absence is said.
    const std::string page = HelpFilePath();
    if (page.empty()) {
        ASSERT_EQ(dialogs_.CallsOf("Message").size(), 1u);
        EXPECT_EQ(dialogs_.CallsOf("Message")[0].text, "Help File Missing!");
    } else {
        EXPECT_EQ(shell_.opened, std::vector<std::string>{page});
    }
    bool aboutShown = false;
    for (const auto& call : dialogs_.CallsOf("ExecDialog"))
        aboutShown = aboutShown || call.text == "frmDLGAbout";
    EXPECT_TRUE(aboutShown);
}

} // namespace
} // namespace mivo
