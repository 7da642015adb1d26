// Tools > Preview in Browser of the editor: it hands the file being edited to the main
// window, which serves its page; without a main window, or for an untitled project, it is off.
#include "editor_fixture.h"

namespace mivo {
namespace {

using test::EditorTest;

TEST_F(EditorTest, PreviewInBrowserHandsOnTheFileBeingEdited)
{
    const QString file = Path("src/index.mgTemplate");
    Write(file, "<p>#TITLE#</p>");
    std::vector<std::string> asked;
    links_.previewInBrowser = [&asked](const std::string& path) { asked.push_back(path); };
    Reopen();
    window_->LoadFile(file);

    QAction* preview = Action("actToolsPreviewInBrowser");
    ASSERT_NE(preview, nullptr);
    window_->tmrUpdateTimer();
    EXPECT_FALSE(preview->isEnabled());  // no project file to serve from

    project_.FileName = Path("site.mgproj").toStdString();
    window_->tmrUpdateTimer();
    ASSERT_TRUE(preview->isEnabled());
    preview->trigger();
    EXPECT_EQ(asked, std::vector<std::string>{file.toStdString()});

    // The editor alone has no server.
    links_.previewInBrowser = nullptr;
    Reopen();
    window_->tmrUpdateTimer();
    EXPECT_FALSE(Action("actToolsPreviewInBrowser")->isEnabled());
}

} // namespace
} // namespace mivo
