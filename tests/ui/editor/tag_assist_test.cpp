// The editor's help with tags, offscreen in the real window: the completion list as keys are
// typed, the indicators the checks leave, their count and hover message, and Ctrl+click on an
// include's file.
#include <QTest>
#include <QTimer>

#include <deque>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "project/ini_store.h"
#include "ui/editor/header_bar.h"
#include "ui/editor/preview_pane.h"
#include "ui/editor/tag_assist.h"
#include "ui/editor/editor_marks.h"

namespace mivo {
namespace {

using Sci = QsciScintillaBase;

class TagAssistTest : public test::EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        project_.FileName = Path("site.mgproj").toStdString();
        {
            TBigIniFile ini(project_.FileName);
            ini.WriteNumberedList("MojoTags", {"Greeting"});
            ini.UpdateFile();
        }
        Write(Path("head.txt"), "<header/>\n");
        // Where the offscreen screen has room for the list under the caret.
        window_->resize(700, 500);
        window_->move(0, 0);
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        Editor()->setFocus();
    }

    TTagAssist* Assist() const { return Find<TTagAssist>("tagAssist"); }
    bool ListShown() const { return Editor()->SendScintilla(Sci::SCI_AUTOCACTIVE) != 0; }
    std::vector<std::string> Listed() const
    {
        std::vector<std::string> labels;
        if (ListShown())
            for (const TTagEntry& entry : Assist()->ListEntries())
                labels.push_back(entry.label);
        return labels;
    }
    long Caret() const { return Editor()->SendScintilla(Sci::SCI_GETCURRENTPOS); }
    void Clear()
    {
        Editor()->SendScintilla(Sci::SCI_AUTOCCANCEL);
        Editor()->clear();
    }

    // A click in the middle of the first `piece` of the text, the checks being up to date.
    void CtrlClickOn(const QByteArray& piece, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        Assist()->tmrCheckTimer();
        const long at = Text().indexOf(piece) + piece.size() / 2;
        const QPoint point(
            static_cast<int>(Editor()->SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, at)),
            static_cast<int>(Editor()->SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0UL, at)) + 3);
        QTest::mouseClick(Editor()->viewport(), Qt::LeftButton, modifiers, point);
        QCoreApplication::processEvents();
    }

    // The pieces of text under the problem indicator, as the check left them.
    std::vector<std::string> Flagged()
    {
        Assist()->tmrCheckTimer();
        const QByteArray text = Text();
        std::vector<std::string> pieces;
        const long length = text.size();
        long at = 0;
        while (at < length) {
            const long end =
                Editor()->SendScintilla(Sci::SCI_INDICATOREND, IndicatorNumber(TEditorIndicator::Problem), at);
            if (Editor()->SendScintilla(Sci::SCI_INDICATORVALUEAT, IndicatorNumber(TEditorIndicator::Problem), at))
                pieces.push_back(text.mid(at, end - at).toStdString());
            if (end <= at)
                break;
            at = end;
        }
        return pieces;
    }
};

TEST_F(TagAssistTest, TypingOffersTheMatchingTagsAndEnterWritesTheWholeTag)
{
    const struct {
        const char* keys;
        std::vector<std::string> listed;
    } cases[] = {
        {"<h1>#TIT", {"#TITLE#"}},
        {"#gre", {"#greeting#"}},
        {"#Da", {"#DATE#", "#DATETIME#", "#DAY#", "#DAYMONTHYEAR#", "#DAYOFWEEK#"}},
        {"#incl", {"#include=", "#includeext="}},
        {"body { color: #fff", {}},
        {"<a href=\"#top", {}},
        {"#TITLE#ab", {}},
        {"Issue #1", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        Clear();
        QTest::keyClicks(Editor(), c.keys);
        EXPECT_EQ(Listed(), c.listed);
    }

    // The list narrows as the name goes on; Enter writes the whole tag with its closing "#".
    Clear();
    QTest::keyClicks(Editor(), "<h1>#t");
    EXPECT_GT(Listed().size(), 2u);
    QTest::keyClicks(Editor(), "itl");
    EXPECT_EQ(Listed(), std::vector<std::string>{"#title#"});
    QTest::keyClick(Editor(), Qt::Key_Return);
    EXPECT_EQ(Text(), "<h1>#title#");
    EXPECT_EQ(Caret(), Text().size());
    EXPECT_FALSE(ListShown());

    // Tab takes a directive: the caret waits for its parameter, the call tip shows its syntax.
    Clear();
    QTest::keyClicks(Editor(), "#RAN");
    QTest::keyClick(Editor(), Qt::Key_Tab);
    EXPECT_EQ(Text(), "#RANDOM=#");
    EXPECT_EQ(Caret(), 8);
    EXPECT_TRUE(Editor()->SendScintilla(Sci::SCI_CALLTIPACTIVE));
    // Written out by hand, the directive shows its syntax at its "=".
    Clear();
    Editor()->SendScintilla(Sci::SCI_CALLTIPCANCEL);
    QTest::keyClicks(Editor(), "#setvar=");
    EXPECT_EQ(Text(), "#setvar=");
    EXPECT_FALSE(ListShown());
    EXPECT_TRUE(Editor()->SendScintilla(Sci::SCI_CALLTIPACTIVE));

    // Ctrl+Space opens the list where typing would not: in a colour, or with nothing typed.
    Clear();
    QTest::keyClicks(Editor(), "color: #d");
    EXPECT_FALSE(ListShown());
    QTest::keyClick(Editor(), Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(Listed().front(), "#date#");
    QTest::keyClick(Editor(), Qt::Key_Escape);
    QTest::keyClicks(Editor(), " ");
    QTest::keyClick(Editor(), Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(Listed().size(), Assist()->ListEntries().size());
    EXPECT_GT(Listed().size(), 80u);
    EXPECT_EQ(Text(), "color: #d ") << "the key wrote nothing";
}

TEST_F(TagAssistTest, ChecksFlagWhatTheRunWouldMissAndNothingElse)
{
    const struct {
        const char* text;
        std::vector<std::string> flagged;
    } cases[] = {
        {"<p>#COPYRIGHT# #MODIFIED#</p>", {"#COPYRIGHT#", "#MODIFIED#"}},
        {"#INCLUDE=head.txt#\n#INCLUDE=foot.txt#", {"foot.txt"}},
        {"ok\n#SETVAR=VAR1|on\n#VAR1#", {"#SETVAR=VAR1|on"}},
        {"#Greting#", {"#Greting#"}},
        {"body { color: #fff; background: #00ff00 }", {}},
        {"<a href=\"#top\">Top</a> <a href=#top>Top</a>", {}},
        {"Call me at #5 or see item #12 # not a tag #", {}},
        {"#COPY\nWRITE# #TITLE\n#", {}},
        {"#Greeting# #title# #INCLUDE='head.txt'#", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Editor()->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(Flagged(), c.flagged);
        EXPECT_EQ(Find<THeaderBar>("hdrEditor")->Section(3),
                  QStringLiteral("PROBLEMS: %1").arg(c.flagged.size()));
    }

    // The message shows where the pointer rests on the flagged piece.
    Editor()->setText(QStringLiteral("Made by #AUTOR#."));
    Assist()->tmrCheckTimer();
    EXPECT_EQ(Assist()->ProblemAt(10), QStringLiteral("#AUTOR# is not a tag: did you mean #AUTHOR#?"));
    EXPECT_EQ(Assist()->ProblemAt(3), QString());
    Assist()->synEditDwellStart(10, 0, 0);
    EXPECT_TRUE(Editor()->SendScintilla(Sci::SCI_CALLTIPACTIVE));
    Assist()->synEditDwellEnd(10, 0, 0);
    EXPECT_FALSE(Editor()->SendScintilla(Sci::SCI_CALLTIPACTIVE));
}

TEST_F(TagAssistTest, ChecksWaitUntilTypingRestsAsThePreviewDoes)
{
    EXPECT_EQ(Assist()->Timer()->interval(), TPreviewPane::PreviewDelay);
    Assist()->tmrCheckTimer();
    QTest::keyClicks(Editor(), "#MODIFIED#");
    EXPECT_TRUE(Assist()->Timer()->isActive());
    EXPECT_TRUE(Assist()->LastCheck().problems.empty());
    QTRY_COMPARE(Assist()->LastCheck().problems.size(), std::size_t{1});
    EXPECT_EQ(Find<THeaderBar>("hdrEditor")->Section(3), QStringLiteral("PROBLEMS: 1"));
}

TEST_F(TagAssistTest, CtrlClickOnAnIncludeOpensItsFileAfterTheSaveQuestion)
{
    const QString page = Path("page.mgTemplate");
    Write(page, "Top\n#INCLUDE=head.txt#\n");
    // A click without Ctrl, or on text that is no file, leaves the file alone.
    window_->LoadFile(page);
    CtrlClickOn("head.txt", Qt::NoModifier);
    CtrlClickOn("Top");
    EXPECT_EQ(window_->CurrentFile(), page);

    CtrlClickOn("head.txt");
    EXPECT_EQ(window_->CurrentFile(), Path("head.txt"));
    EXPECT_EQ(Text(), "<header/>\n");
    EXPECT_TRUE(dialogs_.shown.isEmpty());

    // Changed text: closing the question keeps it; Yes saves it, then follows; No gives the
    // change up and follows.
    const struct {
        const char* name;
        std::deque<TAskResult> answers;
        QString currentFile;
        QByteArray saved;
        Qt::Key key;  // pressed on the question before `answers`
    } cases[] = {
        {"close box", {}, page, "Top\n#INCLUDE=head.txt#\n", Qt::Key_unknown},
        {"Esc", {}, page, "Top\n#INCLUDE=head.txt#\n", Qt::Key_Escape},
        {"No", {TAskResult::No}, Path("head.txt"), "Top\n#INCLUDE=head.txt#\n", Qt::Key_unknown},
        {"Yes", {TAskResult::Yes}, Path("head.txt"), "Top!\n#INCLUDE=head.txt#\n",
         Qt::Key_unknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write(page, "Top\n#INCLUDE=head.txt#\n");
        window_->LoadFile(page);
        Editor()->setCursorPosition(0, 3);
        QTest::keyClicks(Editor(), "!");
        dialogs_.shown.clear();
        dialogs_.answers = c.answers;
        if (c.key != Qt::Key_unknown)
            dialogs_.PressOnQuestion(c.key);
        CtrlClickOn("head.txt");
        EXPECT_EQ(dialogs_.shown, QStringList{"File is modified, save first?"});
        EXPECT_EQ(window_->CurrentFile(), c.currentFile);
        EXPECT_EQ(Read(page), c.saved);
    }
}

} // namespace
} // namespace mivo
