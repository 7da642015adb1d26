// The insert actions and selection transforms on the real editor component, every prompt
// scripted through the dialog seam.
#include <QAction>
#include <QDir>
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "base/clock.h"
#include "base/system_info.h"
#include "project/ini_store.h"
#include "ui/editor/insert_actions.h"
#include "ui/editor/editor_target.h"
#include "ui/fake_dialogs.h"

namespace mivo {
namespace {

using test::TEditorWindow;
using test::TFakeDialogs;

// The menu as text, one entry a line: submenus indented, "-" for a separator, each action as
// caption, objectName and shortcut.
void Outline(const QMenu* menu, const QString& indent, QStringList& lines)
{
    // QMenu::actions() gives the entries in display order, so the outline records position as well
    // as content. Moving an entry or a separator changes the text.
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            lines << indent + "-";
        } else if (action->menu()) {
            // A submenu is named by its QMenu's objectName, not by that of the action that opens
            // it. The line is written even when the submenu has no entries, which is how an empty
            // "&Custom Tags (mnuCust)" shows up.
            lines << indent + action->text() + " (" + action->menu()->objectName() + ")";
            // Each level adds two spaces, so an entry keeps its parent visible in the flat list: "
            // #VAR0# actVar00" stands under the unindented "&Variables (mnuMojoVariables)".
            Outline(action->menu(), indent + "  ", lines);
        } else {
            QString line = indent + action->text() + " " + action->objectName();
            // Actions without a shortcut get no trailing space, which would otherwise break the
            // exact comparison with the expected text.
            if (!action->shortcut().isEmpty())
                line += " " + action->shortcut().toString();
            lines << line;
        }
    }
}

// Starts the recursion with no indent and hands back the lines, so two menus can be compared as
// lists or joined into one string.
QStringList Outline(const QMenu& menu)
{
    QStringList lines;
    Outline(&menu, "", lines);
    return lines;
}

// Gives each test a fresh editor window, a temporary site folder and the four menus, all filled by
// one TInsertActions. Tests put text and a selection into the window, trigger an action by its
// objectName and read the window's text back.
class InsertActionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp_.isValid());
        // canonicalPath() resolves symbolic links and ends without a slash. The slash is added
        // here because the tests build paths by plain concatenation, as in root_ + "site/src/".
        root_ = QDir(tmp_.path()).canonicalPath().toStdString() + "/";
        // Only folders are created. The head.txt and x.txt that the cases name are never written,
        // so those actions have to work from the path alone.
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(root_ + "site/src/parts")));
        actions_ = new TInsertActions(window_.document, &window_.project, &window_);
        actions_->FillTagsMenu(&tags_);
        actions_->FillInsertMenu(&insert_);
        actions_->FillBoilerPlateMenu(&boiler_);
        actions_->FillSelectionMenu(&selection_);
    }

    // Triggers an action by objectName, as a menu click would. A failed ASSERT_NE returns from
    // this helper only: the unknown name is reported and null is not dereferenced, but the calling
    // test runs on.
    void Trigger(const char* name)
    {
        QAction* action = actions_->Action(name);
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }

    // Members are destroyed in reverse order: the menus go first, then the window, and the
    // temporary folder is removed last.
    QTemporaryDir tmp_;
    std::string root_;
    TEditorWindow window_;
    TInsertActions* actions_ = nullptr;
    QMenu tags_, insert_, boiler_, selection_;
};

// The captions, names, shortcuts and separators are compared letter for letter, so a change to the
// menus has to be made in these texts too.
TEST_F(InsertActionsTest, MenusHoldEveryActionInOrder)
{
    EXPECT_EQ(Outline(tags_).join("\n").toStdString(),
              R"(Project (mnuMojoProject)
  #TITLE# actMojoTitle
  #AUTHOR# actMojoAuthor
  #SUBJECT# actMojoSubject
  #EMAIL# actMojojEmail
  #WEBSITE# actMojoWebSite
  #COPYWRITE# actMojoCopyright
  #TAGLINE# actMojoTagLine
  #TAGS# actMojoTags
  -
  #CREATED# actMojoCreated
  #MODIFED# actMojoModified
  -
  #NOTES# actMojoNotes
  -
  #SOURCEDIR# actMojoSourceDir
  #DESTDIR# actMojoDestDir
  #MASK# actMojoMask
D&irectories (mnuMojoDirectories)
  #WINDIR# actMojoWinDir
  #APPDATA# actMojoAppData
  #DESKTOP# actMojoDesktop
  #Personal# actMojoPersonal
  #STARTUP# actMojoStartUp
  #FONTS# actMojoFonts
  #HISTORY# actMojoHistory
  #RECENT# actMojoRecent
  #STARTMENU# actMojoStartMenu
  #FAVORITES# actMojoFavorites
  #CACHE# actMojoCache
  #COOKIES# actMojoCookies
  #MYMUSIC# actMojoMyMusic
  #MYPICTURES# actMojoMyPictures
  #MYVIDEO# actMojoMyVideo
  #PROGRAMS# actMojoPrograms
  #SENDTO# actMojoSendTo
  #TEMPLATES# actMojoTemplates
  #SYSDRIVE# actMojoSysDrive
  #SD# actMojoSD
&Files (mnuMojoFiles)
  #TEMPFILE# actMojoTempFile
&System (mnuMojoSystem)
  #USER# actMojoUser
  #COMPUTER# actMojoComputer
&Date/Time (mnuMojoDateTime)
  #STAMP# actMojoStamp
  #DATETIME# actMojoDateTime
  -
  #DATE# actMojoDate
  #TIME# actMojoTime
  -
  #DAY# actMojoDay
  #MONTH# actMojoMonth
  #YEAR# actMojoYear
  -
  #DAYMONTHYEAR# actMojoDayMonthYear
  #YEARMONTHDAY# actMojoYearMonthDay
  -
  #HOUR# actMojoHour
  #MINUTE# actMojoMinute
  #SECOND# actMojoSecond
  -
  #HOURMIN# actMojoHourMin
  #HOURMINUTE# actMojoHourMinute
  -
  #DAYOFWEEK# actMojoDayOfWeek
-
&Variables (mnuMojoVariables)
  #VAR0# actVar00
  #VAR1# actVar01
  #VAR2# actVar02
  #VAR3# actVar03
  #VAR4# actVar04
  #VAR5# actVar05
  #VAR6# actVar06
  #VAR7# actVar07
  #VAR8# actVar08
  #VAR9# actVar09
-
&Custom Tags (mnuCust)
-
#SETVAR actVarSetVar
#RANDOM actMojoRandom
-
#INCLUDE actMojoInclude
#INCLUDEEXT actMojoIncludeEXT
-
#PROMPT actMojoPrompt
#SHELL actMojoShell
-
#PROMPTFILE# actMojoPromptFile
-
#FIELD actMojoField
#EACHROW actMojoEachRow)");
    // With no custom tags to offer, the submenu keeps its place in the outline but cannot be
    // opened.
    EXPECT_FALSE(actions_->CustomTagsMenu()->isEnabled());

    // QKeySequence::toString() defaults to the portable form, so "Alt+Shift+F" reads the same
    // whatever the platform or language.
    EXPECT_EQ(Outline(insert_).join("\n").toStdString(),
              R"(&Filename actInsertFilename Alt+Shift+F
Directory Name actInsertDirectoryName Alt+D
-
&Computer Name actInsertComputerName Alt+Shift+C
&Username actInsertUsername Alt+Shift+U
-
Date/Time actInsertDateTime Alt+Shift+D
Date actInsertDate Ctrl+Alt+D
Time actInsertTime Ctrl+Alt+T)");

    EXPECT_EQ(Outline(boiler_).join("\n").toStdString(),
              "SetTag actBoilerSetTag\nRun actBoilerRun\nShell actBoilerShell\nData actBoilerData");

    EXPECT_EQ(Outline(selection_).join("\n").toStdString(),
              R"(&Change Case (mnuSelChangeCase)
  Uppercase actSelUppercase
  Lowercase actSelLowerCase
  -
  Title Case actSelTitleCase
  Sentence Case actSelSentenceCase
-
&Trim (mnuSelTrim)
  Trim - &Left actSelTrimLeft
  Trim - &All actSelTrimAll
  Trim - &Right actSelTrimRight
-
&Encryption (mnuSelEncryption)
  &Encrypt actSelEncrypt
  &Decrypt actSelDecrypt
-
&Reverse actSelReverse)");
}

// A window may bring its own Custom Tags menu. FillTagsMenu must adopt that one and not add a
// second.
TEST_F(InsertActionsTest, AWindowsOwnCustomTagsMenuIsKeptInItsPlace)
{
    QMenu tags;
    // Here the submenu is the first entry, ahead of everything FillTagsMenu adds. It must still
    // end up after the Variables submenu, as in the fixture's menu, which started out empty.
    QMenu* own = tags.addMenu("&Custom Tags");
    own->setObjectName("mnuCust");
    TInsertActions actions(window_.document, &window_.project, &window_);
    actions.FillTagsMenu(&tags);
    // Compares pointers: a new menu with the same caption and name would pass the outline check
    // below but not this one.
    EXPECT_EQ(actions.CustomTagsMenu(), own);
    EXPECT_EQ(Outline(tags), Outline(tags_));
}

TEST_F(InsertActionsTest, EveryTagActionInsertsItsCaptionAtTheCaretOrOverTheSelection)
{
    int tagActions = 0;
    for (QAction* action : actions_->Actions()) {
        // A "#" at both ends marks a caption that is a whole tag. Directives such as "#SETVAR" or
        // "#INCLUDE" have no closing "#" and are skipped, since they ask for input first; the next
        // test covers them.
        if (!action->text().startsWith('#') || !action->text().endsWith('#'))
            continue;
        ++tagActions;
        SCOPED_TRACE(action->objectName().toStdString());
        // Caret after "ab", nothing selected.
        window_.SetText("abcd", 2, 2);
        action->trigger();
        const std::string tag = action->text().toStdString();
        EXPECT_EQ(window_.Text(), "ab" + tag + "cd");
        // The caret ends up behind the inserted tag: for "#DAY#", 5 bytes long, it moves from 2 to
        // 7.
        EXPECT_EQ(window_.Caret(), static_cast<long>(2 + tag.size()));
        EXPECT_EQ(window_.document.SelectedText(), "");
        EXPECT_TRUE(window_.editor->isModified());
        // "bc" selected: the tag takes its place.
        window_.SetText("abcd", 1, 3);
        action->trigger();
        EXPECT_EQ(window_.Text(), "a" + tag + "d");
    }
    // The count keeps the loop from passing by skipping actions. The 62 are 14 project, 20
    // directory, 1 file, 2 system, 15 date and time tags and 10 variables.
    EXPECT_EQ(tagActions, 63);  // 62 tags and "#PROMPTFILE#"
}

TEST_F(InsertActionsTest, DirectivesAndInsertsPromptAndInsertTheirText)
{
    const std::string src = root_ + "site/src/";
    const std::string head = src + "parts/head.txt";
    const std::string project = root_ + "site/site.mgproj";
    // A fixed clock makes the date and time inserts predictable. Day 15 cannot be mistaken for a
    // month, and 9:07:03 shows that the hour, minute and second are padded to two digits.
    SetClockForTesting([] { return QDateTime(QDate(2026, 12, 15), QTime(9, 7, 3)); });

    using TAnswer = std::optional<QString>;
    // An empty optional is a cancelled box, while an optional holding "" is a box accepted with no
    // text. The cases use both.
    const TAnswer cancel;
    struct TCase {
        const char* name;
        const char* action;
        std::vector<TAnswer> inputs;
        std::vector<std::string> files;  // dlgImport answers; "" cancels
        // An empty string means that the action must leave the document untouched.
        std::string expected;
        std::vector<std::string> prompts;  // caption ": " prompt of every input box asked
        // When false, the project gets no file name, yet its SourceDir is still set. The include
        // cases therefore show that the file name decides whether paths are taken relative to the
        // source folder.
        bool withProject;
        std::string currentFile;
    };
    // Include paths are relative to the source folder when there is a project: from site/src/,
    // site/x.txt becomes "../x.txt". Without a project the edited file's folder is the base, and
    // an untitled text gets the full path. DATA, RUN and the boilerplate SHELL= keep the full path
    // even with a project. Where an action needs both a file and typed text, the file is asked for
    // first, so cancelling it leaves no prompt in the expected list.
    const std::vector<TCase> cases = {
        {"set a variable", "actVarSetVar", {"VAR1", "a value"}, {}, "#SETVAR=VAR1|a value#",
         {"mivoTXTGen: Enter Variable Name VAR[0-9]:", "mivoTXTGen: Enter Variable Value:"}, true,
         ""},
        {"value cancelled", "actVarSetVar", {"VAR1", cancel}, {}, "",
         {"mivoTXTGen: Enter Variable Name VAR[0-9]:", "mivoTXTGen: Enter Variable Value:"}, true,
         ""},
        {"empty name asks no further", "actVarSetVar", {""}, {}, "",
         {"mivoTXTGen: Enter Variable Name VAR[0-9]:"}, true, ""},
        {"random list as typed", "actMojoRandom", {"a|b c|d"}, {}, "#RANDOM=\"a|b c|d\"#",
         {"mivoTXTGen: Enter a \"|\" seperated list of entries."}, true, ""},
        {"random cancelled", "actMojoRandom", {cancel}, {}, "",
         {"mivoTXTGen: Enter a \"|\" seperated list of entries."}, true, ""},
        {"prompt trimmed, # and = kept", "actMojoPrompt", {"  a#b=c \t"}, {}, "#PROMPT=a#b=c#",
         {"mivoTXTGen: Enter Prompt Text, (no # or =):"}, true, ""},
        {"include below the source folder", "actMojoInclude", {}, {head},
         "#INCLUDE=\"parts/head.txt\"#", {}, true, ""},
        {"include beside the source folder", "actMojoInclude", {}, {root_ + "site/x.txt"},
         "#INCLUDE=\"../x.txt\"#", {}, true, ""},
        {"include on another file system", "actMojoInclude", {}, {"/proc/version"},
         "#INCLUDE=\"/proc/version\"#", {}, true, ""},
        {"include cancelled", "actMojoInclude", {}, {""}, "", {}, true, ""},
        {"include untitled without project", "actMojoInclude", {}, {head},
         "#INCLUDE=\"" + head + "\"#", {}, false, ""},
        {"include from the edited file's folder", "actMojoInclude", {}, {head},
         "#INCLUDE=\"head.txt\"#", {}, false, src + "parts/page.mgTemplate"},
        {"include with extension", "actMojoIncludeEXT", {"*.html"}, {head},
         "#INCLUDEEXT=*.html|\"parts/head.txt\"#",
         {"mivoTXTGen: Enter extension (*.ext format):"}, true, ""},
        {"extension cancelled", "actMojoIncludeEXT", {cancel}, {head}, "",
         {"mivoTXTGen: Enter extension (*.ext format):"}, true, ""},
        {"file cancelled asks no extension", "actMojoIncludeEXT", {"*.html"}, {""}, "", {}, true,
         ""},
        {"shell", "actMojoShell", {}, {head}, "#SHELL=\"parts/head.txt\"#", {}, true, ""},
        {"field", "actMojoField", {" slug "}, {}, "#FIELD=slug#",
         {"mivoTXTGen: Enter Field (Column) Name:"}, true, ""},
        {"each row", "actMojoEachRow", {"<li>$FIELD=name$</li>"}, {head},
         "#EACHROW=\"parts/head.txt\"|<li>$FIELD=name$</li>#",
         {"mivoTXTGen: Enter the text for each row ($FIELD=name$ for a field, no #):"}, true, ""},
        {"data", "actBoilerData", {}, {head}, "DATA=" + head, {}, true, ""},
        {"file name in full", "actInsertFilename", {}, {head}, head, {}, true, ""},
        {"file name cancelled", "actInsertFilename", {}, {""}, "", {}, true, ""},
        {"computer name", "actInsertComputerName", {}, {}, GetComputerNameText(), {}, true, ""},
        {"user name", "actInsertUsername", {}, {}, GetUserNameText(), {}, true, ""},
        {"date and time", "actInsertDateTime", {}, {}, "15/12/2026 09:07:03", {}, true, ""},
        {"date", "actInsertDate", {}, {}, "15/12/2026", {}, true, ""},
        {"time", "actInsertTime", {}, {}, "09:07:03", {}, true, ""},
        {"set tag", "actBoilerSetTag", {"Motto", "By #AUTHOR#"}, {}, "SETTAG=Motto|By #AUTHOR#",
         {"mivoTextGen: Enter Tag Name :", "mivoTextGen: Enter Tag Contents :"}, true, ""},
        {"set tag without contents", "actBoilerSetTag", {"Motto", ""}, {}, "",
         {"mivoTextGen: Enter Tag Name :", "mivoTextGen: Enter Tag Contents :"}, true, ""},
        {"run with the full path", "actBoilerRun", {"-v \"a b\""}, {head},
         "RUN=" + head + "|-v \"a b\"", {"mivoTextGen: Enter Parameters :"}, true, ""},
        {"run without parameters", "actBoilerRun", {""}, {head}, "",
         {"mivoTextGen: Enter Parameters :"}, true, ""},
        {"run without a file", "actBoilerRun", {"-v"}, {""}, "", {}, true, ""},
        {"shell verb first", "actBoilerShell", {"print"}, {head}, "SHELL=print|" + head,
         {"mivoTextGen: Enter Shell Verb :"}, true, ""},
        {"shell without a verb", "actBoilerShell", {cancel}, {head}, "",
         {"mivoTextGen: Enter Shell Verb :"}, true, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fake for each case drops unused answers and recorded calls. "file cancelled asks
        // no extension", for one, leaves "*.html" unread, which would otherwise answer a later
        // case's prompt.
        TFakeDialogs dialogs;
        for (const TAnswer& input : c.inputs)
            dialogs.inputAnswers.push_back(input);
        for (const std::string& file : c.files)
            dialogs.openFileAnswers.push_back(QString::fromStdString(file));
        window_.project.FileName = c.withProject ? project : "";
        window_.project.SourceDir = src;
        window_.SetFile(c.currentFile);
        window_.SetText("");
        Trigger(c.action);
        EXPECT_EQ(window_.Text(), c.expected);
        // A cancelled action must not mark the text as modified either.
        EXPECT_EQ(window_.editor->isModified(), !c.expected.empty());
        std::vector<std::string> prompts;
        for (const auto& call : dialogs.CallsOf("InputBox")) {
            EXPECT_EQ(call.dir, "") << "every prompt starts empty";
            prompts.push_back((call.caption + ": " + call.text).toStdString());
        }
        // Comparing the whole list checks the wording, the order and the number of prompts, so a
        // question asked after a cancel fails here.
        EXPECT_EQ(prompts, c.prompts);
        for (const auto& call : dialogs.CallsOf("OpenFileName"))
            EXPECT_EQ(call.filter, "Any File (*)");
    }
    // The clock is set through a free function and not through the fixture, so the fixed time has
    // to be taken back here to keep it from later tests.
    SetClockForTesting({});
}

TEST_F(InsertActionsTest, DirectoryNameEndsInASlashAndCancelInsertsNothing)
{
    TFakeDialogs dialogs;
    // Answers are used in order: first a folder without a trailing slash, then "" for cancel.
    dialogs.directoryAnswers = {QString::fromStdString(root_ + "site"), ""};
    window_.SetText("");
    Trigger("actInsertDirectoryName");
    EXPECT_EQ(window_.Text(), root_ + "site/");
    Trigger("actInsertDirectoryName");
    // The text is the same as before, so the cancelled dialog did not even add a lone slash.
    EXPECT_EQ(window_.Text(), root_ + "site/");
}

TEST_F(InsertActionsTest, SelectionTransformsWorkOnTheSelectionAsOneText)
{
    struct TCase {
        const char* action;
        std::string text;
        // Offsets count bytes, not characters, and `to` is exclusive. In "x caf\xC3\xA9 y" the
        // range 2 to 8 takes the two bytes of the accented letter and the space after it.
        int from, to;  // the selection
        std::string expected;
    };
    // Title case starts a word after a space or a full stop but not after a line break, so "new"
    // stays lower case in the second case. Sentence case raises only the first letter of the
    // selection. Uppercase leaves the accented letter alone, and Reverse works byte by byte,
    // turning "\r\n" into "\n\r". Decrypt may yield nothing, in which case the selection simply
    // disappears: "axb" becomes "ab".
    const TCase cases[] = {
        {"actSelTitleCase", "hello world.new line", 0, 20, "Hello World.New Line"},
        {"actSelTitleCase", "hello world\r\nnew line", 0, 21, "Hello World\r\nnew Line"},
        {"actSelSentenceCase", "hELLO. wORLD", 0, 12, "Hello. world"},
        {"actSelUppercase", "x caf\xC3\xA9 y", 2, 8, "x CAF\xC3\xA9 y"},
        {"actSelLowerCase", "ABC DEF", 4, 7, "ABC def"},
        {"actSelTrimLeft", "[ \t a ]", 1, 6, "[a ]"},
        {"actSelTrimRight", "[ a \r\n]", 1, 6, "[ a]"},
        {"actSelTrimAll", "x\n a\n", 1, 5, "xa"},
        {"actSelReverse", "ab\r\ncd", 0, 6, "dc\n\rba"},
        {"actSelDecrypt", "axb", 1, 2, "ab"},
        {"actSelDecrypt", "a  \t b", 1, 5, "ab"},
        {"actSelEncrypt", "a\x01" "b", 1, 2, "aAb"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " on " + c.text);
        window_.SetText(c.text, c.from, c.to);
        Trigger(c.action);
        EXPECT_EQ(window_.Text(), c.expected);
        EXPECT_TRUE(window_.editor->isModified());
    }
    // With nothing selected, nothing changes.
    for (QAction* action : actions_->Actions()) {
        // The category property picks out the selection transforms, so one added to that category
        // later is covered without a change here.
        if (action->property("category").toString() != "Selection")
            continue;
        SCOPED_TRACE(action->objectName().toStdString());
        window_.SetText("abc", 1, 1);
        action->trigger();
        EXPECT_EQ(window_.Text(), "abc");
        // Replacing an empty selection with empty text would leave "abc" as it is, so the modified
        // flag is checked as well.
        EXPECT_FALSE(window_.editor->isModified());
    }
}

// The sample mixes two-byte letters, a lone \xC0, which is never valid in UTF-8, a tag and control
// characters. Its literal is split before the "e" because a hex escape would otherwise take that
// letter as another digit.
TEST_F(InsertActionsTest, EncryptThenDecryptInTheEditorGivesTheTextBack)
{
    // Scrambled bytes are no valid UTF-8 (and one is a NUL); the editor must keep them as they
    // are for Decrypt to restore the text.
    const std::string text = "Gr\xC3\xBC\xC3\x9F" "e \xC0 #TITLE#\n\tline two";
    window_.SetText(text, 0, static_cast<int>(text.size()));
    Trigger("actSelEncrypt");
    // Without this check, an Encrypt and a Decrypt that both did nothing would pass the test.
    ASSERT_NE(window_.Text(), text);
    // Scrambling must keep the length, because the next step uses the original size to select the
    // whole scrambled text.
    ASSERT_EQ(window_.Text().size(), text.size());
    window_.SetText(window_.Text(), 0, static_cast<int>(text.size()));
    Trigger("actSelDecrypt");
    EXPECT_EQ(window_.Text(), text);
}

} // namespace
} // namespace mivo
