// Find and replace in the editor window: the search state, the selection it leaves, and the
// replacements, over texts with letters outside ASCII before the match.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <utility>

#include "editor_fixture.h"
#include "ui/editor/find_dialog.h"
#include "ui/editor/replace_dialog.h"
#include "ui/editor/editor_marks.h"
#include "ui/editor/editor_search.h"

namespace mivo {
namespace {

using test::EditorTest;

// Drives find and replace through the dialogs' own widgets and reads back the selection, the text
// and the messages. EditorFindTest supplies the steps: a text is loaded, a dialog is opened and
// filled, its buttons are pressed, and the selection left in the editor shows the match. Messages
// pile up in dialogs_.shown, so a test clears the list before a step whose messages it compares
// exactly.
constexpr char NotFound[] = "Text was not found!";

class EditorFindTest : public EditorTest {
protected:
    // Clears the modified flag after loading, so that a later isModified() tells of the search or
    // the replacement alone.
    void SetText(const QByteArray& text)
    {
        Editor()->setText(QString::fromUtf8(text));
        Editor()->setModified(false);
    }

    // Opens the find dialog with nothing selected and types the search text.
    void OpenFind(const QString& search, bool matchCase = false)
    {
        // A selection would become the search text as the dialog opens, so it is dropped first.
        Editor()->SendScintilla(QsciScintillaBase::SCI_SETEMPTYSELECTION, 0UL);
        window_->Search().actSearchFindExecute();
        TfrmFind* dialog = window_->Search().FindDialog();
        dialog->findChild<QLineEdit*>("txtFind")->setText(search);
        dialog->findChild<QCheckBox*>("chkMatchCase")->setChecked(matchCase);
    }

    // The selection as text and as its start in bytes.
    QString Selected() const { return Editor()->selectedText(); }
    // Counts UTF-8 bytes, not characters: in "Grüße, naïve abc" the match follows 13 characters,
    // three of which take two bytes, so it starts at 16.
    long SelectionStart() const
    {
        return Editor()->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART);
    }

    // Looks the button up by its object name, so the name must be that of a QPushButton inside the
    // dialog; findChild gives null for one that is not there.
    void Press(QDialog* dialog, const char* button)
    {
        QTest::mouseClick(dialog->findChild<QPushButton*>(button), Qt::LeftButton);
    }
};

TEST_F(EditorFindTest, FindStepsThroughTheTextAndStartsAgainAtTheTop)
{
    struct TStep {
        // A byte offset, as SelectionStart() returns it.
        long start;  // -1: not found
        QString selected;
    };
    struct TCase {
        const char* name;
        QByteArray text;
        QString search;
        bool matchCase;
        std::vector<TStep> steps;
    };
    // The steps of a case are successive presses of Find Next. In "abc abc" they select 0 and 4,
    // then report no match, and the fourth press is back at 0. In "xıx" the match "ıx" is three
    // bytes long for a search of two, so the selection must take its length from the text found.
    const TCase cases[] = {
        {"abc abc", "abc abc", "abc", false,
         {{0, "abc"}, {4, "abc"}, {-1, ""}, {0, "abc"}}},
        {"without match case", "x abc", "ABC", false, {{2, "abc"}}},
        {"with match case", "x abc", "ABC", true, {{-1, ""}}},
        {"letters outside ASCII before the match", "Grüße, naïve abc\nabc", "abc", false,
         {{16, "abc"}, {20, "abc"}}},
        {"a match longer in bytes than the search", "xıx", "IX", false, {{1, "ıx"}}},
        {"across a line end", "one\r\ntwo", "e\r\nt", true, {{2, "e\r\nt"}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        Reopen();
        SetText(c.text);
        OpenFind(c.search, c.matchCase);
        // Only messages raised by the presses below are to count.
        dialogs_.shown.clear();
        for (const TStep& step : c.steps) {
            Press(window_->Search().FindDialog(), "btnFindNext");
            // A failed search must say so exactly once. The list is emptied again because the next
            // step may expect no message at all, as the fourth step of the first case does.
            if (step.start < 0) {
                EXPECT_EQ(dialogs_.shown, QStringList{NotFound});
                dialogs_.shown.clear();
                continue;
            }
            EXPECT_EQ(SelectionStart(), step.start);
            EXPECT_EQ(Selected(), step.selected);
            EXPECT_TRUE(dialogs_.shown.isEmpty());
        }
        // A search never marks the text modified.
        window_->tmrUpdateTimer();
        EXPECT_FALSE(Editor()->isModified());
        EXPECT_FALSE(window_->windowTitle().endsWith(" - *"));
    }
}

TEST_F(EditorFindTest, FindAgainContinuesAfterTheMatchNotAtTheCaret)
{
    SetText("abc abc abc");
    OpenFind("abc");
    // Searches with the text typed in the dialog, although Find Next was never pressed there.
    window_->Search().actFindFindAgainExecute();
    EXPECT_EQ(SelectionStart(), 0);
    Editor()->setCursorPosition(0, 10);  // the caret moves on; the search does not
    window_->Search().actFindFindAgainExecute();
    // The last match ended at 3, so the next is at 4. A search from the caret at column 10 would
    // have only "c" left before it.
    EXPECT_EQ(SelectionStart(), 4);

    // Opening the dialog with nothing selected empties its text: Find Again does nothing.
    OpenFind(QString());
    window_->Search().actSearchFindExecute();
    EXPECT_TRUE(window_->Search().FindDialog()->FindText().isEmpty());
    window_->Search().actFindFindAgainExecute();
    // The list was not cleared in this test, so this covers the earlier searches as well.
    EXPECT_TRUE(dialogs_.shown.isEmpty());

    // A selection becomes the search text.
    Editor()->setSelection(0, 4, 0, 7);
    window_->Search().actSearchFindAndReplaceExecute();
    EXPECT_EQ(window_->Search().ReplaceDialog()->FindText(), "abc");
}

TEST_F(EditorFindTest, ReplaceAllCountsItsReplacements)
{
    struct TCase {
        const char* name;
        QByteArray text;
        QString search;
        QString replacement;
        QByteArray result;
        QString message;
    };
    // The search goes on behind each replacement. "abc" with b to bb therefore gives one
    // replacement instead of running on without end, and "aaaa" with aa to a matches at 0 and 2
    // and leaves "aa". The match-case box stays untouched, so "A" is replaced along with "a",
    // while "ä" is a letter of its own.
    const TCase cases[] = {
        {"a replacement holding the search", "abc", "b", "bb", "abbc", "1 replacements made."},
        {"overlapping occurrences", "aaaa", "aa", "a", "aa", "2 replacements made."},
        {"nothing to replace", "xyz", "q", "r", "xyz", "No replacements made."},
        {"letters outside ASCII", "é a ü a\nä A", "a", "ß", "é ß ü ß\nä ß",
         "3 replacements made."},
        {"an empty replacement removes every match", "a-a-a", "a", "", "--",
         "3 replacements made."},
        {"a replacement holding the search, after letters outside ASCII",
         "Gr\xc3\xbc\xc3\x9f" "e abc\nna\xc3\xafve ABC abc", "abc", "abbc",
         "Gr\xc3\xbc\xc3\x9f" "e abbc\nna\xc3\xafve abbc abbc", "3 replacements made."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        Reopen();
        SetText(c.text);
        Editor()->SendScintilla(QsciScintillaBase::SCI_SETEMPTYSELECTION, 0UL);
        window_->Search().actSearchFindAndReplaceExecute();
        TfrmReplace* dialog = window_->Search().ReplaceDialog();
        ASSERT_TRUE(dialog->isVisible());
        dialog->findChild<QLineEdit*>("txtFind")->setText(c.search);
        dialog->findChild<QLineEdit*>("txtReplace")->setText(c.replacement);
        dialogs_.shown.clear();
        Press(dialog, "btnReplaceAll");
        EXPECT_EQ(Text(), c.result);
        // Only the count: no "Text was not found!" on the way.
        EXPECT_EQ(dialogs_.shown, QStringList{c.message});
        // Replace All closes the dialog, with or without a match; a single Replace leaves it open.
        EXPECT_FALSE(dialog->isVisible());
        // With nothing replaced the text must not count as modified.
        EXPECT_EQ(Editor()->isModified(), c.result != c.text);
        // One undo takes the whole Replace All back.
        Editor()->undo();
        EXPECT_EQ(Text(), c.text);
    }
}

TEST_F(EditorFindTest, ReplaceAllLeavesBookmarksAndUnchangedLinesAlone)
{
    // Replacements that add lines, one at the start of a line.
    Write(Path("page.mgTemplate"), "one abc\ntwo\nabc three abc\nfour\n");
    window_->LoadFile(Path("page.mgTemplate"));  // no line changed yet
    for (const auto& [line, digit] : {std::pair{1, 4}, {2, 5}, {3, 6}})
        Editor()->markerAdd(line, digit);
    window_->Search().actSearchFindAndReplaceExecute();
    TfrmReplace* dialog = window_->Search().ReplaceDialog();
    dialog->findChild<QLineEdit*>("txtFind")->setText("abc");
    dialog->findChild<QLineEdit*>("txtReplace")->setText("x\ny");
    Press(dialog, "btnReplaceAll");
    EXPECT_EQ(Text(), "one x\ny\ntwo\nx\ny three x\ny\nfour\n");
    // Builds one group per line: C for changed or a dot, then the digits of the bookmarks on it.
    QString bar;
    for (int line = 0; line < Editor()->lines(); ++line) {
        const unsigned markers = Editor()->markersAtLine(line);
        bar += (markers & (1u << MarkerNumber(TEditorMarker::Changed))) ? 'C' : '.';
        for (int digit = 0; digit <= 9; ++digit)
            if (markers & (1u << digit))
                bar += QString::number(digit);
        bar += ' ';
    }
    EXPECT_EQ(bar.toStdString(), "C C .4 C5 C C .6 . ");
}

TEST_F(EditorFindTest, ReplaceTakesTheMatchThenTheNextOne)
{
    SetText("cat cat cat");
    window_->Search().actSearchFindAndReplaceExecute();
    TfrmReplace* dialog = window_->Search().ReplaceDialog();
    dialog->findChild<QLineEdit*>("txtFind")->setText("cat");
    dialog->findChild<QLineEdit*>("txtReplace")->setText("dog");
    Press(dialog, "btnFindNext");
    EXPECT_EQ(SelectionStart(), 0);
    Press(dialog, "btnReplace");  // replaces the match found
    EXPECT_EQ(Text(), "dog cat cat");
    Press(dialog, "btnReplace");  // nothing matched: finds the next one first
    EXPECT_EQ(Text(), "dog dog cat");
    EXPECT_TRUE(dialog->isVisible());
    // Covers every step so far: neither the find nor the two replacements raised a message.
    EXPECT_TRUE(dialogs_.shown.isEmpty());

    // The user's own selection is replaced even when the search finds nothing more.
    SetText("xyz");
    Editor()->setSelection(0, 1, 0, 2);
    // The selected "y" is not compared with the search text "q": it is replaced as it stands, and
    // the failed search is reported besides.
    dialog->findChild<QLineEdit*>("txtFind")->setText("q");
    Press(dialog, "btnReplace");
    EXPECT_EQ(dialogs_.shown, QStringList{NotFound});
    EXPECT_EQ(Text(), "xdogz");
}

} // namespace
} // namespace mivo
