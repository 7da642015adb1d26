// The options dialog on a real settings file in a temporary folder, answered through the
// scripted dialog seam.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "project/ini_store.h"
#include "project/project_state.h"
#include "project/recent_list.h"
#include "ui/fake_dialogs.h"
#include "ui/common/ask_dialog.h"
#include "ui/main/options_dialog.h"
#include "test_files.h"

namespace mivo {
namespace {

using test::ReadText;

using test::TFakeDialogs;

using test::Child;

// Reads the rows in the order shown, so a comparison with its result fails on a moved or repeated
// entry as well as on a missing one. It reads the widget, not the file; Stored() gives the other
// side.
QStringList ListItems(QDialog& dialog)
{
    auto* list = Child<QListWidget>(dialog, "lbMRU");
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

// Leaves exactly the given rows selected. With {1, 2} the old selection is dropped, row 1 is
// selected, then row 2 is added to it and ends up as the current row.
void SelectRows(QDialog& dialog, std::initializer_list<int> rows)
{
    auto* list = Child<QListWidget>(dialog, "lbMRU");
    list->clearSelection();
    for (int row : rows) {
        // The Select flag adds the row to the selection. Without it, setCurrentRow would go by the
        // list's own selection mode and could leave just the last row selected.
        list->setCurrentRow(row, QItemSelectionModel::Select);
    }
}

// Switches the selector as the user does: the list shown is written, the other one shown.
void SwitchTo(QDialog& dialog, int item)
{
    auto* selector = Child<QComboBox>(dialog, "cboSelector");
    selector->setCurrentIndex(item);
    // Qt emits activated() only when a user picks an item, not on setCurrentIndex(), so the signal
    // is raised by hand. The index has to be set first, so that a handler reading the combo box
    // sees the new item.
    Q_EMIT selector->activated(item);
}

// Each test gets a new fixture object, so the temporary folder, the queued answers and the
// settings never carry over from one test to another. A loop inside one test has to reset them
// itself.
class OptionsDialogTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    TFakeDialogs dialogs;
    TProjectState state;
    // The files behind a, b, text and include exist on disk. The one behind gone is never created,
    // which is what the test of ToolButton6 relies on.
    std::string a, b, gone, text, include;

    // Fills the settings in memory only. The settings file gets a path here but no content, so a
    // test that needs stored lists calls WriteLists() first.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        state.SettingsFile = Path("Mivo.cfg");
        a = Touch("a.mgproj");
        b = Touch("b.mgproj");
        gone = Path("gone.mgproj");
        text = Touch("t.mgTemplate");
        include = Touch("i.mgInc");
        state.Settings.DefaultUser = "ada";
        state.Settings.DefaultEmail = "ada@example.com";
        state.Settings.DefaultWebsite = "http://ada.example";
        // The four flags are true, false, true, false in this order, so a check box bound to its
        // neighbour's setting shows the wrong state.
        state.Settings.DefaultMatch = true;
        state.Settings.DefaultOverwrite = false;
        state.Settings.DefaultRecurse = true;
        state.Settings.ClearOnProcess = false;
        state.Settings.DefaultDocDir = Path("docs") + "/";
    }

    // Only builds a path inside the temporary folder; nothing is created, and the name need not
    // exist.
    std::string Path(const char* name) const { return dir.filePath(name).toStdString(); }

    // Creates an empty file and returns its path. The check is an EXPECT because gtest's ASSERT
    // macros need a function returning void. The QFile closes when it goes out of scope.
    std::string Touch(const char* name) const
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return Path(name);
    }

    // Puts the missing file between two existing ones, so a test sees both whether it was removed
    // and whether its neighbours kept their order. Calling it again restores both lists after a
    // test has changed them.
    void WriteLists()
    {
        WriteRecentList(state.SettingsFile, RecentProjectsSection, {a, gone, b});
        WriteRecentList(state.SettingsFile, RecentEditorFilesSection, {text, include});
    }

    // Reads the list from the file on every call, so it can be used while the dialog is still open
    // to see what has already been written.
    TStringList Stored(const char* section) const
    {
        return ReadRecentList(state.SettingsFile, section);
    }

    // Converts stored paths to the type the widgets give. Q({path})[0] is the short way to turn a
    // single std::string path into a QString.
    static QStringList Q(const TStringList& list)
    {
        QStringList result;
        for (const std::string& entry : list)
            result << QString::fromStdString(entry);
        return result;
    }

    // The script for the dialog must be in dialogs.execAnswers before this is called. The list
    // passed in is also the output: OK replaces it, while Cancel or a file error leaves it alone.
    bool Show(QStringList& extensions) { return ShowOptionsDialog(nullptr, state, extensions); }
};

TEST_F(OptionsDialogTest, OpensOnTheGeneralPageWithTheSettingsAndTheProjectList)
{
    WriteLists();
    // The function gets the dialog in place of a user, and the value it returns is taken as the
    // dialog's result. Checks on the open dialog therefore have to stand inside it.
    dialogs.execAnswers.push_back([this](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "mivoTextGen :: Options");
        EXPECT_EQ(Child<QStackedWidget>(dialog, "nbSelector")->currentWidget()->objectName(),
                  "pgGeneral");
        EXPECT_EQ(Child<QLineEdit>(dialog, "txtDefaultAuthor")->text(), "ada");
        EXPECT_EQ(Child<QLineEdit>(dialog, "txtDefaultEMail")->text(), "ada@example.com");
        EXPECT_EQ(Child<QLineEdit>(dialog, "txtDefaultWebsite")->text(), "http://ada.example");
        EXPECT_FALSE(Child<QCheckBox>(dialog, "chkClearOnProcess")->isChecked());
        EXPECT_TRUE(Child<QCheckBox>(dialog, "chkDefaultMatch")->isChecked());
        EXPECT_FALSE(Child<QCheckBox>(dialog, "chkDefaultOverwrite")->isChecked());
        EXPECT_TRUE(Child<QCheckBox>(dialog, "chkDefaultRecurse")->isChecked());
        EXPECT_EQ(Child<QLineEdit>(dialog, "deDefaultDocDir")->text().toStdString(),
                  Path("docs") + "/");
        EXPECT_EQ(Child<QComboBox>(dialog, "cboSelector")->currentText(), "Project Files");
        EXPECT_EQ(ListItems(dialog), Q({a, gone, b}));

        // The tree picks the page.
        auto* tree = Child<QTreeWidget>(dialog, "tvSelector");
        const char* pages[] = {"pgGeneral", "pgDefaults", "pgMRU"};
        const char* nodes[] = {"General", "Defaults", "Most Recently Used Lists"};
        // The dialog opens on page 0, so the order 2, 0, 1 makes every step a real change of the
        // current item. Starting with 0 would select the item already current and prove nothing.
        for (int i : {2, 0, 1}) {
            EXPECT_EQ(tree->topLevelItem(i)->text(0), nodes[i]);
            tree->setCurrentItem(tree->topLevelItem(i));
            EXPECT_EQ(Child<QStackedWidget>(dialog, "nbSelector")->currentWidget()->objectName(),
                      pages[i]);
        }
        return int(QDialog::Rejected);
    });
    QStringList extensions{"unchanged"};
    EXPECT_FALSE(Show(extensions));
    // Starting from a marker entry, instead of an empty list, tells an untouched list from one
    // that was cleared or refilled.
    EXPECT_EQ(extensions, QStringList{"unchanged"});
}

TEST_F(OptionsDialogTest, OkTakesTheControlsWritesTheKeysAndRefreshesTheExtensions)
{
    {
        // The block ends the store object before the dialog opens the same file, so the two never
        // work on it at the same time.
        TBigIniFile ini(state.SettingsFile);
        ini.WriteNumberedList("mivoTXTGen_OutExt", {".txt", "  ", ".HTM", ".c"});
    }
    dialogs.directoryAnswers.push_back(Q({Path("out")})[0]);
    dialogs.execAnswers.push_back([](QDialog& dialog) {
        Child<QLineEdit>(dialog, "txtDefaultAuthor")->setText("grace");
        Child<QLineEdit>(dialog, "txtDefaultEMail")->setText("grace@example.org");
        Child<QLineEdit>(dialog, "txtDefaultWebsite")->setText("https://grace.example");
        // Each flag gets the opposite of its value in SetUp(), so a setting that OK failed to take
        // over would still hold the old value and fail below.
        Child<QCheckBox>(dialog, "chkClearOnProcess")->setChecked(true);
        Child<QCheckBox>(dialog, "chkDefaultMatch")->setChecked(false);
        Child<QCheckBox>(dialog, "chkDefaultOverwrite")->setChecked(true);
        Child<QCheckBox>(dialog, "chkDefaultRecurse")->setChecked(false);
        // The folder dialog's choice gets its trailing "/".
        TFakeDialogs::Click(dialog, "deDefaultDocDirButton");
        // Click() hands back the result the button gave the dialog, and returning it makes that
        // the result of the whole run.
        return TFakeDialogs::Click(dialog, "btnOK");
    });
    QStringList extensions;
    ASSERT_TRUE(Show(extensions));

    // The blank entry is dropped and the rest is sorted without regard to case: .c, .HTM, .txt. A
    // plain byte order would put .HTM first, as capitals come before small letters.
    EXPECT_EQ(extensions, (QStringList{".c", ".HTM", ".txt"}));
    const TSettings& s = state.Settings;
    EXPECT_EQ(s.DefaultUser, "grace");
    EXPECT_EQ(s.DefaultEmail, "grace@example.org");
    EXPECT_EQ(s.DefaultWebsite, "https://grace.example");
    EXPECT_TRUE(s.ClearOnProcess);
    EXPECT_FALSE(s.DefaultMatch);
    EXPECT_TRUE(s.DefaultOverwrite);
    EXPECT_FALSE(s.DefaultRecurse);
    EXPECT_EQ(s.DefaultDocDir, Path("out") + "/");

    const auto folderCalls = dialogs.CallsOf("ExistingDirectory");
    ASSERT_EQ(folderCalls.size(), 1u);
    EXPECT_EQ(folderCalls[0].caption, "Select Default Document Save Directory");

    TStringList keys;
    TBigIniFile(state.SettingsFile).ReadSectionValues("mivoTXTGen", keys);
    // The whole section is compared, so an extra key, a missing one or another order fails too.
    // Flags are stored as 0 and 1, and the folder keeps its trailing "/".
    const TStringList expected{"DefaultUser=grace",
                               "DefaultWebsite=https://grace.example",
                               "DefaultEmail=grace@example.org",
                               "DefaultMatch=0",
                               "DefaultOverwrite=1",
                               "DefaultRecurse=0",
                               "ClearOnProcess=1",
                               "DefaultDocDir=" + Path("out") + "/"};
    EXPECT_EQ(keys, expected);
}

TEST_F(OptionsDialogTest, SwitchingWritesTheListLeftAndCancelDropsOnlyTheListShown)
{
    WriteLists();
    // Answers are used in order: b goes to the first click on ToolButton1, made on the editor
    // list, and a to the second, made on the project list.
    dialogs.openFileAnswers = {Q({b})[0], Q({a})[0]};
    dialogs.execAnswers.push_back([this](QDialog& dialog) {
        SelectRows(dialog, {1});
        // The answer to the question is queued inside the running script, right before the click
        // that opens it, as the question is a second dialog on top of this one.
        dialogs.execAnswers.push_back([](QDialog&) { return TfrmAsk::ResultYes; });
        TFakeDialogs::Click(dialog, "ToolButton4");  // delete gone.mgproj
        EXPECT_EQ(ListItems(dialog), Q({a, b}));

        SwitchTo(dialog, 1);
        // Checked with the dialog still open: the switch itself has written the project list,
        // before any OK.
        EXPECT_EQ(Stored(RecentProjectsSection), (TStringList{a, b}));
        EXPECT_EQ(ListItems(dialog), Q({text, include}));
        TFakeDialogs::Click(dialog, "ToolButton1");  // adds b.mgproj to the editor's list
        EXPECT_EQ(ListItems(dialog), Q({text, include, b}));

        SwitchTo(dialog, 0);
        EXPECT_EQ(Stored(RecentEditorFilesSection), (TStringList{text, include, b}));
        TFakeDialogs::Click(dialog, "ToolButton1");  // a.mgproj is listed already
        // The chosen file is already in row 0, so the list stays at two entries instead of growing
        // to three.
        EXPECT_EQ(ListItems(dialog), Q({a, b}));
        SelectRows(dialog, {0, 1});
        dialogs.execAnswers.push_back([](QDialog&) { return TfrmAsk::ResultYes; });
        TFakeDialogs::Click(dialog, "ToolButton4");  // dropped by Cancel
        EXPECT_TRUE(ListItems(dialog).isEmpty());
        return TFakeDialogs::Click(dialog, "btnCancel");
    });
    // A copy, not a reference, so that it keeps the values from before the dialog ran.
    const TSettings before = state.Settings;
    QStringList extensions;
    EXPECT_FALSE(Show(extensions));

    // Both rows were deleted on screen after the last switch, so that deletion was never written.
    // The file still holds what the first switch stored, without gone.mgproj.
    EXPECT_EQ(Stored(RecentProjectsSection), (TStringList{a, b}));
    EXPECT_EQ(Stored(RecentEditorFilesSection), (TStringList{text, include, b}));
    EXPECT_EQ(state.Settings.DefaultUser, before.DefaultUser);

    const auto opens = dialogs.CallsOf("OpenFileName");
    ASSERT_EQ(opens.size(), 2u);
    EXPECT_EQ(opens[0].caption, "Select File(s)");
    // The filter follows the list shown at the click: the first call came from the editor list,
    // the second from the project list, which offers project files only.
    EXPECT_EQ(opens[0].filter,
              "All Known Types (*.mgTemplate *.txt *.lst *.cfg *.ing *.dat *.tmp *.php *.css "
              "*.mgInc);;mivoTextGen Template File (*.mgTemplate *.mgInc);;Plain Text (*.txt "
              "*.lst *.cfg *.ini *.html *.htm *.php *.css);;Any File (*)");
    EXPECT_EQ(opens[1].filter, "mivoTextGen Projects (*.mgProj)");
}

TEST_F(OptionsDialogTest, OkWritesTheListShown)
{
    WriteLists();
    dialogs.execAnswers.push_back([this](QDialog& dialog) {
        SwitchTo(dialog, 1);
        SelectRows(dialog, {0});
        dialogs.execAnswers.push_back([](QDialog&) { return TfrmAsk::ResultYes; });
        TFakeDialogs::Click(dialog, "ToolButton4");
        return TFakeDialogs::Click(dialog, "btnOK");
    });
    QStringList extensions;
    EXPECT_TRUE(Show(extensions));
    // Row 0 of the editor list was t.mgTemplate, so OK stores just i.mgInc. The project list keeps
    // its three entries, including the missing file: neither showing nor storing a list drops such
    // entries.
    EXPECT_EQ(Stored(RecentEditorFilesSection), (TStringList{include}));
    EXPECT_EQ(Stored(RecentProjectsSection), (TStringList{a, gone, b}));
}

TEST_F(OptionsDialogTest, CancelWithoutASwitchLeavesTheSettingsFileAsItWas)
{
    // Runs once with a filled settings file and once with none, because a cancelled dialog must
    // neither rewrite an existing file nor leave a new one with content behind.
    for (bool fileExists : {true, false}) {
        if (fileExists)
            WriteLists();
        else
            QFile::remove(QString::fromStdString(state.SettingsFile));
        const QByteArray before = ReadText(QString::fromStdString(state.SettingsFile));
        dialogs.execAnswers.push_back([this](QDialog& dialog) {
            // One change to a box and one deletion from the list, but no SwitchTo(): a switch
            // would write the list and so change the file even under Cancel.
            Child<QLineEdit>(dialog, "txtDefaultAuthor")->setText("someone else");
            SelectRows(dialog, {0});
            dialogs.execAnswers.push_back([](QDialog&) { return TfrmAsk::ResultYes; });
            TFakeDialogs::Click(dialog, "ToolButton4");
            // Leaves through the Escape key instead of btnCancel, so that this way out is covered
            // as well.
            return TFakeDialogs::PressKey(dialog, Qt::Key_Escape);
        });
        QStringList extensions;
        EXPECT_FALSE(Show(extensions));
        EXPECT_EQ(ReadText(QString::fromStdString(state.SettingsFile)), before) << fileExists;
        EXPECT_EQ(state.Settings.DefaultUser, "ada");
    }
}

TEST_F(OptionsDialogTest, DeleteAndCleanGoOnOnlyOnAnExplicitYes)
{
    // Rows 1 and 2, gone and b, are selected in each case. ToolButton4 deletes the selection and
    // leaves {a}. ToolButton6 goes by whether the file exists, not by the selection, so b stays
    // and the result is {a, b}.
    struct Case {
        const char* button;
        int answer;
        TStringList expected;
    } cases[] = {
        {"ToolButton4", TfrmAsk::ResultYes, {a}},
        {"ToolButton4", TfrmAsk::ResultNo, {a, gone, b}},
        {"ToolButton4", QDialog::Rejected, {a, gone, b}},  // the close box: No
        {"ToolButton6", TfrmAsk::ResultYes, {a, b}},
        {"ToolButton6", TfrmAsk::ResultNo, {a, gone, b}},
        {"ToolButton6", QDialog::Rejected, {a, gone, b}},
    };
    for (const Case& c : cases) {
        // The case before this one ended with OK and may have stored a shorter list, so the file
        // is filled again each time.
        WriteLists();
        // Forgets the calls of the former case; otherwise the count of two below would grow with
        // every round.
        dialogs.calls.clear();
        dialogs.execAnswers.push_back([this, &c](QDialog& dialog) {
            SelectRows(dialog, {1, 2});
            const int answer = c.answer;
            dialogs.execAnswers.push_back([answer](QDialog&) { return answer; });
            TFakeDialogs::Click(dialog, c.button);
            return TFakeDialogs::Click(dialog, "btnOK");
        });
        QStringList extensions;
        EXPECT_TRUE(Show(extensions));
        EXPECT_EQ(Stored(RecentProjectsSection), c.expected) << c.button << " " << c.answer;
        const auto asked = dialogs.CallsOf("ExecDialog");
        // Entry 0 is the options dialog itself and entry 1 the question. The ASSERT stops the test
        // before asked[1] is read from a shorter list.
        ASSERT_EQ(asked.size(), 2u);
        EXPECT_EQ(asked[1].caption, "Question");
    }
}

TEST_F(OptionsDialogTest, ChangeReplacesTheSelectedEntryStartingOnIt)
{
    WriteLists();
    const std::string other = Touch("c.mgproj");
    // The empty string stands for a cancelled file dialog. The second click works on row 1 again,
    // which by then holds c.mgproj, and must leave it there.
    dialogs.openFileAnswers = {Q({other})[0], QString()};
    dialogs.execAnswers.push_back([](QDialog& dialog) {
        SelectRows(dialog, {1});
        TFakeDialogs::Click(dialog, "ToolButton2");
        TFakeDialogs::Click(dialog, "ToolButton2");  // cancelled: no change
        return TFakeDialogs::Click(dialog, "btnOK");
    });
    QStringList extensions;
    EXPECT_TRUE(Show(extensions));
    EXPECT_EQ(Stored(RecentProjectsSection), (TStringList{a, other, b}));
    ASSERT_EQ(dialogs.CallsOf("OpenFileName").size(), 2u);
    // The file dialog is given the full path of the selected entry as its starting point, even
    // though that file does not exist.
    EXPECT_EQ(dialogs.CallsOf("OpenFileName")[0].dir.toStdString(), gone);
}

TEST_F(OptionsDialogTest, ASettingsFileThatCannotBeUsedIsReportedWithItsPath)
{
    struct Case {
        const char* name;
        std::string settingsFile;
        QString firstMessage;
    } cases[] = {
        // A regular file where the settings folder should be: no one, not even root, can
        // write below it; reading finds no file and gives the defaults.
        {"unwritable", Touch("blocker") + "/Mivo.cfg", "Cannot write \""},
        // A folder where the settings file should be cannot even be read.
        {"unreadable", Path("folder"), "Cannot read \""},
    };
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    for (const Case& c : cases) {
        state.SettingsFile = c.settingsFile;
        // The first case leaves "grace" behind, so without this reset the check in the second case
        // would hold even if nothing was taken over.
        state.Settings.DefaultUser = "ada";
        dialogs.calls.clear();
        dialogs.execAnswers.push_back([](QDialog& dialog) {
            EXPECT_TRUE(ListItems(dialog).isEmpty());
            Child<QLineEdit>(dialog, "txtDefaultAuthor")->setText("grace");
            // The switch and the OK after it both work on the unusable file, so more than one step
            // can fail within a single run.
            SwitchTo(dialog, 1);
            return TFakeDialogs::Click(dialog, "btnOK");
        });
        QStringList extensions{"kept"};
        // OK was pressed, yet the command returns false: a settings file that fails counts as not
        // accepted, and the extension list is not refreshed.
        EXPECT_FALSE(Show(extensions)) << c.name;

        EXPECT_EQ(extensions, QStringList{"kept"}) << c.name;
        EXPECT_EQ(state.Settings.DefaultUser, "grace") << c.name;  // written again at closing
        const auto messages = dialogs.CallsOf("Message");
        ASSERT_EQ(messages.size(), 1u) << c.name;  // once, however many steps failed
        EXPECT_EQ(messages[0].caption, "mivoTXTGen");
        // Only the start is compared, for example: Cannot write "<path>": followed by a reason.
        // The reason is left open, since its wording may differ between systems.
        EXPECT_TRUE(messages[0].text.startsWith(
            c.firstMessage + QString::fromStdString(c.settingsFile) + "\": "))
            << messages[0].text.toStdString();
    }
}

} // namespace
} // namespace mivo
