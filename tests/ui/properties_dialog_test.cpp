// The project properties dialog on a real project file in a temporary folder, answered through
// the scripted dialog seam: the tag commands write the file at once, OK applies and saves.
#include <optional>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <map>

#include "project/ini_store.h"
#include "project/project_file.h"
#include "project/project_state.h"
#include "ui/fake_dialogs.h"
#include "ui/common/ask_dialog.h"
#include "ui/main/main_window.h"
#include "ui/main/properties_dialog.h"
#include "ui/main/tag_names_dialog.h"
#include "test_files.h"
#include "test_home.h"

namespace mivo {
namespace {

using test::ReadText;

using test::Child;
using test::TFakeDialogs;

using TTags = std::vector<std::pair<std::string, TStringList>>;

// Opens a new store on each call, so the result is what the file holds now and not what a dialog
// keeps in memory. A section that does not exist gives an empty list.
TStringList NumberedList(const std::string& path, const std::string& section)
{
    TStringList list;
    TBigIniFile(path).ReadNumberedList(section, list, "");
    return list;
}

// Custom tags as the dialog writes them: the list "MojoTags" and one section per tag.
void WriteTags(const std::string& path, const TTags& tags)
{
    TBigIniFile ini(path);
    TStringList names;
    for (const auto& [name, lines] : tags) {
        names.push_back(name);
        // The name is stored beside the numbered lines, so a tag without lines still has a section
        // that SectionExists can find.
        ini.WriteString("tag_" + name, "TagName", name);
        ini.WriteNumberedList("tag_" + name, lines);
    }
    // The list decides which tags the dialog shows. Sections left from earlier calls are not
    // removed here, so a test that needs a fresh start must delete the file first.
    ini.WriteNumberedList("MojoTags", names);
}

QStringList QLines(const TStringList& lines)
{
    QStringList list;
    for (const std::string& line : lines)
        list << QString::fromStdString(line);
    return list;
}

// Reads the tag list from top to bottom; column 0 holds the names and column 1 the contents.
QStringList Rows(QDialog& dialog, int column = 0)
{
    auto* list = Child<QTreeWidget>(dialog, "lvTags");
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        rows << list->topLevelItem(i)->text(column);
    return rows;
}

// Replaces the selection instead of adding to it. The row numbers must exist, as the items are
// used without a check.
void SelectRows(QDialog& dialog, std::initializer_list<int> rows)
{
    auto* list = Child<QTreeWidget>(dialog, "lvTags");
    list->clearSelection();
    for (int row : rows)
        list->topLevelItem(row)->setSelected(true);
}

// Shows the tag page and presses one of its tool buttons, as the user does.
void Press(QDialog& dialog, const char* button)
{
    auto* tree = Child<QTreeWidget>(dialog, "tvSelector");
    // Entry 3 is the MojoTags page, the order that OpensOnTheProjectItsNotesAndItsTags checks.
    tree->setCurrentItem(tree->topLevelItem(3));
    dialog.show();
    Child<QToolButton>(dialog, button)->click();
}

// Types a tag into the fields and adds it.
void AddTag(QDialog& dialog, const QString& name, const QString& contents)
{
    // Tells nothing about success. A caller sees it from the rows and the fields: an accepted tag
    // empties both fields, a failed one leaves them filled.
    Child<QLineEdit>(dialog, "txtTagName")->setText(name);
    Child<QPlainTextEdit>(dialog, "memTagContents")->setPlainText(contents);
    Press(dialog, "btnAddTag");
}

// Turns an answer into the code a finished question dialog returns. Cancel has no button code of
// its own here and becomes Rejected, which is what a Qt dialog gives when it is closed without a
// choice.
int Answer(TAskResult answer)
{
    switch (answer) {
    case TAskResult::Yes: return TfrmAsk::ResultYes;
    case TAskResult::No: return TfrmAsk::ResultNo;
    case TAskResult::Cancel: break;
    }
    return QDialog::Rejected;
}

// Each test hands Open a script that plays the user: the fake dialog seam runs it in place of the
// modal loop, and its return value is the dialog's result. Dialogs opened from inside, such as
// questions, warnings or the larger editor, take their answers from the same queue, so the script
// pushes those just before the click that needs them.
class PropertiesDialogTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    TFakeDialogs dialogs;
    TProjectState state;
    std::string file;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        file = Path("job.mgproj");
        // The command refuses a project without a file name, so this has to be set before any test
        // opens the dialog.
        state.project.FileName = file;
        state.project.Title = "Job";
        state.project.TempFileOutExt = ".txt";
        state.project.Created = QDateTime(QDate(2026, 3, 4), QTime(10, 0));
        state.project.Modified = QDateTime(QDate(2026, 12, 15), QTime(9, 0));
        // Gives the dialog a real file to work on. Fields that a test changes in the state
        // afterwards are not in that file.
        ASSERT_TRUE(SaveProject(state, file));
    }

    std::string Path(const char* name) const { return dir.filePath(name).toStdString(); }

    // Opens the dialog on `state`, runs `script` inside it and returns what the command gave.
    bool Open(std::function<int(QDialog&)> script)
    {
        // The script is queued first because ShowPropertiesDialog returns only after the dialog
        // has ended. The result is true after OK and false after Rejected.
        dialogs.execAnswers.push_back(std::move(script));
        return ShowPropertiesDialog(nullptr, state);
    }

    // The next question is answered with `answer`; its text is recorded.
    void AnswerNextAsk(TAskResult answer)
    {
        dialogs.execAnswers.push_back([this, answer](QDialog& dialog) {
            auto* ask = qobject_cast<TfrmAsk*>(&dialog);
            // A dialog of another type is recorded by its object name, so a wrong dialog shows up
            // as a readable mismatch in the list of questions.
            questions << (ask ? ask->Question() : dialog.objectName());
            return Answer(answer);
        });
    }

    QStringList questions;
};

TEST_F(PropertiesDialogTest, AnUntitledProjectOnlyWarns)
{
    state.project.FileName.clear();
    QString warning;
    dialogs.execAnswers.push_back([&warning](QDialog& dialog) {
        warning = dialog.windowTitle() + " / " + Child<QPlainTextEdit>(dialog, "memMSG")->toPlainText();
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(ShowPropertiesDialog(nullptr, state));
    EXPECT_EQ(warning, "mivoTXTGen / There is no filename!");
    // The warning is the one dialog that ran, so the properties dialog itself was never shown.
    EXPECT_EQ(dialogs.CallsOf("ExecDialog").size(), 1u);
}

TEST_F(PropertiesDialogTest, OpensOnTheProjectItsNotesAndItsTags)
{
    // These fields are changed after SetUp saved the project and are not saved again, so the boxes
    // can only show them if the dialog reads the state and not the file.
    Project& p = state.project;
    p.Author = "Ada";
    p.Subject = "Sheets";
    p.EMail = "ada@example.com";
    p.Website = "https://ada.example";
    p.Copyright = "Copyright © 2023, Ada";
    p.TagLine = "lines";
    p.Tags = "one two";
    p.Mask = "*.txt";
    p.CopyMask = "*.png";
    p.SourceDir = Path("src") + "/";
    p.DestDir = Path("out") + "/";
    p.Recurse = true;
    p.MaintainDirs = false;
    p.Overwrite = true;
    p.TempFileOutExt = ".htm";
    WriteTags(file, {{"Alpha", {"a1", "a2"}}, {"beta", {}}});
    // The empty line and the leading tab are there to prove that notes are kept line by line and
    // not trimmed.
    TBigIniFile(file).WriteNumberedList("Notes", {"first", "", "\tthird"});
    // Taken after the tags and notes are written, so the comparison at the end covers just the
    // dialog's own work: opening, paging and cancelling must not touch the file.
    const std::string before = ReadText(file);

    EXPECT_FALSE(Open([&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "mivoGen :: File Properties");
        EXPECT_EQ(Child<QStackedWidget>(dialog, "nbSelector")->currentWidget()->objectName(),
                  "Page1");
        // Each tree entry shows its page.
        auto* tree = Child<QTreeWidget>(dialog, "tvSelector");
        const char* entries[] = {"General Properties", "Notes", "Project Settings", "MojoTags"};
        const char* pages[] = {"Page1", "pgNotes", "pgSettings", "pgMojoTags"};
        // The dialog starts on entry 0, so beginning with 3 makes each step a real change of the
        // current item. Ending on 0 also proves the way back to the first page.
        for (int i : {3, 1, 2, 0}) {
            EXPECT_EQ(tree->topLevelItem(i)->text(0), entries[i]);
            tree->setCurrentItem(tree->topLevelItem(i));
            EXPECT_EQ(Child<QStackedWidget>(dialog, "nbSelector")->currentWidget()->objectName(),
                      pages[i]);
        }
        // The keys are pointers and sort by address, so the boxes are checked in no particular
        // order; that does not matter here.
        const std::map<const char*, QString> boxes = {
            {"txtTitle", "Job"}, {"txtAuthor", "Ada"}, {"txtSubject", "Sheets"},
            {"txtEMail", "ada@example.com"}, {"txtWebsite", "https://ada.example"},
            {"txtCopyright", "Copyright © 2023, Ada"}, {"txtTagLine", "lines"},
            {"txtTags", "one two"}, {"txtMask", "*.txt"}, {"txtCopyMask", "*.png"},
            {"deSource", QString::fromStdString(Path("src") + "/")},
            {"deDestination", QString::fromStdString(Path("out") + "/")}, {"txtOutExt", ".htm"},
            {"txtTagName", ""}};
        for (const auto& [name, text] : boxes)
            EXPECT_EQ(Child<QLineEdit>(dialog, name)->text(), text) << name;
        EXPECT_EQ(Child<QDateEdit>(dialog, "deCreated")->date(), QDate(2026, 3, 4));
        EXPECT_EQ(Child<QDateEdit>(dialog, "deModified")->date(), QDate(2026, 12, 15));
        // Day before month: 4 March is shown as 04/03/2026, and a swapped format would give
        // 03/04/2026.
        EXPECT_EQ(Child<QDateEdit>(dialog, "deCreated")->text(), "04/03/2026");
        auto* options = Child<QListWidget>(dialog, "lbOptions");
        EXPECT_EQ(options->item(0)->checkState(), Qt::Checked);
        // Only MaintainDirs was set to false above, so the second option is its box.
        EXPECT_EQ(options->item(1)->checkState(), Qt::Unchecked);
        EXPECT_EQ(options->item(2)->checkState(), Qt::Checked);
        EXPECT_EQ(Child<QPlainTextEdit>(dialog, "memNotes")->toPlainText(), "first\n\n\tthird");
        EXPECT_EQ(Rows(dialog), (QStringList{"Alpha", "beta"}));
        // The contents column ends each line with a line break, so a1 and a2 become "a1\na2\n" and
        // a tag without lines stays empty.
        EXPECT_EQ(Rows(dialog, 1), (QStringList{"a1\na2\n", ""}));
        EXPECT_EQ(Child<QLabel>(dialog, "lblWritesDirectly")->text(),
                  "This writes directly to the project file!");
        // Letters typed into the tags box become capitals.
        auto* tags = Child<QLineEdit>(dialog, "txtTags");
        tags->clear();
        // Sends real key events instead of setting the text, since the capitals are promised for
        // typed letters.
        QTest::keyClicks(tags, "ab c");
        EXPECT_EQ(tags->text(), "AB C");
        return int(QDialog::Rejected);
    }));
    EXPECT_EQ(ReadText(file), before);
    // The typed "AB C" stayed in the box: without OK nothing goes back to the project.
    EXPECT_EQ(state.project.Tags, "one two");
}

TEST_F(PropertiesDialogTest, TagNamesLoseTheirHashMarksAndCancelKeepsTheTags)
{
    EXPECT_FALSE(Open([](QDialog& dialog) {
        // Marks are removed wherever they stand: "#Name#" gives Name, "a#b#c" gives abc, and "###"
        // leaves an empty name that is accepted as a tag too.
        AddTag(dialog, "#Name#", "n");
        AddTag(dialog, "###", "empty name");
        AddTag(dialog, "a#b#c", "abc");
        // A successful add empties both fields, ready for the next tag.
        EXPECT_EQ(Child<QLineEdit>(dialog, "txtTagName")->text(), "");
        EXPECT_EQ(Child<QPlainTextEdit>(dialog, "memTagContents")->toPlainText(), "");
        return int(QDialog::Rejected);
    }));
    // Cancel after adding: the tags stay in the file and in "MojoTags".
    EXPECT_EQ(NumberedList(file, "MojoTags"), (TStringList{"Name", "", "abc"}));
    const struct {
        std::string name;
        TStringList lines;
    } stored[] = {{"Name", {"n"}}, {"", {"empty name"}}, {"abc", {"abc"}}};
    for (const auto& tag : stored) {
        // The default differs from every stored name, so a missing key cannot pass for the tag
        // with the empty name.
        EXPECT_EQ(TBigIniFile(file).ReadString("tag_" + tag.name, "TagName", "<none>"), tag.name);
        EXPECT_EQ(NumberedList(file, "tag_" + tag.name), tag.lines) << tag.name;
    }
}

TEST_F(PropertiesDialogTest, ANameThatDiffersOnlyInCaseIsRefused)
{
    WriteTags(file, {{"Alpha", {"a"}}});
    const std::string before = ReadText(file);
    QStringList warnings;
    Open([&](QDialog& dialog) {
        // The second name differs from Alpha in both case and marks, so it is refused only if the
        // marks are removed before the names are compared.
        for (const char* name : {"ALPHA", "#alpha#"}) {
            // Queued before the click, because the warning opens while AddTag is still running.
            dialogs.execAnswers.push_back([&warnings](QDialog& warning) {
                warnings << warning.windowTitle() + " / " +
                                Child<QPlainTextEdit>(warning, "memMSG")->toPlainText();
                return int(QDialog::Rejected);
            });
            AddTag(dialog, name, "other");
        }
        EXPECT_EQ(Rows(dialog), QStringList{"Alpha"});
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(warnings, QStringList(2, "mivoTextGen / That tag already exists!"));
    // A refused name must not write anything, not even a section without a list entry.
    EXPECT_EQ(ReadText(file), before);
}

TEST_F(PropertiesDialogTest, ContentIsStoredTrimmedAsAWhole)
{
    Open([](QDialog& dialog) {
        // Only the outer ends are trimmed: the blank lines and the indent before first go, as do
        // the tab, space and line breaks after second. The two spaces after first and the tab
        // before second lie inside the text and stay.
        AddTag(dialog, "T", "\n\n  first  \n\tsecond\t \n\n");
        EXPECT_EQ(Rows(dialog, 1), QStringList{"first  \n\tsecond\n"});
        return int(QDialog::Rejected);
    });
    // In the file the text is split into lines again, without the final line break the row shows.
    EXPECT_EQ(NumberedList(file, "tag_T"), (TStringList{"first  ", "\tsecond"}));
}

TEST_F(PropertiesDialogTest, EditingTheSelectedTagLoadsAndSavesItsFields)
{
    WriteTags(file, {{"Alpha", {"a"}}, {"Beta", {"b1", "b2"}}});
    Open([](QDialog& dialog) {
        SelectRows(dialog, {1});
        // ToolButton3 copies the selected row into the fields. The memo gets "b1\nb2", without the
        // line break that ends the text in the row.
        Press(dialog, "ToolButton3");
        EXPECT_EQ(Child<QLineEdit>(dialog, "txtTagName")->text(), "Beta");
        EXPECT_EQ(Child<QPlainTextEdit>(dialog, "memTagContents")->toPlainText(), "b1\nb2");
        // A changed name renames the row; the former section stays, unlisted.
        Child<QLineEdit>(dialog, "txtTagName")->setText("#Gamma#");
        Child<QPlainTextEdit>(dialog, "memTagContents")->setPlainText("g ");
        // ToolButton4 writes the fields back to the selected row under the usual rules: the marks
        // leave the name and the space after g is trimmed. The row keeps its place in the list.
        Press(dialog, "ToolButton4");
        EXPECT_EQ(Rows(dialog), (QStringList{"Alpha", "Gamma"}));
        EXPECT_EQ(Rows(dialog, 1), (QStringList{"a\n", "g\n"}));
        return int(QDialog::Rejected);
    });
    // The dialog was closed with Rejected, yet the new name is listed, so saving an edit writes
    // "MojoTags" at once.
    EXPECT_EQ(NumberedList(file, "MojoTags"), (TStringList{"Alpha", "Gamma"}));
    EXPECT_EQ(NumberedList(file, "tag_Gamma"), TStringList{"g"});
    EXPECT_EQ(NumberedList(file, "tag_Beta"), (TStringList{"b1", "b2"}));
}

TEST_F(PropertiesDialogTest, DeletingGoesOnOnlyOnAnExplicitYes)
{
    const struct {
        TAskResult answer;
        TStringList listed;
    } cases[] = {
        {TAskResult::Yes, {"A", "C"}},
        {TAskResult::No, {"A", "B", "C", "D"}},
        {TAskResult::Cancel, {"A", "B", "C", "D"}},  // the question's close box
    };
    for (const auto& c : cases) {
        // Written anew for each answer, since the first round really deletes B and D.
        WriteTags(file, {{"A", {"a"}}, {"B", {"b"}}, {"C", {"c"}}, {"D", {"d"}}});
        questions.clear();
        Open([&](QDialog& dialog) {
            // Two rows that are not neighbours: once B is gone, D moves from row 3 to row 2, so
            // deleting by the old row numbers would miss it. A and C must be what is left.
            SelectRows(dialog, {1, 3});
            AnswerNextAsk(c.answer);
            Press(dialog, "ToolButton6");
            EXPECT_EQ(Rows(dialog).size(), qsizetype(c.listed.size()));
            return int(QDialog::Rejected);
        });
        EXPECT_EQ(questions, QStringList{"Are you sure?"});
        EXPECT_EQ(NumberedList(file, "MojoTags"), c.listed);
        // The sections have to follow the list: both are gone after Yes, and both remain after No
        // or the close box.
        const bool deleted = c.answer == TAskResult::Yes;
        for (const char* name : {"B", "D"})
            EXPECT_EQ(TBigIniFile(file).SectionExists(std::string("tag_") + name), !deleted);
        EXPECT_TRUE(TBigIniFile(file).SectionExists("tag_C"));
    }
}

TEST_F(PropertiesDialogTest, ImportSkipsExistingNamesAndReportsTheCounts)
{
    const std::string source = Path("other.mgproj");
    // The order and the mixed case are deliberate input: the selection dialog must sort the names,
    // and alpha must count as the Alpha that already exists.
    WriteTags(source, {{"Gamma", {"g"}}, {"alpha", {"other a"}}, {"Beta", {"b1", "b2"}}});

    struct Case {
        const char* what;
        TTags existing;
        // Runs as the answer to the dialog opened by the import button, and its return value
        // decides whether anything is imported.
        std::function<int(QDialog&)> pick;  // answers the tag-names dialog
        const char* message;
        TStringList rows;
        TStringList gamma;  // the section "tag_Gamma" afterwards
    } cases[] = {
        {"all ticked", {{"Alpha", {"a"}}},
         [](QDialog& names) {
             EXPECT_EQ(names.windowTitle(), "Select Tags To Import");
             auto* list = Child<QListWidget>(names, "lbTags");
             QStringList items;
             for (int i = 0; i < list->count(); ++i) {
                 items << list->item(i)->text();
                 EXPECT_EQ(list->item(i)->checkState(), Qt::Checked);
             }
             // Sorted without regard to case; a plain character order would put alpha last. The
             // row that picks a single tag relies on this order, where item 2 is Gamma.
             EXPECT_EQ(items, (QStringList{"alpha", "Beta", "Gamma"}));
             return TFakeDialogs::Click(names, "btnOK");
         },
         "Imported: 2\nSkipped due to existing: 1", {"Alpha", "Beta", "Gamma"}, {"g"}},
        {"all exist already", {{"GAMMA", {}}, {"Alpha", {}}, {"beta", {}}},
         [](QDialog& names) { return TFakeDialogs::Click(names, "btnOK"); },
         "Imported: 0\nSkipped due to existing: 3", {"GAMMA", "Alpha", "beta"}, {}},
        {"one picked", {},
         [](QDialog& names) {
             names.show();
             Child<QToolButton>(names, "ToolButton3")->click();  // untick all
             // After everything is unticked this leaves Gamma alone. Inverting twice has to give
             // the same choice back, so the counts are one imported and none skipped: unticked
             // names are not counted as skipped.
             Child<QListWidget>(names, "lbTags")->item(2)->setCheckState(Qt::Checked);
             Child<QToolButton>(names, "ToolButton4")->click();  // invert
             Child<QToolButton>(names, "ToolButton4")->click();
             return TFakeDialogs::Click(names, "btnOK");
         },
         "Imported: 1\nSkipped due to existing: 0", {"Gamma"}, {"g"}},
        {"cancelled", {{"Alpha", {"a"}}},
         [](QDialog& names) { return TFakeDialogs::Click(names, "btnCancel"); },
         "Imported: 0\nSkipped due to existing: 0", {"Alpha"}, {}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, sections from the previous round, such as an imported "tag_Gamma", would
        // stay in the file and spoil the check of its contents.
        QFile::remove(QString::fromStdString(file));
        WriteTags(file, c.existing);
        dialogs.calls.clear();
        dialogs.openFileAnswers.push_back(QString::fromStdString(source));
        TStringList listedBefore = NumberedList(file, "MojoTags");
        Open([&](QDialog& dialog) {
            // Pushed inside the script, so it is there when the import button opens the list of
            // names. The file to import from was already queued outside.
            dialogs.execAnswers.push_back(c.pick);
            Press(dialog, "btnImportFromProject");
            EXPECT_EQ(Rows(dialog), QLines(c.rows));
            return int(QDialog::Rejected);
        });
        const auto picks = dialogs.CallsOf("OpenFileName");
        ASSERT_EQ(picks.size(), 1u);
        EXPECT_EQ(picks[0].caption, "Import MojoTags from existing Project");
        const auto messages = dialogs.CallsOf("Message");
        ASSERT_EQ(messages.size(), 1u);
        // The counts add up over the ticked names: with all three ticked and Alpha present, two
        // are imported and one is skipped. A cancelled choice still reports, with two zeros.
        EXPECT_EQ(messages[0].text, c.message);
        // Imported sections are in the file, but Cancel leaves "MojoTags" as it was.
        EXPECT_EQ(NumberedList(file, "MojoTags"), listedBefore);
        for (const std::string& row : c.rows) {
            // The rows include imported tags, which have their section in the file although the
            // list does not name them yet.
            EXPECT_TRUE(TBigIniFile(file).SectionExists("tag_" + row)) << row;
        }
        // An existing tag keeps its own contents: GAMMA had no lines, so it must still have none
        // after the import was skipped.
        EXPECT_EQ(NumberedList(file, "tag_Gamma"), c.gamma);
    }
}

TEST_F(PropertiesDialogTest, OkWritesTheNotesAfterTheTagsAndSavesTheProject)
{
    WriteTags(file, {{"Old", {"o"}}});
    EXPECT_TRUE(Open([](QDialog& dialog) {
        Child<QPlainTextEdit>(dialog, "memNotes")->setPlainText("note one\n\n\tnote three");
        // Adding writes to the file at once, between the typing of the notes and OK. The checks
        // below want both, so OK must not put back an older copy of the file.
        AddTag(dialog, "New", "fresh");
        Child<QLineEdit>(dialog, "txtSubject")->setText("Subject typed");
        return TFakeDialogs::Click(dialog, "btnOK");
    }));
    EXPECT_EQ(NumberedList(file, "Notes"), (TStringList{"note one", "", "\tnote three"}));
    EXPECT_EQ(NumberedList(file, "MojoTags"), (TStringList{"Old", "New"}));
    EXPECT_EQ(NumberedList(file, "tag_New"), TStringList{"fresh"});
    EXPECT_EQ(NumberedList(file, "tag_Old"), TStringList{"o"});
    EXPECT_EQ(state.project.Subject, "Subject typed");
    EXPECT_EQ(TBigIniFile(file).ReadString("Properties", "Subject", ""), "Subject typed");
    // OK saves the project as well as applying the fields, so no unsaved change remains.
    EXPECT_FALSE(state.project.Dirty);
}

TEST_F(PropertiesDialogTest, OkAlsoListsImportedTags)
{
    const std::string source = Path("other.mgproj");
    WriteTags(source, {{"Imported", {"i"}}});
    dialogs.openFileAnswers.push_back(QString::fromStdString(source));
    EXPECT_TRUE(Open([this](QDialog& dialog) {
        // The queued file answer is used first, then this one ticks off the list of names with all
        // of them selected, as they are by default.
        dialogs.execAnswers.push_back(
            [](QDialog& names) { return TFakeDialogs::Click(names, "btnOK"); });
        Press(dialog, "btnImportFromProject");
        return TFakeDialogs::Click(dialog, "btnOK");
    }));
    // An import followed by Cancel leaves this list alone; OK is the step that adds the imported
    // names to it.
    EXPECT_EQ(NumberedList(file, "MojoTags"), TStringList{"Imported"});
}

TEST_F(PropertiesDialogTest, ContentToolBarMovesTextBetweenFilesAndTheLargerEditor)
{
    const QString text = dir.filePath("in.txt");
    {
        QFile in(text);
        // Opened without text mode, so the bytes reach the disk exactly as given, with both
        // characters of each line end.
        ASSERT_TRUE(in.open(QIODevice::WriteOnly));
        in.write("one\r\ntwo\r\n");
    }
    const QString saved = dir.filePath("out.txt");
    // Used in order: ToolButton7 loads the first file, while ToolButton9 only inserts the second
    // one's name, so that file need not exist.
    dialogs.openFileAnswers = {text, "/picked/file name.dat"};
    dialogs.saveFileAnswers = {saved};
    Open([&](QDialog& dialog) {
        auto* memo = Child<QPlainTextEdit>(dialog, "memTagContents");
        Press(dialog, "ToolButton7");
        // The line ends are reduced to single line breaks and the last one is dropped.
        EXPECT_EQ(memo->toPlainText(), "one\ntwo");
        // The file name replaces the selection at the caret.
        QTextCursor cursor = memo->textCursor();
        // Positions count from 0 and the line break is one character: "one" takes 0 to 2, the
        // break 3 and "two" 4 to 6, so 4 to 7 selects "two".
        cursor.setPosition(4);
        cursor.setPosition(7, QTextCursor::KeepAnchor);
        memo->setTextCursor(cursor);
        Press(dialog, "ToolButton9");
        EXPECT_EQ(memo->toPlainText(), "one\n/picked/file name.dat");
        // Saves the memo as it is now. The edits made further down must not show in the saved
        // file, which is checked after the dialog has closed.
        Press(dialog, "ToolButton11");

        // The larger editor: OK hands its lines back, Cancel keeps the box as it was.
        dialogs.execAnswers.push_back([](QDialog& editor) {
            EXPECT_EQ(editor.windowTitle(), "mivoTXTGen");
            auto* edit = Child<QPlainTextEdit>(editor, "memEdit");
            EXPECT_EQ(edit->toPlainText(), "one\n/picked/file name.dat");
            edit->setPlainText("edited\nlines");
            return TFakeDialogs::Click(editor, "btnOK");
        });
        Press(dialog, "btnTextEditor");
        EXPECT_EQ(memo->toPlainText(), "edited\nlines");
        // The editor is changed before it is cancelled; without that change the check could not
        // tell a dropped text from one handed back.
        dialogs.execAnswers.push_back([](QDialog& editor) {
            Child<QPlainTextEdit>(editor, "memEdit")->setPlainText("dropped");
            return TFakeDialogs::Click(editor, "btnCancel");
        });
        Press(dialog, "btnTextEditor");
        EXPECT_EQ(memo->toPlainText(), "edited\nlines");
        return int(QDialog::Rejected);
    });
    // Saving ends the last line with a line break, although the memo shows none.
    EXPECT_EQ(ReadText(saved.toStdString()), "one\n/picked/file name.dat\n");
    const auto opens = dialogs.CallsOf("OpenFileName");
    ASSERT_EQ(opens.size(), 2u);
    EXPECT_EQ(opens[0].filter, "Plain Text Files (*.txt)");
    EXPECT_EQ(opens[1].filter, "Any File (*)");
}

TEST_F(PropertiesDialogTest, AProjectFileThatCannotBeReadStopsTheCommandAndKeepsTheFields)
{
    Open([this](QDialog& dialog) {
        // The file turns into something no store can read while the dialog is open.
        QFile::remove(QString::fromStdString(file));
        // A folder takes the file's place under the same name, so the path exists but cannot be
        // opened as a file.
        QDir().mkdir(QString::fromStdString(file));
        AddTag(dialog, "Kept", "kept text");
        // The failed write must come before any change to the list, or the dialog would show a tag
        // that the file does not have.
        EXPECT_EQ(Rows(dialog), QStringList());
        // The fields are emptied only after success, so the user can try again without typing the
        // tag anew.
        EXPECT_EQ(Child<QLineEdit>(dialog, "txtTagName")->text(), "Kept");
        EXPECT_EQ(Child<QPlainTextEdit>(dialog, "memTagContents")->toPlainText(), "kept text");
        return int(QDialog::Rejected);
    });
    const auto messages = dialogs.CallsOf("Message");
    // One failed command gives one message, and closing the dialog with Rejected adds no second
    // one.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains(QString::fromStdString(file))) << messages[0].text.toStdString();
}

// In the main window: what OK takes reaches the window's boxes and the saved file.
class PropertiesInTheWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home_.isValid());
        // Has to stand before the window is built, so that the window finds the temporary home and
        // its config folder from the start.
        testHome_.emplace(home_.path(), home_.path() + "/config");
        window_ = std::make_unique<TfrmMain>();
    }

    void TearDown() override
    {
        // The reverse of SetUp: the window goes while the temporary home is still in force, and
        // only then is the home given up.
        window_.reset();
        testHome_.reset();
    }

    QTemporaryDir home_;
    // Optional, because it can be built only after the temporary folder has been checked.
    std::optional<test::TTestHome> testHome_;
    TFakeDialogs dialogs_;
    std::unique_ptr<TfrmMain> window_;
};

TEST_F(PropertiesInTheWindowTest, TheOutputExtensionReachesTheWindowAndTheSavedFile)
{
    // A reference to the window's own state, so the checks after the dialog see what the window
    // itself works with.
    TProjectState& state = window_->State();
    const std::string file = (home_.path() + "/job.mgproj").toStdString();
    // The dialog opens only for a project that has a file name, so the project is saved before the
    // command is called.
    ASSERT_TRUE(SaveProject(state, file));
    // Typed into the window before opening: the dialog starts from it.
    window_->findChild<QLineEdit*>("txtTitle")->setText("Typed title");

    dialogs_.execAnswers.push_back([](QDialog& dialog) {
        EXPECT_EQ(Child<QLineEdit>(dialog, "txtTitle")->text(), "Typed title");
        Child<QLineEdit>(dialog, "txtOutExt")->setText(".html");
        // The second option is MaintainDirs, which is why the file is expected to hold 0 for it
        // below.
        Child<QListWidget>(dialog, "lbOptions")->item(1)->setCheckState(Qt::Unchecked);
        return TFakeDialogs::Click(dialog, "btnOK");
    });
    // The window is passed as parent here, unlike in the tests above, so the command can take over
    // its boxes first and refresh them after OK.
    ASSERT_TRUE(ShowPropertiesDialog(window_.get(), state));

    // The names differ in case and type: the window has a combo box txtOutEXT, the dialog a line
    // edit txtOutExt.
    EXPECT_EQ(window_->findChild<QComboBox*>("txtOutEXT")->currentText(), ".html");
    EXPECT_EQ(window_->findChild<QListWidget*>("lbOptions")->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(state.project.TempFileOutExt, ".html");
    EXPECT_FALSE(state.project.Dirty);
    TBigIniFile ini(file);
    // Written in lower case here and with a capital in the next line; both must reach the same
    // section, as section names are matched without regard to case.
    EXPECT_EQ(ini.ReadString("properties", "TempFileOutExt", ""), ".html");
    // The title was typed into the window and never touched in the dialog, so it reached the file
    // through the state that OK saved.
    EXPECT_EQ(ini.ReadString("Properties", "Title", ""), "Typed title");
    EXPECT_EQ(ini.ReadString("Properties", "MaintainDirs", ""), "0");
}

} // namespace
} // namespace mivo
