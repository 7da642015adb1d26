// The simple text editor through EditText, with real files in a temporary folder and the
// scripted dialog seam.
#include <QAction>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ui/editor/simple_text_editor.h"
#include "ui/fake_dialogs.h"
#include "ui/common/ask_dialog.h"
#include "test_files.h"

namespace mivo {
namespace {

using test::ReadText;
using test::WriteText;

using test::Child;
using test::TFakeDialogs;

// Takes the plain QDialog that the exec handlers receive and finds the action by its object name.
void Trigger(QDialog& editor, const char* action)
{
    Child<QAction>(editor, action)->trigger();
}

// The memo joins its lines with "\n" whatever line ends the file had, so the expected texts for
// "\r\n" files hold no "\r".
QString Text(QDialog& editor)
{
    return Child<QPlainTextEdit>(editor, "memEdit")->toPlainText();
}

// Turns an answer into the code with which the question dialog would close. Anything besides Yes
// and No, such as Cancel, becomes Rejected, which is also what Escape gives.
int AnswerAsk(TAskResult answer)
{
    return answer == TAskResult::Yes ? int(TfrmAsk::ResultYes)
           : answer == TAskResult::No ? int(TfrmAsk::ResultNo)
                                      : int(QDialog::Rejected);
}

// The editor and its question box are both modal and take their scripted handlers from the same
// execAnswers list. The editor's handler is queued before EditText, the question's from inside
// that handler, just before the action that asks.
class SimpleTextEditorTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    TFakeDialogs dialogs;
    QStringList questions;

    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Call it right before triggering an action that will ask. Queued without a question to
    // follow, the handler would be left for the next dialog that opens.
    void AnswerNextAsk(TAskResult answer)
    {
        // The answer is captured by value because the handler runs after this function has
        // returned.
        dialogs.execAnswers.push_back([this, answer](QDialog& dialog) {
            questions << qobject_cast<TfrmAsk*>(&dialog)->Question();
            return AnswerAsk(answer);
        });
    }
};

TEST_F(SimpleTextEditorTest, OkHandsTheTextBackAndCancelKeepsTheCallersLines)
{
    const QString file = dir.filePath("in.txt");
    WriteText(file, "from\r\nthe file\r\n");
    // The expected lists are the caller's lines after the editor has closed: replaced on OK, as
    // they were on Cancel.
    const struct {
        const char* action;
        const char* button;
        QStringList expected;
    } cases[] = {
        {"actFileNew", "btnOK", {}},
        {"actFileNew", "btnCancel", {"caller 1", "", "caller 3"}},
        {"actFileOpen", "btnOK", {"from", "the file"}},
        {"actFileOpen", "btnCancel", {"caller 1", "", "caller 3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " " + c.button);
        QStringList lines{"caller 1", "", "caller 3"};
        // Assigned and not appended, because the rows with New never open a file and would leave
        // their answer behind.
        dialogs.openFileAnswers = {file};
        dialogs.execAnswers.push_back([&](QDialog& editor) {
            EXPECT_EQ(editor.windowTitle(), "mivoTXTGen");
            EXPECT_TRUE(editor.windowState() & Qt::WindowMaximized);
            // The empty middle line must survive the way from the list into the memo.
            EXPECT_EQ(Text(editor), "caller 1\n\ncaller 3");
            // Open asks nothing here, so a question is scripted for New alone.
            if (QString(c.action) == "actFileNew")
                AnswerNextAsk(TAskResult::Yes);
            Trigger(editor, c.action);
            return TFakeDialogs::Click(editor, c.button);
        });
        const bool accepted = EditText(nullptr, &lines, "mivoTextGen V1.0", "mivoTXTGen");
        EXPECT_EQ(accepted, QString(c.button) == "btnOK");
        // New followed by OK yields an empty list, not a list with one empty line.
        EXPECT_EQ(lines, c.expected);
    }
    // One question from each of the two rows with New; the rows with Open add none.
    EXPECT_EQ(questions, QStringList(2, "Are you sure, any unsaved progress will be lost?"));
}

TEST_F(SimpleTextEditorTest, NewWithAnythingButYesChangesNothing)
{
    const QString file = dir.filePath("kept.txt");
    WriteText(file, "kept\n");
    dialogs.openFileAnswers = {file};
    dialogs.execAnswers.push_back([this, &file](QDialog& dialog) {
        auto& editor = static_cast<TfrmDLGTextEditor&>(dialog);
        Trigger(editor, "actFileOpen");
        // After either answer both the text and the file name must stay. Had the name been dropped
        // alone, the next Save would ask for one instead of writing to kept.txt.
        for (TAskResult answer : {TAskResult::No, TAskResult::Cancel}) {
            AnswerNextAsk(answer);
            Trigger(editor, "actFileNew");
            EXPECT_EQ(Text(editor), "kept");
            EXPECT_EQ(editor.TextFileName(), file);
        }
        // The same action with Yes clears both, which shows that the refusals above were due to
        // the answer.
        AnswerNextAsk(TAskResult::Yes);
        Trigger(editor, "actFileNew");
        EXPECT_EQ(Text(editor), "");
        EXPECT_EQ(editor.TextFileName(), "");
        return int(QDialog::Rejected);
    });
    EditText(nullptr, nullptr, {}, "Editor");
    // One question for each of No, Cancel and Yes.
    EXPECT_EQ(questions.size(), 3);
}

TEST_F(SimpleTextEditorTest, SavingWritesAtOnceAndKeepsTheFilesLineEnds)
{
    const QString opened = dir.filePath("windows.txt");
    WriteText(opened, "one\r\ntwo\r\n");
    const QString fresh = dir.filePath("fresh.txt");
    dialogs.openFileAnswers = {opened};
    dialogs.saveFileAnswers = {fresh};
    // Saves twice in one session: first untitled text under a new name, then an opened file after
    // a line was added.
    dialogs.execAnswers.push_back([&](QDialog& dialog) {
        auto& editor = static_cast<TfrmDLGTextEditor&>(dialog);
        // Untitled text: Save asks for a name.
        Child<QPlainTextEdit>(editor, "memEdit")->setPlainText("new\ntext");
        Trigger(editor, "actFileSave");
        EXPECT_EQ(editor.TextFileName(), fresh);
        // An opened file is saved in place, with its own line ends.
        Trigger(editor, "actFileOpen");
        Child<QPlainTextEdit>(editor, "memEdit")->appendPlainText("three");
        Trigger(editor, "actFileSave");
        // Leaves with Cancel on purpose: what was saved must be on disk already and not depend on
        // OK.
        return TFakeDialogs::Click(editor, "btnCancel");
    });
    EditText(nullptr, nullptr, {}, "Editor");
    const auto saves = dialogs.CallsOf("SaveFileName");
    // The second save went to the opened file without asking. The assertion also protects the
    // index below.
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].filter, "Text Documents (*.txt);;Any File (*)");
    EXPECT_EQ(saves[0].defaultSuffix, ".txt");
    // The text had no line end after "text"; saving adds one.
    EXPECT_EQ(ReadText(fresh), "new\ntext\n");
    // The added line gets "\r\n" too, like the lines the file came with.
    EXPECT_EQ(ReadText(opened), "one\r\ntwo\r\nthree\r\n");
}

TEST_F(SimpleTextEditorTest, AFileThatCannotBeOpenedKeepsTheText)
{
    dialogs.openFileAnswers = {dir.filePath("missing.txt")};
    dialogs.execAnswers.push_back([](QDialog& editor) {
        Child<QPlainTextEdit>(editor, "memEdit")->setPlainText("mine");
        Trigger(editor, "actFileOpen");
        // A failed read must not empty the memo or replace what was typed.
        EXPECT_EQ(Text(editor), "mine");
        return int(QDialog::Rejected);
    });
    EditText(nullptr, nullptr, {}, "Editor");
    const auto messages = dialogs.CallsOf("Message");
    ASSERT_EQ(messages.size(), 1u);
    // Only the start is compared; the reason after the colon is left open.
    EXPECT_TRUE(messages[0].text.startsWith("Cannot read " + dir.filePath("missing.txt") + ": "))
        << messages[0].text.toStdString();
}

TEST_F(SimpleTextEditorTest, WordWrapAndAbout)
{
    // Runs once with an about text and once with a null one, for which the editor falls back to
    // its own line.
    for (const QString& about : {QStringLiteral("mivoTextGen V1.0"), QString()}) {
        // The recorder is shared by both rounds, so the first round's message must go before the
        // count below.
        dialogs.calls.clear();
        dialogs.execAnswers.push_back([](QDialog& editor) {
            auto* memo = Child<QPlainTextEdit>(editor, "memEdit");
            auto* wrap = Child<QAction>(editor, "actSettingsWordWrap");
            EXPECT_TRUE(wrap->isChecked());
            // Checks just that wrapping is on, not which of the wrap modes is used.
            EXPECT_NE(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
            wrap->trigger();
            EXPECT_FALSE(wrap->isChecked());
            EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
            wrap->trigger();
            EXPECT_TRUE(wrap->isChecked());
            EXPECT_NE(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
            Trigger(editor, "actHelpAbout");
            return int(QDialog::Rejected);
        });
        EditText(nullptr, nullptr, about, "mivoTXTGen");
        const auto messages = dialogs.CallsOf("Message");
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text,
                  about.isEmpty() ? QStringLiteral("mivoTextGen Simple Text Editor") : about);
    }
}

} // namespace
} // namespace mivo
