// The editor window offscreen: caption and status, New, closing, loading and saving, the
// boiler-plate mode, the highlighter memory and the main window's commands.
#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>
#include <functional>

#include "editor_fixture.h"
#include "project/ini_store.h"
#include "ui/editor/header_bar.h"
#include "ui/editor/editor_marks.h"

namespace mivo {
namespace {

using test::EditorTest;

// Works the editor window through its slots, actions and menus, and compares what it shows, asks
// and writes to disk. Answers, file names and key presses are queued in dialogs_ before the step
// that needs them, and the messages are read from dialogs_.shown afterwards; a question with
// nothing queued counts as closed. Caption, status and enabled states are brought up to date by
// tmrUpdateTimer, which the tests call by hand before they look. Changed links_ are followed by
// Reopen, a changed project_ by the timer alone.
constexpr char Untitled[] = "mivoTextGen :: Text Editor :: Untitled";

// Builds a plate file: the numbered names under [Boilers], then a section per plate with a single
// line. Boiler({"one"}) gives Count=1 and 1=one, then [Plate_one] with Count=1 and
// 1=OUTFILE=one.txt, with CRLF line ends. The names become section names, so they should differ
// from one another.
QByteArray Boiler(const QStringList& plates)
{
    QByteArray text = "[Boilers]\r\nCount=" + QByteArray::number(plates.size()) + "\r\n";
    for (int i = 0; i < plates.size(); ++i)
        text += QByteArray::number(i + 1) + "=" + plates[i].toUtf8() + "\r\n";
    for (const QString& plate : plates)
        text += "[Plate_" + plate.toUtf8() + "]\r\nCount=1\r\n1=OUTFILE=" + plate.toUtf8() +
                ".txt\r\n";
    return text;
}

TEST_F(EditorTest, TimerShowsCaptionAndStatus)
{
    struct TCase {
        const char* name;
        // Runs on the reopened, untitled window, before the timer.
        std::function<void()> setup;
        QString caption;
        QString col, row, modified;
    };
    const QString page = Path("page.mgTemplate");
    Write(page, "first line\nsecond\n");
    QByteArray many;
    // Enough lines for a row number above a thousand, which is shown with a separator.
    for (int i = 0; i < 1300; ++i)
        many += "line\n";
    Write(Path("long.txt"), many);
    Write(Path("three.mgBoiler"), Boiler({"one", "two", "three"}));
    // Types at the caret and leaves the caret behind the text, so "ab" in an empty editor reads
    // COL: 3. SCI_ADDTEXT needs the length in bytes.
    auto type = [this](const char* text) {
        Editor()->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, qstrlen(text), text);
    };
    // The status counts from 1 where setCursorPosition counts from 0: (1233, 2) is shown as ROW:
    // 1,234 and COL: 3.
    const TCase cases[] = {
        {"untitled", [] {}, Untitled, "COL: 1", "ROW: 1", ""},
        {"untitled, typed", [&] { type("ab"); }, QString(Untitled) + " - *", "COL: 3", "ROW: 1",
         "MODIFIED"},
        {"titled", [&] { window_->LoadFile(page); },
         "mivoTextGen :: Text Editor :: page.mgTemplate", "COL: 1", "ROW: 1", ""},
        {"titled, typed",
         [&] {
             window_->LoadFile(page);
             // The end of "second"; the line end typed there puts the caret at the start of the
             // third row.
             Editor()->setCursorPosition(1, 6);
             type("\n");
         },
         "mivoTextGen :: Text Editor :: page.mgTemplate - *", "COL: 1", "ROW: 3", "MODIFIED"},
        {"row above a thousand",
         [&] {
             window_->LoadFile(Path("long.txt"));
             Editor()->setCursorPosition(1233, 2);
         },
         "mivoTextGen :: Text Editor :: long.txt", "COL: 3", "ROW: 1,234", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        Reopen();
        c.setup();
        window_->tmrUpdateTimer();
        EXPECT_EQ(window_->windowTitle(), c.caption);
        auto* header = Find<THeaderBar>("hdrEditor");
        EXPECT_EQ(header->Section(0), c.col);
        EXPECT_EQ(header->Section(1), c.row);
        EXPECT_EQ(header->Section(2), c.modified);
        EXPECT_FALSE(Find<QMenu>("mnuBoilerPlate")->menuAction()->isVisible());
    }

    // A boiler-plate file: the plate header counts from 0 and the Boiler Plate menu shows.
    Reopen();
    window_->LoadFile(Path("three.mgBoiler"));
    window_->tmrUpdateTimer();
    EXPECT_EQ(Find<THeaderBar>("hdrBoiler")->Section(0), "Plate: 0 / 3");
    EXPECT_TRUE(Find<QMenu>("mnuBoilerPlate")->menuAction()->isVisible());
    EXPECT_TRUE(Find<QMenu>("mnuBoilerPlate")->isEnabled());
    // The panel's first plate is shown without the "1=" of its numbered line and with LF, and
    // loading it does not count as a change.
    EXPECT_EQ(Text(), "OUTFILE=one.txt\n");
    EXPECT_FALSE(Editor()->isModified());
}

TEST_F(EditorTest, NewGoesOnOnlyOnAnExplicitYes)
{
    struct TCase {
        // Yes clears the editor; No and a closed question must both leave everything as it was.
        std::optional<TAskResult> answer;  // nullopt: the question is closed
        bool cleared;
    };
    const QString page = Path("page.mgTemplate");
    Write(page, "kept\n");
    for (const TCase& c : {TCase{TAskResult::Yes, true}, TCase{TAskResult::No, false},
                           TCase{std::nullopt, false}}) {
        SCOPED_TRACE(c.cleared ? "Yes" : "not Yes");
        Reopen();
        window_->LoadFile(page);
        dialogs_.shown.clear();
        if (c.answer)
            dialogs_.answers.push_back(*c.answer);
        window_->actFileNewExecute();
        // New asks even though the text is unmodified, unlike closing or opening another file.
        EXPECT_EQ(dialogs_.shown, QStringList{"Are you sure?"});
        window_->tmrUpdateTimer();
        EXPECT_EQ(Text(), c.cleared ? "" : "kept\n");
        // A cleared editor belongs to no file, so its name must be empty as well as its text.
        EXPECT_EQ(window_->CurrentFile(), c.cleared ? QString() : page);
        EXPECT_EQ(window_->windowTitle(),
                  c.cleared ? QString(Untitled) : "mivoTextGen :: Text Editor :: page.mgTemplate");
    }
}

// The window closes when the text is unmodified, on No, or after a save that went through. A
// closed question, Esc, Cancel or a cancelled Save As keep it open with the text still modified.
TEST_F(EditorTest, ClosingAsksOnlyForModifiedText)
{
    struct TCase {
        const char* name;
        bool modified;
        bool titled;
        std::optional<TAskResult> answer;
        QString saveAs;  // answer of the Save As dialog
        bool closes;
        QByteArray onDisk;
        Qt::Key key = Qt::Key_unknown;  // pressed on the question instead of `answer`
    };
    const TCase cases[] = {
        {"unchanged", false, true, {}, {}, true, "old\n"},
        {"No discards", true, true, TAskResult::No, {}, true, "old\n"},
        {"close box keeps the window and the text", true, true, std::nullopt, {}, false,
         "old\n"},
        {"Esc keeps the window and the text", true, true, {}, {}, false, "old\n", Qt::Key_Escape},
        {"Cancel keeps the window and the text", true, true, TAskResult::Cancel, {}, false,
         "old\n"},
        {"Enter saves", true, true, {}, {}, true, "new old\n", Qt::Key_Return},
        {"Yes saves", true, true, TAskResult::Yes, {}, true, "new old\n"},
        {"Yes on untitled text saves as", true, false, TAskResult::Yes, "saved.mgTemplate", true,
         "new "},
        {"Save As cancelled keeps the window", true, false, TAskResult::Yes, {}, false,
         "<missing>"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString page = Path("page.mgTemplate");
        Write(page, "old\n");
        // An earlier case saves under this name; left in place, the file would hide that a
        // cancelled Save As writes nothing.
        QFile::remove(Path("saved.mgTemplate"));
        Reopen();
        if (c.titled)
            window_->LoadFile(page);
        // The caret of a freshly loaded file is at the start, so the text becomes "new old".
        if (c.modified)
            Editor()->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, 4UL, "new ");
        dialogs_.shown.clear();
        if (c.answer)
            dialogs_.answers.push_back(*c.answer);
        if (c.key != Qt::Key_unknown)
            dialogs_.PressOnQuestion(c.key);
        if (!c.saveAs.isEmpty())
            dialogs_.saveFileAnswers.push_back(Path(c.saveAs));
        window_->show();
        QSignalSpy closed(window_.get(), &TfrmTextEditor::Closed);
        // close() returns false when the window refuses, and Closed must be emitted once or not at
        // all to match.
        EXPECT_EQ(window_->close(), c.closes);
        EXPECT_EQ(closed.count(), c.closes ? 1 : 0);
        EXPECT_EQ(dialogs_.shown,
                  c.modified ? QStringList{"File is modified, save first?"} : QStringList{});
        // Untitled text can reach the disk only through the Save As answer, so that is the file to
        // look at.
        const QString target = c.titled ? page : Path("saved.mgTemplate");
        EXPECT_EQ(Read(target), c.onDisk);
        if (!c.closes) {
            EXPECT_TRUE(Editor()->isModified());
        }
        // Hiding sends no close event, so a case that kept its modified text is not asked about it
        // again.
        window_->hide();
    }
}

// Runs each way of opening a file against each answer to the save question, then once more with
// unchanged text.
TEST_F(EditorTest, OpeningAnotherFileAsksBeforeUnsavedTextIsLost)
{
    const QString a = Path("a.mgTemplate");
    const QString b = Path("b.mgTemplate");
    struct TWay {
        const char* name;
        std::function<void()> open;
        QString target;  // the file it opens
    };
    const QString plates = Path("new.mgBoiler");
    QAction item;
    // The recent list and the project menu both take the path from the clicked item's data, so one
    // action serves both.
    item.setData(b);
    const TWay ways[] = {
        {"Open",
         [&] {
             dialogs_.openFileAnswers.push_back(b);
             window_->actFileOpenExecute();
         },
         b},
        {"recent files", [&] { window_->mnuMRUItemClick(&item); }, b},
        {"project menu", [&] { window_->mnuProjectItemClick(&item); }, b},
        {"New Boiler Plate",
         [&] {
             // Each round must start with a name that is not on disk.
             QFile::remove(plates);
             dialogs_.saveFileAnswers.push_back(plates);
             Action("actFileNewBoiler")->trigger();
         },
         plates},
    };
    struct TCase {
        const char* name;
        std::optional<TAskResult> answer;  // nullopt: the question's close box
        bool replaced;
        QByteArray aOnDisk;
        Qt::Key key = Qt::Key_unknown;  // pressed on the question instead of `answer`
    };
    const TCase cases[] = {
        {"Yes saves first", TAskResult::Yes, true, "typed a\n"},
        {"Enter saves first", {}, true, "typed a\n", Qt::Key_Return},
        {"No discards", TAskResult::No, true, "a\n"},
        {"close box keeps the text and the file", std::nullopt, false, "a\n"},
        {"Esc keeps the text and the file", {}, false, "a\n", Qt::Key_Escape},
        {"Cancel keeps the text and the file", TAskResult::Cancel, false, "a\n"},
    };
    for (const TWay& way : ways) {
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(way.name) + ", " + c.name);
            // Written afresh each round, because the saving cases leave "typed a" in the file.
            Write(a, "a\n");
            Write(b, "b\n");
            Reopen();
            window_->LoadFile(a);
            Editor()->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, 6UL, "typed ");
            dialogs_.shown.clear();
            if (c.answer)
                dialogs_.answers.push_back(*c.answer);
            if (c.key != Qt::Key_unknown)
                dialogs_.PressOnQuestion(c.key);
            way.open();
            // The question must be the first message, while later ones are allowed. value(0) gives
            // an empty string if nothing was shown, so the check fails instead of reading past the
            // list.
            EXPECT_EQ(dialogs_.shown.value(0), "File is modified, save first?");
            EXPECT_EQ(window_->CurrentFile(), c.replaced ? way.target : a);
            if (!c.replaced) {
                EXPECT_EQ(Text(), "typed a\n");
            } else if (way.target == b) {
                // Compared for b alone; a new plate file has no text prepared here.
                EXPECT_EQ(Text(), "b\n");
            }
            EXPECT_EQ(Read(a), c.aOnDisk);
        }
        // Unchanged text is replaced without a question.
        Reopen();
        window_->LoadFile(a);
        dialogs_.shown.clear();
        way.open();
        // Looks for this one question instead of an empty list, since New Boiler Plate may raise
        // messages of its own.
        EXPECT_FALSE(dialogs_.shown.contains("File is modified, save first?"));
        EXPECT_EQ(window_->CurrentFile(), way.target);
    }
}

TEST_F(EditorTest, ATextSavedAsTemplateComesBackThroughNewWithTemplate)
{
    QAction* saveAsTemplate = Action("actFileSaveAsTemplate");
    QAction* newWithTemplate = Action("actFileNewWithTemplate");
    // Both pointers are used right below, so a missing action has to stop the test here.
    ASSERT_TRUE(saveAsTemplate && newWithTemplate);
    EXPECT_EQ(saveAsTemplate->shortcut(), QKeySequence(QStringLiteral("Alt+F12")));
    EXPECT_EQ(newWithTemplate->shortcut(), QKeySequence(QStringLiteral("Shift+Ctrl+N")));
    EXPECT_TRUE(Find<QMenu>("mnuFileNew")->actions().contains(newWithTemplate));
    EXPECT_TRUE(Find<QMenu>("mnuFileSaveAs")->actions().contains(saveAsTemplate));

    const QByteArray letter = "Dear #AUTHOR#,\nGr\xc3\xbc\xc3\x9f" "e\n";
    const QString page = Path("page.mgTemplate");
    Write(page, letter);
    window_->LoadFile(page);
    dialogs_.inputAnswers.push_back(QStringLiteral("letter.txt"));
    saveAsTemplate->trigger();
    // DOT is appended to the whole name entered, so letter.txt becomes letter.txtDOT, and the text
    // must arrive byte for byte.
    EXPECT_EQ(Read(Path("Templates/letter.txtDOT")), letter);
    EXPECT_EQ(dialogs_.shown, QStringList{"Saved to templates!"});
    // The editor goes on with its own file.
    EXPECT_EQ(window_->CurrentFile(), page);
    EXPECT_FALSE(Editor()->isModified());

    struct TCase {
        const char* name;
        std::optional<TAskResult> answer;  // to "Are you sure?"; nullopt: closed
        QString saveAs;                    // empty: Save As cancelled
        QString current;
        QByteArray text;
    };
    const QString reply = Path("reply.mgTemplate");
    const TCase cases[] = {
        {"saved under a new name", TAskResult::Yes, reply, reply, letter},
        {"Save As cancelled leaves it untitled", TAskResult::Yes, {}, {}, letter},
        {"No keeps the editor's text", TAskResult::No, {}, page, "mine\n"},
        {"closed keeps the editor's text", std::nullopt, {}, page, "mine\n"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A text different from the template's, so that the result shows which of the two the
        // editor holds.
        Write(page, "mine\n");
        QFile::remove(reply);
        Reopen();
        window_->LoadFile(page);
        dialogs_.shown.clear();
        dialogs_.calls.clear();
        // Answers the template selector by picking its first row, which is the letter saved above.
        dialogs_.execAnswers.push_back([](QDialog& selector) {
            test::Child<QListWidget>(selector, "lvTemplate")->setCurrentRow(0);
            return int(QDialog::Accepted);
        });
        if (c.answer)
            dialogs_.answers.push_back(*c.answer);
        if (!c.saveAs.isEmpty())
            dialogs_.saveFileAnswers.push_back(c.saveAs);
        Action("actFileNewWithTemplate")->trigger();
        EXPECT_EQ(dialogs_.shown, QStringList{"Are you sure?"});
        EXPECT_EQ(window_->CurrentFile(), c.current);
        EXPECT_EQ(Text(), c.text);
        // Save As comes up only after Yes. Cancelling it still leaves the template's text in the
        // editor, but without a file name.
        const bool asked = c.answer == TAskResult::Yes;
        ASSERT_EQ(dialogs_.CallsOf("SaveFileName").size(), asked ? 1u : 0u);
        if (asked) {
            EXPECT_EQ(dialogs_.CallsOf("SaveFileName")[0].caption, "Save File As...");
        }
        // The new file is written at once, with no separate save.
        if (!c.saveAs.isEmpty()) {
            EXPECT_EQ(Read(c.saveAs), letter);
        }
    }
}

TEST_F(EditorTest, SavingKeepsLineEndsAndBytesAndWritesAtomically)
{
    const QString page = Path("latin1.txt");
    // The byte ff can't occur in valid UTF-8, so this shows that saving does not re-encode the
    // text.
    Write(page, "a\r\nb\xff\r\n");
    window_->LoadFile(page);
    Editor()->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    Editor()->SendScintilla(QsciScintillaBase::SCI_NEWLINE);  // the file's own line end
    Editor()->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, 1UL, "c");
    window_->actFileSaveExecute();
    EXPECT_EQ(Read(page), QByteArray("a\r\nb\xff\r\n\r\nc"));
    EXPECT_FALSE(Editor()->isModified());
    EXPECT_TRUE(dialogs_.shown.isEmpty());
    // Nothing but the file itself is left beside it.
    QStringList files = QDir(home_.path()).entryList(QDir::Files);
    files.sort();
    // Mivo.cfg is expected in this folder too; any further name would be something the save left
    // behind.
    EXPECT_EQ(files, (QStringList{"Mivo.cfg", "latin1.txt"}));

    // New text starts with LF.
    dialogs_.answers.push_back(TAskResult::Yes);
    window_->actFileNewExecute();
    // The window has just held a CRLF file, whose line end must not carry over into the new text.
    Editor()->SendScintilla(QsciScintillaBase::SCI_NEWLINE);
    EXPECT_EQ(Text(), "\n");
}

TEST_F(EditorTest, ChangeBarMarksChangedLinesUntilSaved)
{
    const QString page = Path("page.mgTemplate");
    Write(page, "one\ntwo\nthree\n");
    window_->LoadFile(page);
    // Gives one mark per line: C for changed, S for saved since the change, a dot for neither.
    // Changed wins if a line has both markers.
    auto bar = [this] {
        QString marks;
        for (int line = 0; line < Editor()->lines(); ++line) {
            const unsigned markers = Editor()->markersAtLine(line);
            marks += (markers & (1u << MarkerNumber(TEditorMarker::Changed))) ? 'C'
                     : (markers & (1u << MarkerNumber(TEditorMarker::Saved))) ? 'S'
                                                                        : '.';
        }
        return marks;
    };
    // Three lines of text give four marks, as the empty line after the last line end counts too.
    EXPECT_EQ(bar(), "....");
    Editor()->setCursorPosition(1, 3);
    Editor()->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, 1UL, "!");
    EXPECT_EQ(bar(), ".C..");
    window_->actFileSaveExecute();
    // Saving turns the changed mark into the saved one instead of removing it.
    EXPECT_EQ(bar(), ".S..");
    // A new line after the first: only the new line is changed.
    Editor()->setCursorPosition(0, 3);
    Editor()->SendScintilla(QsciScintillaBase::SCI_NEWLINE);
    // The new line stands at 1, and "two!" moves down to 2 together with its saved mark.
    EXPECT_EQ(bar(), ".CS..");
    // A line pasted in front of a line leaves that line as it was.
    Editor()->setCursorPosition(4, 0);
    Editor()->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, 5UL, "four\n");
    EXPECT_EQ(bar(), ".CS.C.");
}

TEST_F(EditorTest, BookmarksAndFoldLevels)
{
    Write(Path("page.html"), "<div>\n <ul>\n  <li>a</li>\n </ul>\n <p>b</p>\n</div>\nend\n");
    window_->LoadFile(Path("page.html"));
    // Scintilla's fold levels come from the lexer, so the highlighter has to be chosen before the
    // fold actions can work.
    Action("actHighHTML")->trigger();

    Editor()->setCursorPosition(4, 2);
    Action("actBookmarkToggle3")->trigger();
    Editor()->setCursorPosition(0, 0);
    Action("actBookmarkGoto3")->trigger();
    int line = 0, index = 0;
    Editor()->getCursorPosition(&line, &index);
    EXPECT_EQ(line, 4);
    Action("actBookmarkToggle3")->trigger();  // on its own line: cleared
    // The mask 1 << 3 selects marker 3, and -1 means that no line carries it.
    EXPECT_EQ(Editor()->markerFindNext(0, 1 << 3), -1);

    struct TCase {
        const char* action;
        QString visible;  // one mark per line: v shown, - folded away
    };
    const TCase cases[] = {
        {"actFoldLevel2", "vv--vvvv"},  // the list inside the block
        {"actFoldLevel1", "v-----vv"},  // the outer block
        {"actFoldLevel0", "vvvvvvvv"},  // everything open again
    };
    // The actions follow one another in the same window without a reopening, so level 0 has to
    // open what the two before it folded.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.action);
        Action(c.action)->trigger();
        QString visible;
        for (int l = 0; l < Editor()->lines(); ++l)
            visible += Editor()->SendScintilla(QsciScintillaBase::SCI_GETLINEVISIBLE, l) ? 'v' : '-';
        EXPECT_EQ(visible, c.visible);
    }
}

TEST_F(EditorTest, AFailedSaveSaysWhereAndLosesNothing)
{
    const QString page = Path("page.mgTemplate");
    Write(page, "old\n");
    window_->LoadFile(page);
    Editor()->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, 4UL, "new ");
    // The folders do not exist, so the file can't be created.
    const QString blocked = Path("missing/folder/out.mgTemplate");
    EXPECT_FALSE(window_->SaveFile(blocked));
    ASSERT_EQ(dialogs_.shown.size(), 1);
    // What follows the colon is not compared.
    EXPECT_TRUE(dialogs_.shown[0].startsWith("Cannot write " + blocked + ": ")) <<
        dialogs_.shown[0].toStdString();
    // The editor keeps its old name and its modified flag, so a later save or close still deals
    // with the unsaved text.
    EXPECT_EQ(window_->CurrentFile(), page);
    EXPECT_TRUE(Editor()->isModified());
    EXPECT_EQ(Read(page), "old\n");
}

TEST_F(EditorTest, PlainTextIsNeverSavedAsAPlateList)
{
    // The plate list of an earlier boiler-plate file is still in the panel after New.
    Write(Path("plates.mgBoiler"), Boiler({"one"}));
    window_->LoadFile(Path("plates.mgBoiler"));
    dialogs_.answers.push_back(TAskResult::Yes);
    window_->actFileNewExecute();
    Editor()->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, 4UL, "text");
    const QByteArray other = "[Boilers]\r\nCount=1\r\n1=mine\r\n";
    // An existing plate file under the chosen name shows whether the refused save touches it.
    Write(Path("other.mgBoiler"), other);
    dialogs_.shown.clear();
    dialogs_.saveFileAnswers.push_back(Path("other.mgBoiler"));
    window_->actFileSaveAsExecute();
    EXPECT_EQ(dialogs_.shown,
              QStringList{"Plain text cannot be saved as a boiler-plate file: " +
                          Path("other.mgBoiler") + "\nNothing was written."});
    EXPECT_EQ(Read(Path("other.mgBoiler")), other);
    // The refused name must not be taken over: the text stays untitled and modified.
    EXPECT_TRUE(window_->CurrentFile().isEmpty());
    EXPECT_TRUE(Editor()->isModified());
}

TEST_F(EditorTest, BoilerPlateFiles)
{
    // A missing file opens as an empty plate list with the warning; New hides the panel again.
    window_->LoadFile(Path("new.mgBoiler"));
    EXPECT_EQ(dialogs_.shown, QStringList{"To start a boiler plate, use the Add button to "
                                          "create a file specification."});
    EXPECT_FALSE(Find("pnlBoiler")->isHidden());
    EXPECT_FALSE(Find("spltBoiler")->isHidden());
    dialogs_.answers.push_back(TAskResult::Yes);
    window_->actFileNewExecute();
    EXPECT_TRUE(Find("pnlBoiler")->isHidden());
    EXPECT_TRUE(Find("spltBoiler")->isHidden());

    // Save As copies every plate, and the plate on screen is stored into the new file.
    const QString source = Path("source.mgBoiler");
    // The Header section belongs to no plate and has to reach the copy all the same.
    Write(source, "[Header]\r\nCreated=today\r\n" + Boiler({"one", "two"}));
    window_->LoadFile(source);
    EXPECT_FALSE(Find("pnlBoiler")->isHidden());
    EXPECT_EQ(Find<QListWidget>("lbBoiler")->count(), 2);
    EXPECT_EQ(window_->CurrentPlate(), 0);
    Editor()->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    // Only the text on screen holds this line, so it reaches the copy only if the save stores the
    // current plate as well. The length 15 includes the line end.
    Editor()->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, 15UL, "TEMPLATE=a.tpl\n");
    const QString copy = Path("copy.mgBoiler");
    dialogs_.saveFileAnswers.push_back(copy);
    window_->actFileSaveAsExecute();
    EXPECT_EQ(window_->CurrentFile(), copy);
    // Opens the copy anew on each call, so it sees what the last store has written to disk.
    auto plate = [&](const char* name) {
        TBigIniFile ini(copy.toStdString());
        TStringList lines;
        ini.ReadNumberedList(std::string("Plate_") + name, lines, "");
        return lines;
    };
    EXPECT_EQ(TBigIniFile(copy.toStdString()).ReadString("Header", "Created", ""), "today");
    EXPECT_EQ(plate("one"), (TStringList{"OUTFILE=one.txt", "TEMPLATE=a.tpl"}));
    EXPECT_EQ(plate("two"), (TStringList{"OUTFILE=two.txt"}));
    // The plate edited on screen goes to the copy alone; the source keeps its bytes.
    EXPECT_EQ(Read(source), "[Header]\r\nCreated=today\r\n" + Boiler({"one", "two"}));
    EXPECT_FALSE(Editor()->isModified());

    // Clicking the other plate stores the one on screen first.
    Editor()->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    Editor()->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, 6UL, "VAR0=x");
    auto* plates = Find<QListWidget>("lbBoiler");
    plates->setCurrentRow(1);
    // The handler is called by hand after the row is set. It must store the text under plate one,
    // not under the row now selected, before it shows plate two.
    window_->lbBoilerClick();
    EXPECT_EQ(Text(), "OUTFILE=two.txt\n");
    EXPECT_EQ(plate("one"), (TStringList{"OUTFILE=one.txt", "TEMPLATE=a.tpl", "VAR0=x"}));
}

TEST_F(EditorTest, HighlighterIsRememberedPerExtension)
{
    Write(Path("a.html"), "<p>a</p>\n");
    Write(Path("b.HTML"), "<p>b</p>\n");
    Write(Path("c.css"), "p {}\n");
    Write(Path("plates.mgBoiler"), Boiler({"one"}));

    window_->LoadFile(Path("a.html"));
    EXPECT_EQ(window_->Highlighter(), -1);  // never saved
    Action("actHighHTML")->trigger();
    EXPECT_EQ(window_->Highlighter(), 2);
    // Saving is what records the choice for the extension: until then .html has none.
    ASSERT_TRUE(window_->SaveFile(Path("a.html")));

    // A file without an extension is saved with the TeX highlighter: the other choices stay.
    Action("actHighTeX")->trigger();
    ASSERT_TRUE(window_->SaveFile(Path("README")));

    struct TCase {
        const char* file;
        int highlighter;
    };
    // "b.HTML" gets the choice saved for ".html", so the case of an extension does not matter. The
    // .css extension was never saved, and README has no extension to be remembered by.
    for (const TCase& c : {TCase{"b.HTML", 2}, TCase{"c.css", -1}, TCase{"README", -1},
                           TCase{"plates.mgBoiler", -1}}) {
        SCOPED_TRACE(c.file);
        Reopen();
        window_->LoadFile(Path(c.file));
        EXPECT_EQ(window_->Highlighter(), c.highlighter);
        // With no highlighter, -1, the Clear action is the one checked.
        EXPECT_TRUE(Action(c.highlighter == 2 ? "actHighHTML" : "actHighClear")->isChecked());
    }
    TBigIniFile settings(links_.SettingsFile);
    TStringList extensions;
    settings.ReadNumberedList("Ext_Registry", extensions, "");
    // Two files were saved, but README adds no entry.
    EXPECT_EQ(extensions, TStringList{".html"});

    // A boiler-plate file opens with the highlighter last saved for one.
    Action("actHighINI")->trigger();
    ASSERT_TRUE(window_->SaveFile(Path("plates.mgBoiler")));
    Reopen();
    window_->LoadFile(Path("plates.mgBoiler"));
    EXPECT_EQ(window_->Highlighter(), 3);
}

TEST_F(EditorTest, MainWindowCommandsRunThroughItsActions)
{
    QAction settings(nullptr), properties(nullptr), help(nullptr);
    QSignalSpy settingsRun(&settings, &QAction::triggered);
    QSignalSpy propertiesRun(&properties, &QAction::triggered);
    // Set before Reopen, so that the new window is built with these actions.
    links_.actApplicationSettings = &settings;
    links_.actFileProperties = &properties;
    links_.actHelpContents = &help;
    Reopen();
    window_->tmrUpdateTimer();
    EXPECT_TRUE(Action("actApplicationSettings")->isEnabled());
    EXPECT_FALSE(Action("actToolsProjectProperties")->isEnabled());  // no project file
    EXPECT_FALSE(Action("actHelpAbout")->isEnabled());               // no About to run
    // The editor's own action passes the command on to the main window's action, which the spy
    // counts.
    Action("actApplicationSettings")->trigger();
    EXPECT_EQ(settingsRun.count(), 1);

    // Properties may add custom tags: the menus are built again afterwards.
    project_.FileName = Path("job.mgproj").toStdString();
    window_->tmrUpdateTimer();
    EXPECT_TRUE(Action("actToolsProjectProperties")->isEnabled());
    // Plays the part of the Properties dialog: the tag is written while the action runs, so the
    // single entry expected below is there only if the custom tags are read again after it.
    QObject::connect(&properties, &QAction::triggered, [this] {
        Write(Path("job.mgproj"), "[MojoTags]\r\nCount=1\r\n1=client\r\n");
    });
    Action("actToolsProjectProperties")->trigger();
    EXPECT_EQ(propertiesRun.count(), 1);
    EXPECT_EQ(Find<QMenu>("mnuCust")->actions().size(), 1);

    // A main-window command that is disabled there is disabled here.
    properties.setEnabled(false);
    window_->tmrUpdateTimer();
    EXPECT_FALSE(Action("actToolsProjectProperties")->isEnabled());
}

} // namespace
} // namespace mivo
