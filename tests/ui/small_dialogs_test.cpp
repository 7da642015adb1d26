// The four small dialogs, driven through the scripted dialog seam.
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ui/fake_dialogs.h"
#include "ui/main/small_dialogs.h"

namespace mivo {
namespace {

using test::TFakeDialogs;

using test::Child;

// Runs the question, warning, log viewer and mask editor dialogs without a user and checks what
// they show, return and write to disk. A test queues a function in execAnswers, then calls the
// dialog's entry point; the function receives the dialog in place of a user, inspects its child
// widgets, presses something and hands back the result code. File pickers are answered from queues
// of their own, and CallsOf tells afterwards what was asked. The TFakeDialogs object is never
// passed to the code under test, so it must exist, with its answers queued, before the entry point
// is called. Expectations inside a queued function count only if it runs, which is why several
// tests also check the number of calls.
QStringList ListItems(QListWidget* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

// ---- Ask

TEST(AskTest, ShowsTheQuestionWithYesAsDefaultAndNoAsCancel)
{
    TFakeDialogs dialogs;
    dialogs.execAnswers.push_back([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Question");
        EXPECT_EQ(dialog.size(), QSize(457, 122));
        EXPECT_EQ(Child<QPlainTextEdit>(dialog, "Memo1")->toPlainText(),
                  "This will clear the log, are you sure?");
        EXPECT_TRUE(Child<QPlainTextEdit>(dialog, "Memo1")->isReadOnly());
        auto* yes = Child<QPushButton>(dialog, "BitBtn1");
        auto* no = Child<QPushButton>(dialog, "BitBtn2");
        EXPECT_EQ(yes->text(), "Yes");
        EXPECT_TRUE(yes->isDefault());
        EXPECT_EQ(no->text(), "No");
        EXPECT_FALSE(no->isDefault());
        // The dialog is shown before positions are compared, because the layout settles the places
        // of the buttons only then. mapTo gives both corners in the dialog's own coordinates,
        // whatever the buttons' parents are.
        dialog.show();
        EXPECT_LT(yes->mapTo(&dialog, QPoint()).x(), no->mapTo(&dialog, QPoint()).x());
        // Return goes to the dialog and not to a button, so the Yes answer below depends on Yes
        // being the default.
        return TFakeDialogs::PressKey(dialog, Qt::Key_Return);
    });
    EXPECT_EQ(Ask(nullptr, "This will clear the log, are you sure?"), TAskResult::Yes);
    // Without this count the test would pass even if Ask returned Yes without opening a dialog.
    ASSERT_EQ(dialogs.CallsOf("ExecDialog").size(), 1u);
}

TEST(AskTest, EachWayOfClosingGivesItsAnswer)
{
    // The plain question keeps two refusals apart: Esc means No, like the No button, while the
    // close box means Cancel. A caller that treats Cancel and No differently relies on this.
    struct Case {
        const char* how;
        std::function<int(QDialog&)> answer;
        TAskResult expected;
    } cases[] = {
        {"Enter", [](QDialog& d) { return TFakeDialogs::PressKey(d, Qt::Key_Return); },
         TAskResult::Yes},
        {"Esc", [](QDialog& d) { return TFakeDialogs::PressKey(d, Qt::Key_Escape); },
         TAskResult::No},
        {"Yes button", [](QDialog& d) { return TFakeDialogs::Click(d, "BitBtn1"); },
         TAskResult::Yes},
        {"No button", [](QDialog& d) { return TFakeDialogs::Click(d, "BitBtn2"); },
         TAskResult::No},
        {"close box",
         [](QDialog& d) {
             // Shown first so that close() acts on a visible window, as a click on the close box
             // does. The result is read afterwards because close() itself only says whether the
             // window closed.
             d.show();
             d.close();
             return d.result();
         },
         TAskResult::Cancel},
    };
    for (const Case& c : cases) {
        // A new object for each case starts with an empty queue, so an answer left unused by one
        // case cannot reach the next.
        TFakeDialogs dialogs;
        dialogs.execAnswers.push_back(c.answer);
        EXPECT_EQ(Ask(nullptr, "Are you sure?"), c.expected) << c.how;
    }
}

// Before unsaved text is given up, only the buttons that name a step take it: everything
// else that closes the question is Cancel.
TEST(AskTest, SaveFirstOffersCancelAndEveryOtherWayOfClosingIsCancel)
{
    // The table differs from the plain question in one shared row: Esc is Cancel here, not No. No
    // would throw the unsaved text away, so only a press of the No button may give it.
    struct Case {
        const char* how;
        std::function<int(QDialog&)> answer;
        TAskResult expected;
    } cases[] = {
        {"Enter", [](QDialog& d) { return TFakeDialogs::PressKey(d, Qt::Key_Return); },
         TAskResult::Yes},
        {"Esc", [](QDialog& d) { return TFakeDialogs::PressKey(d, Qt::Key_Escape); },
         TAskResult::Cancel},
        {"Yes button", [](QDialog& d) { return TFakeDialogs::Click(d, "BitBtn1"); },
         TAskResult::Yes},
        {"No button", [](QDialog& d) { return TFakeDialogs::Click(d, "BitBtn2"); },
         TAskResult::No},
        {"Cancel button", [](QDialog& d) { return TFakeDialogs::Click(d, "BitBtn3"); },
         TAskResult::Cancel},
        {"close box",
         [](QDialog& d) {
             d.show();
             d.close();
             return d.result();
         },
         TAskResult::Cancel},
    };
    for (const Case& c : cases) {
        TFakeDialogs dialogs;
        // Capturing the case by reference is fine because AskSaveFirst runs the function before
        // this pass of the loop ends.
        dialogs.execAnswers.push_back([&c](QDialog& dialog) {
            EXPECT_EQ(Child<QPlainTextEdit>(dialog, "Memo1")->toPlainText(),
                      "File is modified, save first?");
            // Names and captions are paired by position: BitBtn1 is Yes, BitBtn2 is No and BitBtn3
            // is Cancel.
            const QString buttons[] = {"BitBtn1", "BitBtn2", "BitBtn3"};
            const QString texts[] = {"Yes", "No", "Cancel"};
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(Child<QPushButton>(dialog, buttons[i].toLatin1().constData())->text(),
                          texts[i]);
            return c.answer(dialog);
        });
        EXPECT_EQ(AskSaveFirst(nullptr), c.expected) << c.how;
    }
    // The plain question has no Cancel button.
    TFakeDialogs dialogs;
    dialogs.execAnswers.push_back([](QDialog& dialog) {
        // A plain findChild returns null when there is no such button, which is the outcome wanted
        // here.
        EXPECT_EQ(dialog.findChild<QPushButton*>("BitBtn3"), nullptr);
        return int(QDialog::Rejected);
    });
    Ask(nullptr, "Are you sure?");
}

// ---- ShowWarning

TEST(ShowWarningTest, ShowsTitleAndEveryLineOfTheMessageWithOnlyAClose)
{
    // The number of lines is counted in text blocks. In the second case \n and the \r after it are
    // two separate breaks, not one line end, so an empty line stands between the sentence and the
    // path: 3 blocks.
    struct Case {
        QString title;
        QString text;
        int lines;
    } cases[] = {
        {"mivoTXTGen", "There is no file to operate on!", 1},
        {"mivoTXTGen", "Unable to load that template:\n\r/home/u/t.mgDOT", 3},
        {"Download Error!", "one\ntwo\nthree", 3},
    };
    for (const Case& c : cases) {
        TFakeDialogs dialogs;
        dialogs.execAnswers.push_back([&c](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), c.title);
            EXPECT_EQ(dialog.height(), 170);
            EXPECT_EQ(dialog.width(), 438);
            EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
            EXPECT_EQ(Child<QLabel>(dialog, "stTitle")->text(), c.title);
            auto* message = Child<QPlainTextEdit>(dialog, "memMSG");
            EXPECT_TRUE(message->isReadOnly());
            EXPECT_EQ(message->document()->blockCount(), c.lines) << c.text.toStdString();
            auto* notAgain = Child<QCheckBox>(dialog, "chkNotAgain");
            // isHidden() is asked because the dialog is not shown yet: isVisible() would be false
            // for every child and prove nothing. The box is hidden but still checked.
            EXPECT_TRUE(notAgain->isHidden());
            EXPECT_TRUE(notAgain->isChecked());
            // findChildren searches the whole tree of children, so a second push button nested in
            // a panel would be counted too.
            const QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
            EXPECT_EQ(buttons.size(), 1);
            // The ampersand that marks the shortcut letter is taken out before comparing, so the
            // test does not depend on which letter is underlined.
            EXPECT_EQ(Child<QPushButton>(dialog, "btnClose")->text().remove('&'), "Close");
            // Enter and Esc both close it.
            dialog.show();
            QTest::keyClick(&dialog, Qt::Key_Return);
            EXPECT_FALSE(dialog.isVisible());
            return dialog.result();
        });
        ShowWarning(nullptr, c.title, c.text);
        EXPECT_EQ(dialogs.CallsOf("ExecDialog").size(), 1u);
    }
}

// ---- ShowLogView

class LogViewTest : public ::testing::Test {
protected:
    // Declared before the dialogs, so it is destroyed after them; the folder and the files in it
    // go when the test ends.
    QTemporaryDir dir;
    TFakeDialogs dialogs;
    // Only builds a path in the temporary folder. Nothing is created, so a test can also use it to
    // name a file that does not exist.
    QString PathOf(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

TEST_F(LogViewTest, OpeningAnotherLogInTheViewerLeavesTheCallersLinesAlone)
{
    // The file mixes \r\n and \n on purpose. Both must end a line, no \r may stay in an item, and
    // the last line end must not add an empty fourth item.
    const QString other = PathOf("other.log");
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("first\r\nsecond\nthird\r\n");
    file.close();

    const QStringList log{"15/12/2026 09:07:03 : Processing", "15/12/2026 09:07:04 : Done"};
    QStringList shown;
    dialogs.openFileAnswers.push_back(other);
    dialogs.execAnswers.push_back([&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "View Last Processing Log");
        // Its designed size, cut to the screen where that is smaller.
        EXPECT_EQ(dialog.height(), 613);
        // On a screen with 800 usable pixels the width is 792; with 1024 it is the full 953, since
        // 1016 would be allowed.
        EXPECT_EQ(dialog.width(), std::min(953, dialog.screen()->availableGeometry().width() - 8));
        auto* list = Child<QListWidget>(dialog, "lbLog");
        EXPECT_EQ(ListItems(list), log);
        TFakeDialogs::Click(dialog, "btnOpenLog");
        // The items are copied while the dialog is still open and compared after ShowLogView has
        // returned.
        shown = ListItems(list);
        return TFakeDialogs::Click(dialog, "btnOK");
    });
    // The viewer shows the other file by now, but the caller's list must still hold its own two
    // lines.
    const QStringList copy = log;
    ShowLogView(nullptr, log);
    EXPECT_EQ(log, copy);
    EXPECT_EQ(shown, (QStringList{"first", "second", "third"}));
    ASSERT_EQ(dialogs.CallsOf("OpenFileName").size(), 1u);
    EXPECT_EQ(dialogs.CallsOf("OpenFileName")[0].filter, "Log Files (*.log)");
}

TEST_F(LogViewTest, SavesTheLinesShownOneLineEach)
{
    // The viewer is left through btnCancel after saving: the file is written at the click on
    // btnSaveLog and does not depend on how the viewer closes.
    const QString target = PathOf("saved.log");
    dialogs.saveFileAnswers.push_back(target);
    dialogs.execAnswers.push_back([](QDialog& dialog) {
        TFakeDialogs::Click(dialog, "btnSaveLog");
        return TFakeDialogs::Click(dialog, "btnCancel");
    });
    ShowLogView(nullptr, {"a : one", "", "b : three"});

    ASSERT_EQ(dialogs.CallsOf("SaveFileName").size(), 1u);
    EXPECT_EQ(dialogs.CallsOf("SaveFileName")[0].filter, "Log Files (*.log)");
    EXPECT_EQ(dialogs.CallsOf("SaveFileName")[0].defaultSuffix, ".log");
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The file is read without the Text flag, so these are the raw bytes: \n alone ends each line,
    // the last one included, and the empty item in the middle stays as an empty line.
    EXPECT_EQ(saved.readAll(), QByteArray("a : one\n\nb : three\n"));
    // A message box appears only when something goes wrong; a successful save says nothing.
    EXPECT_TRUE(dialogs.CallsOf("Message").empty());
}

TEST_F(LogViewTest, AFileThatCannotBeWrittenOrReadIsReportedAndTheViewerStaysOpen)
{
    // A regular file where a folder should be: no one, not even root, can write below it.
    const QString blocker = PathOf("blocker");
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString unwritable = blocker + "/saved.log";
    const QString missing = PathOf("missing.log");

    // The two failures come from different causes: the save path runs through a regular file, and
    // the file to open was never created.
    dialogs.saveFileAnswers.push_back(unwritable);
    dialogs.openFileAnswers.push_back(missing);
    dialogs.execAnswers.push_back([](QDialog& dialog) {
        dialog.show();
        TFakeDialogs::Click(dialog, "btnSaveLog");
        EXPECT_TRUE(dialog.isVisible());
        TFakeDialogs::Click(dialog, "btnOpenLog");
        EXPECT_TRUE(dialog.isVisible());
        // A failed open must leave the old lines in place, so the list may not be cleared before
        // the new file has been read.
        EXPECT_EQ(ListItems(Child<QListWidget>(dialog, "lbLog")), QStringList{"kept"});
        return TFakeDialogs::Click(dialog, "btnOK");
    });
    ShowLogView(nullptr, {"kept"});

    const auto messages = dialogs.CallsOf("Message");
    // The count is asserted first because the lines below index into the list. The order follows
    // the clicks: save, then open.
    ASSERT_EQ(messages.size(), 2u);
    // Only the start is compared. What follows the colon is left open, so the test does not fix
    // the wording of the reason.
    EXPECT_TRUE(messages[0].text.startsWith("Cannot write \"" + unwritable + "\": "))
        << messages[0].text.toStdString();
    EXPECT_TRUE(messages[1].text.startsWith("Cannot read \"" + missing + "\": "))
        << messages[1].text.toStdString();
    EXPECT_FALSE(QFile::exists(unwritable));
}

// ---- EditMask

TEST(MaskTest, SplitsAndJoinsMasks)
{
    // Entries are cut at semicolons and trimmed. One semicolon at the very end closes the last
    // entry and adds none: "*.a;;*.b;" gives three entries, the middle one empty. A blank after
    // that semicolon does start another entry, so "*.a; " gives two. Joining is therefore no exact
    // inverse: no entries and one empty entry both join to an empty text.
    struct Case {
        QString mask;
        QStringList entries;
        QString joined;  // OK without a change
    } cases[] = {
        {"", {}, ""},
        {"*.txt", {"*.txt"}, "*.txt"},
        {"*.htm; *.html", {"*.htm", "*.html"}, "*.htm;*.html"},
        {"*.a;;*.b;", {"*.a", "", "*.b"}, "*.a;;*.b"},
        {" \t*.a ;*.b\r\n", {"*.a", "*.b"}, "*.a;*.b"},
        {";", {""}, ""},
        {"*.a; ", {"*.a", ""}, "*.a;"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplitMask(c.mask), c.entries) << c.mask.toStdString();
        EXPECT_EQ(JoinMask(c.entries), c.joined) << c.mask.toStdString();

        // The same row is then sent through the dialog: the list must show what SplitMask gave,
        // and OK must return what JoinMask gave, so opening and accepting can tidy a mask.
        TFakeDialogs dialogs;
        QStringList shown;
        dialogs.execAnswers.push_back([&shown](QDialog& dialog) {
            shown = ListItems(Child<QListWidget>(dialog, "lbMask"));
            return TFakeDialogs::Click(dialog, "btnOK");
        });
        EXPECT_EQ(EditMask(nullptr, c.mask), c.joined) << c.mask.toStdString();
        EXPECT_EQ(shown, c.entries) << c.mask.toStdString();
    }
}

TEST(MaskTest, CancelOrTheCloseBoxReturnsTheMaskUnchanged)
{
    // The list is emptied before each way of closing, so a result built from the list would be an
    // empty text. The mask itself has a blank and a final semicolon that splitting and joining
    // would remove; getting it back letter for letter shows that the original string is returned.
    const std::function<int(QDialog&)> closings[] = {
        [](QDialog& d) { return TFakeDialogs::Click(d, "btnCancel"); },
        [](QDialog& d) { return TFakeDialogs::PressKey(d, Qt::Key_Escape); },
        [](QDialog& d) {
            d.show();
            d.close();
            return d.result();
        },
    };
    for (const auto& closing : closings) {
        TFakeDialogs dialogs;
        dialogs.execAnswers.push_back([&closing](QDialog& dialog) {
            Child<QListWidget>(dialog, "lbMask")->clear();
            return closing(dialog);
        });
        EXPECT_EQ(EditMask(nullptr, "*.a ; *.b;"), "*.a ; *.b;");
    }
}

// Runs the mask editor on `mask`, lets `edit` work on the dialog, and presses OK.
QString EditAndAccept(const QString& mask, const std::function<void(TfrmDLGMask&)>& edit)
{
    TFakeDialogs dialogs;
    dialogs.execAnswers.push_back([&edit](QDialog& dialog) {
        // The cast to a reference throws std::bad_cast if some other dialog was opened, so a wrong
        // dialog cannot pass unnoticed. It gives the edits access to slots such as btnDeleteClick.
        edit(dynamic_cast<TfrmDLGMask&>(dialog));
        return TFakeDialogs::Click(dialog, "btnOK");
    });
    return EditMask(nullptr, mask);
}

TEST(MaskTest, TheEditingButtons)
{
    // Each edit starts from its own mask and is judged by what OK returns. Some go through the
    // button and some call the slot directly.
    struct Case {
        const char* name;
        QString mask;
        std::function<void(TfrmDLGMask&)> edit;
        QString expected;
    } cases[] = {
        {"delete every item", "*.a;*.b",
         [](TfrmDLGMask& d) {
             Child<QListWidget>(d, "lbMask")->selectAll();
             TFakeDialogs::Click(d, "btnDelete");
         },
         ""},
        {"delete the selected items only", "*.a;*.b;*.c;*.d",
         [](TfrmDLGMask& d) {
             auto* list = Child<QListWidget>(d, "lbMask");
             // The chosen rows are not neighbours. Removing row 0 moves the old row 2 to row 1, so
             // deleting by row numbers noted beforehand would take the wrong entry.
             list->item(0)->setSelected(true);
             list->item(2)->setSelected(true);
             d.btnDeleteClick();
         },
         "*.b;*.d"},
        {"add a new entry as typed", "*.a",
         [](TfrmDLGMask& d) {
             // The blank typed after the entry must not reach the mask that comes back.
             Child<QLineEdit>(d, "txtMask")->setText("*.b ");
             TFakeDialogs::Click(d, "btnAdd");
         },
         "*.a;*.b"},
        {"the tool button adds too", "*.a",
         [](TfrmDLGMask& d) {
             Child<QLineEdit>(d, "txtMask")->setText("*.b");
             TFakeDialogs::Click(d, "ToolButton1");
         },
         "*.a;*.b"},
        {"Enter in the edit box adds and keeps the dialog open", "*.a",
         [](TfrmDLGMask& d) {
             // The dialog has to be visible for the keys to go to the focused edit box and for the
             // check below to mean anything. In a dialog Return normally presses the default
             // button as well, which would close the editor after the first entry.
             d.show();
             auto* text = Child<QLineEdit>(d, "txtMask");
             text->setFocus();
             QTest::keyClicks(text, "*.b");
             QTest::keyClick(text, Qt::Key_Return);
             EXPECT_TRUE(d.isVisible());
         },
         "*.a;*.b"},
        {"an entry differing only in case adds nothing", "*.txt",
         [](TfrmDLGMask& d) {
             // Duplicates are found without regard to case, and the spelling already in the list
             // stays.
             Child<QLineEdit>(d, "txtMask")->setText("*.TXT");
             d.btnAddClick();
         },
         "*.txt"},
        {"an empty text is added as an empty entry", "*.a",
         [](TfrmDLGMask& d) {
             Child<QLineEdit>(d, "txtMask")->clear();
             d.btnAddClick();
             // The rows are counted here because the empty entry is easy to miss in the result,
             // where it shows only as the final semicolon of "*.a;".
             EXPECT_EQ(Child<QListWidget>(d, "lbMask")->count(), 2);
         },
         "*.a;"},
        {"clicking an item edits it, save writes it back", "*.a;*.b",
         [](TfrmDLGMask& d) {
             auto* list = Child<QListWidget>(d, "lbMask");
             d.show();
             // The click goes to the viewport, the part of a list widget that receives mouse
             // events and whose coordinates visualItemRect uses. The dialog is shown first so that
             // the rows have been laid out.
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                               list->visualItemRect(list->item(1)).center());
             auto* text = Child<QLineEdit>(d, "txtMask");
             EXPECT_EQ(text->text(), "*.b");
             text->setText("*.c");
             // Save writes to the current item, which the click made the second one, so the first
             // entry is untouched.
             TFakeDialogs::Click(d, "btnSave");
         },
         "*.a;*.c"},
        {"edit and save without a current item do nothing", "*.a",
         [](TfrmDLGMask& d) {
             auto* list = Child<QListWidget>(d, "lbMask");
             // Without a current item there is nothing to read or to overwrite: edit must leave
             // the typed text alone, and save must neither change an entry nor add one.
             list->setCurrentItem(nullptr);
             auto* text = Child<QLineEdit>(d, "txtMask");
             text->setText("*.x");
             d.btnEditClick();
             EXPECT_EQ(text->text(), "*.x");
             d.btnSaveClick();
         },
         "*.a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EditAndAccept(c.mask, c.edit), c.expected) << c.name;
}

TEST(MaskTest, AddFromExampleTakesTheFilesExtensionInLowerCase)
{
    // Only what follows the last dot counts, so archive.tar.GZ gives *.gz. A name without a dot
    // gives a bare *, and an extension already listed adds nothing.
    struct Case {
        QString picked;
        QString expected;
    } cases[] = {
        {"/home/u/Report.HTML", "*.css;*.html"},
        {"/home/u/archive.tar.GZ", "*.css;*.gz"},
        {"/home/u/README", "*.css;*"},
        {"/home/u/style.CSS", "*.css"},  // already listed
        {"", "*.css"},                   // dialog cancelled
    };
    for (const Case& c : cases) {
        TFakeDialogs dialogs;
        // An empty file name is what a cancelled file picker returns.
        dialogs.openFileAnswers.push_back(c.picked);
        QString typed;
        dialogs.execAnswers.push_back([&typed](QDialog& dialog) {
            TFakeDialogs::Click(dialog, "btnAddFromExample");
            // Read before OK is clicked, while the dialog and its edit box still exist.
            typed = Child<QLineEdit>(dialog, "txtMask")->text();
            return TFakeDialogs::Click(dialog, "btnOK");
        });
        EXPECT_EQ(EditMask(nullptr, "*.css"), c.expected) << c.picked.toStdString();
        ASSERT_EQ(dialogs.CallsOf("OpenFileName").size(), 1u);
        // The picker is opened without a filter, so a file with any extension can serve as the
        // example.
        EXPECT_TRUE(dialogs.CallsOf("OpenFileName")[0].filter.isEmpty());
        // After a cancelled picker no mask has been made from a file, so the edit box is not
        // checked.
        if (!c.picked.isEmpty()) {
            EXPECT_TRUE(typed.startsWith('*'));
        }
    }
}

TEST(MaskTest, TheWindow)
{
    TFakeDialogs dialogs;
    dialogs.execAnswers.push_back([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "File Mask Editor");
        EXPECT_EQ(dialog.size(), QSize(361, 213));
        EXPECT_EQ(Child<QLineEdit>(dialog, "txtMask")->placeholderText(), "Use format *.ext");
        EXPECT_EQ(Child<QWidget>(dialog, "btnAddFromExample")->toolTip(),
                  "Add mask using file as example for extension");
        // Extended selection lets the user mark several separate rows with Ctrl or Shift, which
        // deleting more than one entry at once needs.
        EXPECT_EQ(Child<QListWidget>(dialog, "lbMask")->selectionMode(),
                  QAbstractItemView::ExtendedSelection);
        // The dialog is only looked at here, so it is turned down without pressing anything.
        return int(QDialog::Rejected);
    });
    EditMask(nullptr, "*.a");
}

} // namespace
} // namespace mivo
