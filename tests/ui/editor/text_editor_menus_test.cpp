// The editor's menus built from files: the recent list, the project's files and the custom
// tags of the project file.
#include <QMenu>
#include <algorithm>

#include "editor_fixture.h"
#include "project/recent_list.h"
#include "ui/window_keys.h"

namespace mivo {
namespace {

using test::EditorTest;

QStringList Captions(const QMenu* menu)
{
    QStringList captions;
    for (const QAction* action : menu->actions())
        captions << action->text();
    return captions;
}

class EditorMenuTest : public EditorTest {
protected:
    TStringList Recent() const
    {
        return ReadRecentList(links_.SettingsFile, RecentEditorFilesSection);
    }
};

TEST_F(EditorMenuTest, RecentListHoldsAtMost31AndMovesAFileToTheTop)
{
    std::vector<QString> files;
    for (int i = 1; i <= 32; ++i) {
        files.push_back(Path(QStringLiteral("f%1.mgInc").arg(i)));
        Write(files.back(), "x\n");
    }
    for (int i = 0; i < 31; ++i)
        window_->LoadFile(files[i]);
    EXPECT_EQ(Recent().size(), 31u);
    window_->LoadFile(files[31]);
    TStringList recent = Recent();
    ASSERT_EQ(recent.size(), 30u);
    EXPECT_EQ(recent.front(), files[31].toStdString());
    EXPECT_EQ(recent.back(), files[2].toStdString());

    // Opening a listed file again moves it up without a second entry.
    window_->LoadFile(files[10]);
    recent = Recent();
    EXPECT_EQ(recent.size(), 30u);
    EXPECT_EQ(recent.front(), files[10].toStdString());
    EXPECT_EQ(std::count(recent.begin(), recent.end(), files[10].toStdString()), 1);

    // The menu shows the names, newest first, and holds the full path.
    const QMenu* mnuRecent = Find<QMenu>("mnuRecent");
    EXPECT_TRUE(mnuRecent->isEnabled());
    ASSERT_EQ(mnuRecent->actions().size(), 30);
    EXPECT_EQ(mnuRecent->actions()[0]->text(), "f11.mgInc");
    EXPECT_EQ(mnuRecent->actions()[0]->toolTip(), files[10]);
}

TEST_F(EditorMenuTest, RecentListMatchesTheSameFileWhateverTheCase)
{
    const QString file = Path("Page.mgTemplate");
    Write(file, "x\n");
    const QString other = Path("page.mgtemplate");  // a second file here, not the same one
    Write(other, "y\n");
    const QString link = Path("PAGE.MGTEMPLATE");   // the first file under another case
    ASSERT_TRUE(QFile::link(file, link));

    window_->LoadFile(file);
    window_->LoadFile(other);
    window_->LoadFile(link);
    EXPECT_EQ(Recent(), (TStringList{link.toStdString(), other.toStdString()}));
}

TEST_F(EditorMenuTest, MissingFilesLeaveTheListAtTheNextRebuild)
{
    Write(Path("a.mgInc"), "a\n");
    Write(Path("b.mgInc"), "b\n");
    window_->LoadFile(Path("a.mgInc"));
    window_->LoadFile(Path("b.mgInc"));
    QFile::remove(Path("a.mgInc"));

    // A click on the gone file does nothing.
    QAction* gone = Find<QMenu>("mnuRecent")->actions().at(1);
    ASSERT_EQ(gone->toolTip(), Path("a.mgInc"));
    window_->mnuMRUItemClick(gone);
    EXPECT_EQ(window_->CurrentFile(), Path("b.mgInc"));

    auto* popMRU = Find<QMenu>("popMRU");
    window_->popMRUPopup();
    EXPECT_EQ(Captions(popMRU), QStringList{"b.mgInc"});
    EXPECT_EQ(Recent(), TStringList{Path("b.mgInc").toStdString()});
    QFile::remove(Path("b.mgInc"));
    Reopen();
    EXPECT_FALSE(Find<QMenu>("mnuRecent")->isEnabled());
}

TEST_F(EditorMenuTest, ProjectMenuListsTheSourceFilesBelowTheSourceFolder)
{
    const QString source = Path("src/");
    // A folder below the source that repeats the source folder's own path.
    const QString repeated = "a" + source.chopped(1);
    for (const QString& name : {QString("top.mgTemplate"), QString("notes.txt"),
                                QString("picture.png"), QString("sub/inner.mgInc"),
                                QString("sub/deep/page.mgTemplate"),
                                repeated + "/b.mgBoiler"})
        Write(source + name, "x\n");

    // Without a project the menu says so.
    EXPECT_EQ(Find<QMenu>("mnuProject")->title(), "&Project");
    window_->BuildProjectMenu();
    EXPECT_EQ(Find<QMenu>("mnuProject")->title(), "&Project Contents (No Project)");
    EXPECT_FALSE(Find<QMenu>("mnuProject")->isEnabled());

    project_.FileName = Path("job.mgproj").toStdString();
    project_.Title = "Jobs & More";
    project_.SourceDir = Path("src").toStdString();  // without its trailing "/"
    project_.Mask = "*.txt";
    struct TCase {
        bool recurse;
        QStringList captions;
    };
    const TCase cases[] = {
        {true,
         {"top.mgTemplate", "notes.txt", "sub/deep/page.mgTemplate", repeated + "/b.mgBoiler"}},
        {false, {"top.mgTemplate", "notes.txt"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.recurse);
        project_.Recurse = c.recurse;
        window_->BuildProjectMenu();
        const QMenu* menu = Find<QMenu>("mnuProject");
        EXPECT_EQ(menu->title(), "&Project Contents: [Jobs && More]");
        EXPECT_TRUE(menu->isEnabled());
        QStringList captions = Captions(menu);
        QStringList expected = c.captions;
        captions.sort();
        expected.sort();
        EXPECT_EQ(captions, expected);
    }

    // A click opens the file.
    for (QAction* item : Find<QMenu>("mnuProject")->actions())
        if (item->text() == "notes.txt")
            window_->mnuProjectItemClick(item);
    EXPECT_EQ(window_->CurrentFile(), source + "notes.txt");

    // A source folder that is gone leaves the menu disabled.
    project_.SourceDir = Path("gone/").toStdString();
    window_->BuildProjectMenu();
    EXPECT_FALSE(Find<QMenu>("mnuProject")->isEnabled());
}

TEST_F(EditorMenuTest, CustomTagsComeFromTheProjectFile)
{
    struct TCase {
        const char* name;
        std::string projectFile;
        QByteArray content;
        QString title;
        bool enabled;
        QStringList items;
    };
    const TCase cases[] = {
        {"no project", "", "", "&Custom Tags", false, {}},
        {"no tags", "job.mgproj", "[Project]\r\nTitle=x\r\n", "Custom Tags", false, {}},
        {"two tags", "job.mgproj", "[MojoTags]\r\nCount=2\r\n1=client\r\n2=Büro\r\n",
         "Custom Tags", true, {"#CLIENT#", "#BÜRO#"}},
        // An ampersand is shown, not taken for a shortcut; a blank name is offered as "##".
        {"odd names", "job.mgproj", "[MojoTags]\r\nCount=2\r\n1=R&d\r\n2=\r\n",
         "Custom Tags", true, {"#R&&D#", "##"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        project_.FileName.clear();
        if (!c.projectFile.empty()) {
            project_.FileName = Path(QString::fromStdString(c.projectFile)).toStdString();
            Write(QString::fromStdString(project_.FileName), c.content);
        }
        Reopen();
        const QMenu* mnuCust = Find<QMenu>("mnuCust");
        EXPECT_EQ(mnuCust->title(), c.title);
        EXPECT_EQ(mnuCust->isEnabled(), c.enabled);
        EXPECT_EQ(Captions(mnuCust), c.items);
    }

    // A click inserts the tag at the caret.
    Editor()->setText("Dear ,");
    Editor()->setCursorPosition(0, 5);
    window_->mnuCustItemClick(Find<QMenu>("mnuCust")->actions().at(0));
    EXPECT_EQ(Text(), "Dear #R&D#,");

    // Rebuilt from the file, not appended to.
    Write(QString::fromStdString(project_.FileName), "[MojoTags]\r\nCount=1\r\n1=client\r\n");
    window_->BuildCustomTagsMenu();
    EXPECT_EQ(Captions(Find<QMenu>("mnuCust")), QStringList({"#CLIENT#"}));
}

TEST_F(EditorMenuTest, EveryKeyHasOneOwnerAndReachesTheProgram)
{
    EXPECT_EQ(test::KeysWithTwoOwners(*window_), "");
    EXPECT_EQ(test::TitlesSharingALetter(*window_), "");
    EXPECT_EQ(test::ActionsOnlyOnSystemKeys(*window_), "");
    // Ctrl+Q closes the editor, as it quits programs everywhere on the desktop.
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    QTest::keyClick(window_.get(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(window_->isVisible());
    // Alt+F belongs to the File menu; Insert File Name answers to Shift+Alt+F.
    EXPECT_EQ(QKeySequence::listToString(Action("actInsertFilename")->shortcuts()).toStdString(),
              "Alt+Shift+F");
}

} // namespace
} // namespace mivo
