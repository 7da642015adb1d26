// The plate panel on a real boiler-plate file in a temporary folder, with the real editor
// component and list; questions and names scripted through the dialog seam.
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include "base/clock.h"
#include "project/ini_store.h"
#include "ui/editor/boiler_plate_panel.h"
#include "ui/editor/editor_target.h"
#include "ui/fake_dialogs.h"
#include "test_files.h"

namespace mivo {
namespace {

using test::ReadText;
using test::WriteText;

using test::TEditorWindow;
using test::TFakeDialogs;

// Checks that the text in the editor and the sections of a plate file stay in step while plates
// are added, switched, stored and deleted. The file keeps the plate names as a numbered list in
// Boilers and the lines of a plate in a section named Plate_ plus its name. The fixture joins
// list, tool bar, document and panel, and its List and HasSection open the file anew, so they see
// what was written and not what the panel remembers. Dialogs run inside the panel call that raises
// them, so their answers are queued first. newPlate is the text a freshly added plate shows.
const TStringList newPlate = {"VAR0=", "VAR1=", "VAR2=", "VAR3=",    "VAR4=",    "VAR5=",
                              "VAR6=", "VAR7=", "VAR8=", "VAR9=", "OUTFILE=", "TEMPLATE="};

// Answers like TFakeDialogs and also keeps the text of every warning shown.
class TDialogs : public TFakeDialogs {
public:
    // The memo is read before the base class runs the scripted answer, so the text is kept
    // whatever that answer does to the dialog. A dialog named frmDLGWarning must have a memMSG
    // child, since the pointer is used directly.
    int ExecDialog(QDialog& dialog) override
    {
        if (dialog.objectName() == "frmDLGWarning")
            warnings << dialog.findChild<QPlainTextEdit*>("memMSG")->toPlainText();
        return TFakeDialogs::ExecDialog(dialog);
    }
    // Queues an answer for one dialog only, and must come before the click that raises the
    // question.
    void AnswerYes()
    {
        execAnswers.push_back([](QDialog& d) { return TFakeDialogs::Click(d, "BitBtn1"); });
    }
    QStringList warnings;
};

class BoilerPlatePanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp_.isValid());
        // Only the path is set here. A test that needs content writes it first; the others start
        // with no file on disk.
        file_ = tmp_.path().toStdString() + "/pages.mgBoiler";
        window_.SetFile(file_);
        lbBoiler_ = new QListWidget(&window_);
        lbBoiler_->setObjectName("lbBoiler");
        window_.layout()->addWidget(lbBoiler_);
        auto* bar = new QToolBar(&window_);
        bar->setObjectName("tbBoiler");
        panel_ = new TBoilerPlatePanel(lbBoiler_, bar, window_.document, window_, &window_);
        window_.resize(400, 300);
        // Mouse clicks are aimed at the rectangles of list rows, which need a window that is shown
        // and laid out.
        window_.show();
        // Plays the editor window's part when the panel asks for a file to be opened. LoadPlates
        // takes no path, so the document has to name the new file before it is called.
        window_.onLoadFile = [this](const std::string& path) {
            window_.SetFile(path);
            panel_->ForgetPlate();
            panel_->LoadPlates();
        };
    }

    void WriteFile(const std::string& text)
    {
        WriteText(file_, text);
    }

    // The file as the store reads it afresh.
    TStringList List(const std::string& section) const
    {
        TBigIniFile store(file_);
        TStringList list;
        store.ReadNumberedList(section, list, "");
        return list;
    }
    bool HasSection(const std::string& section) const
    {
        return TBigIniFile(file_).SectionExists(section);
    }

    // Queues the name, then clicks. The new plate becomes the current one, and a plate already on
    // screen is stored on the way.
    void Add(TDialogs& dialogs, const QString& name)
    {
        dialogs.inputAnswers.push_back(name);
        panel_->btnAddBoilerClick();
    }

    QStringList Items() const
    {
        QStringList items;
        for (int i = 0; i < lbBoiler_->count(); ++i)
            items << lbBoiler_->item(i)->text();
        return items;
    }

    // visualItemRect answers in viewport coordinates, so the click goes to the viewport and not to
    // the list itself. The row must exist.
    void ClickItem(int row)
    {
        const QRect rect = lbBoiler_->visualItemRect(lbBoiler_->item(row));
        QTest::mouseClick(lbBoiler_->viewport(), Qt::LeftButton, {}, rect.center());
    }

    // Declared first and so destroyed last: the folder outlives the window and the widgets it
    // owns.
    QTemporaryDir tmp_;
    std::string file_;
    TEditorWindow window_;
    QListWidget* lbBoiler_ = nullptr;
    TBoilerPlatePanel* panel_ = nullptr;
};

TEST_F(BoilerPlatePanelTest, AddingToAFileWithoutPlatesShowsANewPlateAndWritesOnlyTheList)
{
    TDialogs dialogs;
    // A file that does not exist yet counts as loaded, with a hint as the only sign.
    ASSERT_TRUE(panel_->LoadPlates());
    EXPECT_EQ(dialogs.warnings, QStringList({"To start a boiler plate, use the Add button to "
                                             "create a file specification."}));
    // The header gives the zero-based index of the current plate, then the number of plates: -1 /
    // 0 with none, 0 / 1 after the first add.
    EXPECT_EQ(panel_->HeaderText().toStdString(), "Plate: -1 / 0");

    Add(dialogs, "intro");
    const auto prompts = dialogs.CallsOf("InputBox");
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].caption, "mivoTXTGen");
    EXPECT_EQ(prompts[0].text, "Enter Boiler Plate Name:");
    EXPECT_EQ(prompts[0].dir, "");

    EXPECT_EQ(List("Boilers"), TStringList{"intro"});
    EXPECT_EQ(window_.document.Lines(), newPlate);
    // Putting the starting lines into the editor does not count as an edit.
    EXPECT_FALSE(window_.editor->isModified());
    EXPECT_EQ(panel_->CurrentPlate(), 0);
    EXPECT_EQ(panel_->HeaderText().toStdString(), "Plate: 0 / 1");
    // The new plate's own section waits for the next switch or store.
    EXPECT_FALSE(HasSection("Plate_intro"));

    // A plate that runs per row of a data file says which.
    window_.document.SetLines({"DATA = 'team.csv'", "OUTFILE=team/$FIELD=slug$.html"});
    // The header follows the text on screen, stored or not. The blanks around the equals sign and
    // the quotes are dropped, so DATA = 'team.csv' shows as team.csv.
    EXPECT_EQ(panel_->HeaderText().toStdString(), "Plate: 0 / 1 - a page per row of team.csv");
}

TEST_F(BoilerPlatePanelTest, NamesThatAreRefusedOrMissingAddNothing)
{
    TDialogs dialogs;
    panel_->LoadPlates();
    Add(dialogs, "Intro");
    window_.document.SetLines({"kept"});
    // A name that differs only in case from an existing one, an empty name, and no answer at all.
    for (const std::optional<QString>& answer :
         {std::optional<QString>("INTRO"), std::optional<QString>(""), std::optional<QString>()}) {
        dialogs.inputAnswers.push_back(answer);
        panel_->btnAddBoilerClick();
    }
    EXPECT_EQ(Items(), QStringList{"Intro"});
    // Had one of the three answers gone through, the starting lines of a new plate would stand
    // here.
    EXPECT_EQ(window_.document.Lines(), TStringList{"kept"});
    EXPECT_EQ(dialogs.warnings.size(), 1);  // only the one of the empty file

    // Without a file nothing is asked.
    window_.SetFile("");
    panel_->btnAddBoilerClick();
    panel_->btnDeleteBoilerClick();
    panel_->btnSaveBoilerClick();
    // One prompt from Add and three from the loop; the click without a file adds none.
    EXPECT_EQ(dialogs.CallsOf("InputBox").size(), 4u);
    EXPECT_EQ(dialogs.CallsOf("ExecDialog").size(), 1u);
}

TEST_F(BoilerPlatePanelTest, EverySwitchStoresThePlateOnScreenFirst)
{
    TDialogs dialogs;
    panel_->LoadPlates();
    Add(dialogs, "intro");
    const TStringList intro = {"OUTFILE=intro.html", "TEMPLATE=intro.mgTemplate"};
    window_.document.SetLines(intro);
    Add(dialogs, "outro");
    // Adding a plate is a switch too: the two lines were never stored by hand and reach the file
    // only as outro takes the screen.
    EXPECT_EQ(List("Plate_intro"), intro);
    EXPECT_EQ(window_.document.Lines(), newPlate);
    EXPECT_EQ(List("Boilers"), TStringList({"intro", "outro"}));

    // A click on the other plate stores the edits without a question.
    window_.document.SetLines({"OUTFILE=outro.html"});
    // Sets the flag, so that the check after the switch shows it being cleared.
    window_.editor->setModified(true);
    ClickItem(0);
    EXPECT_EQ(List("Plate_outro"), TStringList{"OUTFILE=outro.html"});
    EXPECT_EQ(window_.document.Lines(), intro);
    EXPECT_FALSE(window_.editor->isModified());
    EXPECT_EQ(panel_->HeaderText().toStdString(), "Plate: 0 / 2");
    EXPECT_EQ(dialogs.CallsOf("ExecDialog").size(), 1u);  // the empty file's warning only

    // A click on the plate already shown stores it and shows it again.
    window_.document.SetLines({"OUTFILE=first.html"});
    ClickItem(0);
    EXPECT_EQ(List("Plate_intro"), TStringList{"OUTFILE=first.html"});
    EXPECT_EQ(window_.document.Lines(), TStringList{"OUTFILE=first.html"});

    // Ctrl+click cannot leave the plate on screen unselected.
    const QRect shown = lbBoiler_->visualItemRect(lbBoiler_->item(0));
    QTest::mouseClick(lbBoiler_->viewport(), Qt::LeftButton, Qt::ControlModifier, shown.center());
    EXPECT_EQ(panel_->HeaderText().toStdString(), "Plate: 0 / 2");

    // Choosing a plate with the keyboard switches as a click does.
    window_.document.SetLines({"OUTFILE=keyboard.html"});
    lbBoiler_->setFocus();
    // Down moves from row 0 to row 1, so the text on screen goes to Plate_intro before the lines
    // of outro replace it.
    QTest::keyClick(lbBoiler_, Qt::Key_Down);
    EXPECT_EQ(panel_->CurrentPlate(), 1);
    EXPECT_EQ(List("Plate_intro"), TStringList{"OUTFILE=keyboard.html"});
    EXPECT_EQ(window_.document.Lines(), TStringList{"OUTFILE=outro.html"});

    // The store button and saving the file switch to the same plate.
    window_.document.SetLines({"OUTFILE=stored.html"});
    panel_->btnSaveBoilerClick();
    EXPECT_EQ(List("Plate_outro"), TStringList{"OUTFILE=stored.html"});
    window_.document.SetLines({"OUTFILE=saved.html"});
    const std::string copy = tmp_.path().toStdString() + "/copy.mgBoiler";
    // The copy is taken before SavePlates, so it already holds the Boilers list, which must come
    // through intact. The text on screen is looked for in the edited file, although the path
    // passed is the copy's.
    ASSERT_TRUE(QFile::copy(QString::fromStdString(file_), QString::fromStdString(copy)));
    ASSERT_TRUE(panel_->SavePlates(copy));
    EXPECT_EQ(List("Plate_outro"), TStringList{"OUTFILE=saved.html"});
    TStringList copied;
    TBigIniFile(copy).ReadNumberedList("Boilers", copied, "");
    EXPECT_EQ(copied, TStringList({"intro", "outro"}));
}

TEST_F(BoilerPlatePanelTest, LinesReadBackUnchanged)
{
    TDialogs dialogs;
    panel_->LoadPlates();
    Add(dialogs, "p");
    // Each line would suffer from careless reading: a second equals sign, blanks at both ends, a
    // line shaped like a section header, bytes beyond ASCII, and empty lines in the middle and at
    // the end. Stored as a numbered list, the third becomes the value of key 3, and a count of 7
    // keeps the last empty one.
    const TStringList lines = {"OUTFILE=a=b.html", "", "  TEMPLATE = x ", "[Plate_other]",
                               "SETTAG=T|#10#", "caf\xC3\xA9", ""};
    window_.document.SetLines(lines);
    panel_->btnSaveBoilerClick();

    // Opened afresh, the plate comes back line for line.
    panel_->ForgetPlate();
    // Emptied, so that the lines compared below can only come from the file.
    window_.document.SetLines({});
    ASSERT_TRUE(panel_->LoadPlates());
    EXPECT_EQ(window_.document.Lines(), lines);
    EXPECT_EQ(Items(), QStringList{"p"});
}

TEST_F(BoilerPlatePanelTest, DeletingGoesOnOnlyOnYes)
{
    TDialogs dialogs;
    panel_->LoadPlates();
    Add(dialogs, "intro");
    Add(dialogs, "outro");
    ClickItem(0);

    // No, and closing the question, keep the plate.
    dialogs.execAnswers.push_back([](QDialog& d) { return TFakeDialogs::Click(d, "BitBtn2"); });
    // A dialog rejects itself on close only while it is visible, hence the show before it.
    dialogs.execAnswers.push_back([](QDialog& d) {
        d.show();
        d.close();
        return d.result();
    });
    panel_->btnDeleteBoilerClick();
    panel_->btnDeleteBoilerClick();
    EXPECT_EQ(Items(), QStringList({"intro", "outro"}));
    const auto asked = dialogs.CallsOf("ExecDialog");
    // The hint about the empty file comes first, then the two questions, so index 1 is the first
    // question.
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[1].text, "frmAsk");

    // Yes erases the plate's section and shows the first remaining plate without storing the
    // deleted plate's text anywhere.
    ClickItem(1);
    // The click on row 0 stores this under outro, which gives the deletion below a known text to
    // show.
    window_.document.SetLines({"OUTFILE=outro.html"});
    ClickItem(0);
    // Left unstored on purpose. An ordinary switch would write it to Plate_intro and bring the
    // erased section back.
    window_.document.SetLines({"text of the deleted plate"});
    dialogs.AnswerYes();
    panel_->btnDeleteBoilerClick();
    EXPECT_EQ(Items(), QStringList{"outro"});
    EXPECT_FALSE(HasSection("Plate_intro"));
    EXPECT_EQ(List("Plate_outro"), TStringList{"OUTFILE=outro.html"});
    EXPECT_EQ(window_.document.Lines(), TStringList{"OUTFILE=outro.html"});
    // The list in the file follows at once, so the plate does not come back on reopening.
    EXPECT_EQ(List("Boilers"), TStringList{"outro"});
}

TEST_F(BoilerPlatePanelTest, DeletingTheOnlyPlateLeavesItsTextToNoPlate)
{
    TDialogs dialogs;
    panel_->LoadPlates();
    Add(dialogs, "only");
    window_.document.SetLines({"OUTFILE=only.html"});
    panel_->btnSaveBoilerClick();
    window_.document.SetLines({"unsaved"});
    dialogs.AnswerYes();
    panel_->btnDeleteBoilerClick();

    EXPECT_TRUE(Items().isEmpty());
    EXPECT_EQ(panel_->CurrentPlate(), -1);
    EXPECT_EQ(panel_->HeaderText().toStdString(), "Plate: -1 / 0");
    // With no plate left to show, the text stays on screen but belongs to none.
    EXPECT_EQ(window_.document.Lines(), TStringList{"unsaved"});
    EXPECT_FALSE(HasSection("Plate_only"));

    // The next plate starts new; the deleted plate's text is written nowhere.
    Add(dialogs, "next");
    EXPECT_EQ(window_.document.Lines(), newPlate);
    TBigIniFile store(file_);
    // Plate_only is erased and Plate_next is not written until a switch or store, so the list is
    // the only section.
    EXPECT_EQ(store.ReadSections(), TStringList{"Boilers"});
}

TEST_F(BoilerPlatePanelTest, NewBoilerPlateFileKeepsThePlatesOfAnExistingFile)
{
    // A fixed time makes the Created stamp predictable: 15 December 2026, 9:07:03 is written day
    // first and zero-padded as 15/12/2026 09:07:03.
    SetClockForTesting([] { return QDateTime(QDate(2026, 12, 15), QTime(9, 7, 3)); });
    // Two plates are listed but only a has a section, and the old stamp differs from the one
    // expected later.
    WriteFile("[Header]\r\nCreated=01/01/2020 10:00:00\r\n\r\n"
              "[Boilers]\r\nCount=2\r\n1=a\r\n2=b\r\n\r\n"
              "[Plate_a]\r\nCount=1\r\n1=OUTFILE=a.html\r\n\r\n");
    QAction* action = panel_->NewBoilerAction();
    EXPECT_EQ(action->objectName(), "actFileNewBoiler");
    EXPECT_EQ(action->text(), "New Boiler Plate File");
    EXPECT_EQ(action->shortcut(), QKeySequence("Ctrl+Alt+N"));

    TDialogs dialogs;
    window_.SetFile("");
    dialogs.saveFileAnswers.push_back(QString::fromStdString(file_));
    action->trigger();
    const auto saves = dialogs.CallsOf("SaveFileName");
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].caption, "Create a New Boiler Plate File...");
    EXPECT_EQ(saves[0].filter, "mivoTextGen Boiler Plate Files (*.mgBoiler)");
    EXPECT_EQ(saves[0].defaultSuffix, ".mgBoiler");

    EXPECT_EQ(TBigIniFile(file_).ReadString("Header", "Created", ""), "15/12/2026 09:07:03");
    EXPECT_EQ(List("Boilers"), TStringList({"a", "b"}));
    EXPECT_EQ(List("Plate_a"), TStringList{"OUTFILE=a.html"});
    // The panel opens the file through its host, and onLoadFile then reloads the list, which is
    // how the items below get there.
    EXPECT_EQ(window_.loaded, std::vector<std::string>{file_});
    EXPECT_TRUE(window_.panelShown);
    EXPECT_EQ(window_.projectMenuBuilds, 1);
    EXPECT_EQ(Items(), QStringList({"a", "b"}));
    EXPECT_EQ(window_.document.Lines(), TStringList{"OUTFILE=a.html"});
    EXPECT_TRUE(dialogs.warnings.isEmpty());

    // A name of another kind gets the boiler-plate extension: the text file stays as it was.
    const std::string notes = tmp_.path().toStdString() + "/notes.txt";
    WriteText(notes, "my notes\n");
    dialogs.saveFileAnswers.push_back(QString::fromStdString(notes));
    action->trigger();
    // The extension is appended, not exchanged: notes.txt becomes notes.txt.mgBoiler.
    EXPECT_EQ(window_.loaded.back(), notes + ".mgBoiler");
    EXPECT_EQ(ReadText(notes), "my notes\n");
    EXPECT_EQ(dialogs.warnings, QStringList({"To start a boiler plate, use the Add button to "
                                             "create a file specification."}));

    // Cancel does nothing.
    action->trigger();
    EXPECT_EQ(window_.loaded.size(), 2u);
    // The clock is set outside the fixture, so it has to be put back before other tests run.
    SetClockForTesting({});
}

TEST_F(BoilerPlatePanelTest, TheButtonsOfTheToolBarRunAddDeleteAndStore)
{
    // A window's tool bar that already holds one of the buttons, still disabled.
    QToolBar bar;
    QAction* own = bar.addAction("Add plate");
    own->setObjectName("actbtnAddBoiler");
    own->setEnabled(false);
    // The buttons are looked up by widget name, which is separate from the action's name.
    bar.widgetForAction(own)->setObjectName("btnAddBoiler");
    QListWidget list;
    // A second panel on the same document, with its own list and bar. It is declared after them
    // and so destroyed before them.
    TBoilerPlatePanel panel(&list, &bar, window_.document, window_, &window_);
    bar.show();

    for (const char* name : {"btnAddBoiler", "btnDeleteBoiler", "btnSaveBoiler"}) {
        SCOPED_TRACE(name);
        const auto buttons = bar.findChildren<QToolButton*>(name);
        // Exactly one button per name: the existing one is taken over and enabled, not doubled.
        ASSERT_EQ(buttons.size(), 1);
        EXPECT_TRUE(buttons[0]->isEnabled());
    }
    TDialogs dialogs;
    dialogs.inputAnswers.push_back(QString("intro"));
    QTest::mouseClick(bar.findChild<QToolButton*>("btnAddBoiler"), Qt::LeftButton);
    ASSERT_EQ(list.count(), 1);
    window_.document.SetLines({"OUTFILE=x"});
    QTest::mouseClick(bar.findChild<QToolButton*>("btnSaveBoiler"), Qt::LeftButton);
    EXPECT_EQ(List("Plate_intro"), TStringList{"OUTFILE=x"});
    dialogs.AnswerYes();
    QTest::mouseClick(bar.findChild<QToolButton*>("btnDeleteBoiler"), Qt::LeftButton);
    EXPECT_EQ(list.count(), 0);
}

TEST_F(BoilerPlatePanelTest, AFileThatCannotBeWrittenGivesAMessageAndKeepsTheText)
{
    // A plain file where the folder should be: no user may write below it.
    const std::string blocker = tmp_.path().toStdString() + "/blocker";
    // Opening for writing creates the file, and the temporary object closes it at the end of the
    // statement.
    QFile(QString::fromStdString(blocker)).open(QIODevice::WriteOnly);
    window_.SetFile(blocker + "/pages.mgBoiler");
    TDialogs dialogs;
    panel_->LoadPlates();
    window_.document.SetLines({"typed before"});
    Add(dialogs, "intro");
    // The hint from LoadPlates, then the failed write.
    ASSERT_EQ(dialogs.warnings.size(), 2);
    // rfind with position 0 tests for a prefix; the reason that follows depends on the system and
    // is left open.
    EXPECT_EQ(dialogs.warnings[1].toStdString().rfind(
                  "Cannot write \"" + window_.File() + "\": ", 0),
              0u)
        << dialogs.warnings[1].toStdString();
    EXPECT_EQ(window_.document.Lines(), TStringList{"typed before"});
    EXPECT_FALSE(panel_->SavePlates(window_.File()));
    EXPECT_EQ(dialogs.warnings.size(), 3);
}

} // namespace
} // namespace mivo
