// The editor's document on the real component, apart from the window: the line ends a loaded
// text gives new lines, and loading and saving that fail lose nothing.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ui/editor/editor_target.h"
#include "test_files.h"

namespace mivo {
namespace {

using test::ReadText;
using test::WriteText;

// Checks the document's Load and Save against real files, byte for byte. One test loads a text,
// adds a line through the component and compares the saved bytes; the other makes a load and then
// a save fail and checks that text, file name and modified flag are unchanged. Both work on the
// document inside window_, which document_ only refers to.
class EditorDocumentTest : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return dir_.path() + "/" + name; }

    QTemporaryDir dir_;
    test::TEditorWindow window_;
    // Bound to a member of window_, so it must be declared after it.
    TEditorDocument& document_ = window_.document;
};

TEST_F(EditorDocumentTest, ALineAddedToALoadedTextEndsAsTheTextsFirstLineDoes)
{
    struct TCase {
        const char* name;
        QByteArray file;
        QByteArray saved;  // after a new line and "z" at the end
    };
    // In the mixed case the first line end is a lone \r, so the new line gets \r although \r\n and
    // \n follow; the existing line ends stay as they are.
    const TCase cases[] = {
        {"line feeds", "a\nb", "a\nb\nz"},
        {"carriage return and line feed", "a\r\nb", "a\r\nb\r\nz"},
        {"carriage returns alone", "a\rb", "a\rb\rz"},
        {"the first line end decides", "a\rb\r\nc\n", "a\rb\r\nc\n\rz"},
        {"no line end: line feeds", "a", "a\nz"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = Path("page.txt");
        WriteText(file, c.file);
        QString error;
        ASSERT_TRUE(document_.Load(file, error)) << error.toStdString();
        EXPECT_EQ(document_.FileName(), file);
        EXPECT_FALSE(document_.Modified());
        window_.editor->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        // Inserts the line end of the editor's current mode, so the saved bytes show which mode
        // loading chose.
        window_.editor->SendScintilla(QsciScintillaBase::SCI_NEWLINE);
        document_.ReplaceSelection("z");
        EXPECT_TRUE(document_.Modified());
        ASSERT_TRUE(document_.Save(file, error)) << error.toStdString();
        EXPECT_EQ(ReadText(file), c.saved);
        EXPECT_FALSE(document_.Modified());
    }
}

TEST_F(EditorDocumentTest, ALoadOrSaveThatFailsSaysWhereAndKeepsTheText)
{
    const QString kept = Path("kept.txt");
    WriteText(kept, "kept\n");
    QString error;
    ASSERT_TRUE(document_.Load(kept, error));
    // The caret is at the start after loading and nothing is selected, so this gives "more kept".
    document_.ReplaceSelection("more ");

    const QString missing = Path("missing.txt");
    EXPECT_FALSE(document_.Load(missing, error));
    EXPECT_EQ(error, "Cannot read " + missing + ": No such file or directory");

    const QString blocked = Path("no/such/folder/page.txt");
    EXPECT_FALSE(document_.Save(blocked, error));
    EXPECT_TRUE(error.startsWith("Cannot write " + blocked + ": ")) << error.toStdString();

    EXPECT_EQ(document_.Bytes(), "more kept\n");
    EXPECT_EQ(document_.FileName(), kept);
    EXPECT_TRUE(document_.Modified());
}

} // namespace
} // namespace mivo
