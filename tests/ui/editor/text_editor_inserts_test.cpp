// The insert actions and the plate panel inside the editor window.
#include <QListWidget>
#include <QMenu>
#include <QToolButton>

#include "editor_fixture.h"
#include "project/ini_store.h"

namespace mivo {
namespace {

using test::EditorTest;

// Checks that the editor's menus hold the insert actions, and that a plate made in the plate panel
// survives saving and reopening. The second test queues its dialog answers first, works through
// the window's own button and actions, then reads the plate back twice: from the file and in a
// reopened window.
TEST_F(EditorTest, TheWindowsMenusHoldTheInsertActions)
{
    QStringList tags;
    // An entry with a submenu is recorded under the menu's object name, any other under the
    // action's. The comparison below depends on their order.
    for (QAction* entry : Find<QMenu>("mnuTags")->actions())
        if (!entry->isSeparator())
            tags << (entry->menu() ? entry->menu()->objectName() : entry->objectName());
    EXPECT_EQ(tags, QStringList({"mnuMojoProject", "mnuMojoDirectories", "mnuMojoFiles",
                                 "mnuMojoSystem", "mnuMojoDateTime", "mnuMojoVariables", "mnuCust",
                                 "actVarSetVar", "actMojoRandom", "actMojoInclude",
                                 "actMojoIncludeEXT", "actMojoPrompt", "actMojoShell",
                                 "actMojoPromptFile", "actMojoField", "actMojoEachRow"}));
    EXPECT_FALSE(Find<QMenu>("mnuSelection")->isEmpty());
    EXPECT_FALSE(Find<QMenu>("mnuInsert")->isEmpty());
    EXPECT_EQ(Find<QMenu>("mnuBoilerPlate")->actions().size(), 4);
    EXPECT_TRUE(Find<QMenu>("mnuFileNew")->actions().contains(Action("actFileNewBoiler")));

    // A tag goes in at the caret.
    window_->LoadFile(Path("new.mgTemplate"));
    Action("actMojoTitle")->trigger();
    EXPECT_EQ(Text(), "#TITLE#");
    EXPECT_TRUE(Editor()->isModified());
}

TEST_F(EditorTest, APlateMadeInTheWindowIsSavedAndReadBack)
{
    test::TRecordingDialogs dialogs;
    const QString file = Path("pages.mgBoiler");
    window_->LoadFile(file);
    ASSERT_EQ(dialogs.shown, QStringList({"To start a boiler plate, use the Add button to create "
                                          "a file specification."}));

    // Used up in this order: "intro" names the plate and so its section Plate_intro, the other two
    // become the line SETTAG=Motto|By $AUTHOR$.
    dialogs.inputAnswers = {QString("intro"), QString("Motto"), QString("By $AUTHOR$")};
    Find<QToolButton>("btnAddBoiler")->click();
    EXPECT_EQ(Find<QListWidget>("lbBoiler")->count(), 1);
    EXPECT_FALSE(Editor()->isModified());
    // The tag goes in at the caret, so the end of the text puts it behind the twelve lines a new
    // plate starts with.
    Editor()->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    Action("actBoilerSetTag")->trigger();
    Action("actFileSave")->trigger();

    const TStringList expected = {"VAR0=", "VAR1=",    "VAR2=",     "VAR3=",
                                  "VAR4=", "VAR5=",    "VAR6=",     "VAR7=",
                                  "VAR8=", "VAR9=",    "OUTFILE=",  "TEMPLATE=",
                                  "SETTAG=Motto|By $AUTHOR$"};
    TStringList saved;
    TBigIniFile(file.toStdString()).ReadNumberedList("Plate_intro", saved, "");
    EXPECT_EQ(saved, expected);

    Reopen();
    window_->LoadFile(file);
    EXPECT_EQ(window_->CurrentPlate(), 0);
    // The editor shows a plate with LF line ends, so the CRLF of the joined list is turned into LF
    // first.
    EXPECT_EQ(Text(), QByteArray::fromStdString(JoinLinesCrLf(expected)).replace("\r\n", "\n"));
}

} // namespace
} // namespace mivo
