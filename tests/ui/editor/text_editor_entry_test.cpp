// The main window's way into the editor, and which files are the editor's.
#include "editor_fixture.h"
#include "ui/editor/text_editor_entry.h"

namespace mivo {
namespace {

using test::CloseEditorWhenShown;
using test::EditorTest;

// Holds a table of paths against IsEditorFile, where the last extension of the file name decides
// whatever its case, so an added .bak, a name without a dot or an extension on a folder does not
// count. Then runs ExecTextEditor twice, each time with a callback registered beforehand that
// reads the caption and has the window closed.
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

TEST_F(EditorTest, TheTextEditorCommandOpensANewUntitledEditorEachTime)
{
    for (int opening = 0; opening < 2; ++opening) {
        QString caption;
        CloseEditorWhenShown([&](TfrmTextEditor& editor) {
            caption = editor.windowTitle();
            editor.Editor()->setText("typed");
            // An unmodified text closes without the save question.
            editor.Editor()->setModified(false);
        });
        ExecTextEditor(nullptr, links_);
        EXPECT_EQ(caption, "mivoTextGen :: Text Editor :: Untitled");
    }
}

} // namespace
} // namespace mivo
