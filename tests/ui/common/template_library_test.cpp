// The template library on real files in a temporary folder: the name rule, project templates
// made from and turned into projects, text templates, and the selector dialog, answered
// through the scripted dialog seam.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

#include "project/ini_store.h"
#include "project/project_file.h"
#include "project/project_state.h"
#include "ui/common/template_dialog.h"
#include "ui/common/template_library.h"
#include "ui/recording_dialogs.h"
#include "ui/screenshot.h"
#include "test_files.h"

namespace mivo {
namespace {

using test::ReadText;
using test::WriteText;

using test::Child;
using test::TRecordingDialogs;

// Checks how projects and texts become templates and how templates become projects again, on real
// files under a temporary folder. A test writes its files, queues the answers the dialogs are to
// give, makes one library call, then compares the files, the project state and the recorded calls.
// Answers have to be queued before the call, because the dialogs take them while it runs. Warnings
// arrive by two routes: the project functions report through the view given to the state, the text
// functions through the recording dialogs.
class TRecordingView : public TProjectView {
public:
    std::vector<std::string> warnings;  // "title|text"
    std::string caption;
    void SetCaption(const std::string& c, const std::string&) override { caption = c; }
    void ShowWarning(const std::string& title, const std::string& text) override
    {
        // Joining both parts lets one string comparison check title and text together, as in
        // "mivoTXTGen|That file doesn't exist!".
        warnings.push_back(title + "|" + text);
    }
};

QStringList Captions(QDialog& dialog)
{
    auto* list = Child<QListWidget>(dialog, "lvTemplate");
    QStringList captions;
    // A dialog without the list gives no captions, so the caller's comparison fails instead of the
    // loop reading through null.
    for (int i = 0; list && i < list->count(); ++i)
        captions << list->item(i)->text();
    return captions;
}

// An answer for the selector: select the item with this caption (none: select nothing), then
// press OK.
test::TFakeDialogs::TExecScript Choose(std::optional<QString> caption, QStringList* seen = nullptr)
{
    // The script runs after Choose has returned, so the caption is copied into it. The list behind
    // seen is held by pointer and must outlive the library call that opens the dialog.
    return [caption, seen](QDialog& dialog) {
        if (seen)
            *seen = Captions(dialog);
        auto* list = Child<QListWidget>(dialog, "lvTemplate");
        // Without a caption the selection stays as the dialog made it, which is how a test can
        // check what OK takes by default.
        if (caption) {
            // An exact match keeps "b" from also finding a longer caption that contains it.
            // Anything but one hit fails the test, yet OK is still pressed so that the dialog
            // ends.
            const QList<QListWidgetItem*> found = list->findItems(*caption, Qt::MatchExactly);
            EXPECT_EQ(found.size(), 1) << caption->toStdString();
            if (!found.isEmpty())
                list->setCurrentItem(found.constFirst());
        }
        return test::TFakeDialogs::Click(dialog, QStringLiteral("OKButton"));
    };
}

TEST(TemplatePathTest, StripsForbiddenCharactersAndTheExtension)
{
    struct TCase {
        const char* answer;
        const char* expected;  // empty: no usable name
    } cases[] = {
        {"a/b:c*", "/t/abc.mgDOT"},
        {"letter.txt", "/t/letter.mgDOT"},
        {"report.final.txt", "/t/report.final.mgDOT"},
        {"???", ""},
        {"plain", "/t/plain.mgDOT"},
        {"<x>|\"y\"\\", "/t/xy.mgDOT"},
        // A name starting with a dot would be a hidden file, never listed by the selector.
        {".hidden", "/t/hidden.mgDOT"},
        {"..", ""},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TemplatePath("/t/", c.answer, ProjectTemplateExtension), c.expected) << c.answer;
}

class TemplateLibraryTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    TRecordingDialogs dialogs;
    TRecordingView view;
    TProjectState state;
    // Taken while the fixture is constructed, before a test can load a project. The working
    // directory belongs to the whole process, so a change left behind would reach later tests.
    QString oldCurrent = QDir::currentPath();

    void SetUp() override
    {
        // A fatal failure here makes the test framework skip the test body, so no test runs
        // without its folder.
        ASSERT_TRUE(dir.isValid());
        state.SetView(&view);
        state.SettingsFile = Path("Mivo.cfg").toStdString();
        state.TemplatesFolder = Path("Templates/").toStdString();
        state.Settings.DefaultUser = "ada";
        state.Settings.DefaultDocDir = Path("docs/").toStdString();
        QDir().mkpath(Path("Templates"));
        // Reset follows the settings because a blank project takes defaults from them: its title
        // is DefaultUser, here "ada".
        state.Reset();
    }
    // Runs before the members are destroyed, so the process has gone back to its old directory by
    // the time QTemporaryDir deletes the folder.
    void TearDown() override { QDir::setCurrent(oldCurrent); }

    QString Path(const QString& relative) const { return dir.filePath(relative); }

    // A project with notes, a custom tag and a running log of two lines, loaded.
    std::string LoadWorkProject()
    {
        const QString path = Path("work/proj.mgproj");
        WriteText(path, "[Properties]\r\nTitle=Work\r\nSourceDir=src/\r\n"
                        "[Log]\r\nCount=1\r\n1=old line\r\n"
                        "[Notes]\r\nCount=1\r\n1=a note\r\n"
                        "[MojoTags]\r\nCount=1\r\n1=COLOUR\r\n"
                        "[tag_COLOUR]\r\nTagName=COLOUR\r\nCount=1\r\n1=blue\r\n");
        EXPECT_TRUE(LoadProject(state, path.toStdString()));
        // This second line exists in memory while the file still says Count=1. Tests use the
        // difference: two lines in the state show the log was kept, and a count of 2 in the file
        // shows the project was saved.
        state.AddLog("new line");
        return path.toStdString();
    }
};

TEST_F(TemplateLibraryTest, SaveAsTemplateWritesAnEmptyLogWithoutNotesAndKeepsTheProjectsOwn)
{
    const std::string project = LoadWorkProject();
    // The typed extension is replaced and the space kept, so the file looked for below is "My
    // Site.mgDOT".
    dialogs.inputAnswers.push_back(QStringLiteral("My Site.txt"));

    EXPECT_TRUE(SaveProjectAsTemplate(state, nullptr));

    ASSERT_EQ(dialogs.CallsOf("InputBox").size(), 1u);
    EXPECT_EQ(dialogs.CallsOf("InputBox")[0].caption, "mivoTXTGen");
    EXPECT_EQ(dialogs.CallsOf("InputBox")[0].text, "Enter name with no .ext or path:");
    EXPECT_EQ(dialogs.messages, QStringList{"mivoTXTGen|Saved to templates!"});
    EXPECT_TRUE(view.warnings.empty());
    {
        const TBigIniFile tmpl(Path("Templates/My Site.mgDOT").toStdString());
        EXPECT_EQ(tmpl.ReadString("Properties", "Title", "?"), "Work");
        // The fallback of -1 tells a missing key from a written zero: the template must really
        // hold Count=0.
        EXPECT_EQ(tmpl.ReadInteger("Log", "Count", -1), 0);
        EXPECT_FALSE(tmpl.SectionExists("Notes"));
        EXPECT_FALSE(tmpl.SectionExists("MojoTags"));
        EXPECT_FALSE(tmpl.SectionExists("tag_COLOUR"));
        // Relative to the templates folder, so a project made from it finds "src" beside it.
        EXPECT_EQ(tmpl.ReadString("Properties", "SourceDir", "?"), "../work/src/");
    }
    // The project is back under its own name, saved, with its whole log.
    EXPECT_EQ(state.project.FileName, project);
    // Clean, because the project is saved under its own name as well as written as a template.
    EXPECT_FALSE(state.project.Dirty);
    ASSERT_EQ(state.lbLog.Count(), 2u);
    EXPECT_EQ(view.caption, "mivoTextGen :: proj.mgproj");
    const TBigIniFile saved(project);
    // Two lines on disk, one more than was loaded, so the emptied log of the template did not leak
    // into the project file.
    EXPECT_EQ(saved.ReadInteger("Log", "Count", -1), 2);
    EXPECT_EQ(saved.ReadString("Notes", "1", "?"), "a note");
}

TEST_F(TemplateLibraryTest, SavingOverATemplateKeepsItsOtherSections)
{
    LoadWorkProject();
    WriteText(Path("Templates/Same.mgDOT"),
              "[Properties]\r\nTitle=Old\r\n[Extra]\r\nKeep=yes\r\n");
    dialogs.inputAnswers.push_back(QStringLiteral("Same"));

    EXPECT_TRUE(SaveProjectAsTemplate(state, nullptr));

    const TBigIniFile tmpl(Path("Templates/Same.mgDOT").toStdString());
    EXPECT_EQ(tmpl.ReadString("Properties", "Title", "?"), "Work");
    // Title changed from Old to Work while Extra survived, so saving updates the keys it owns in
    // an existing template and does not start from an empty file.
    EXPECT_EQ(tmpl.ReadString("Extra", "Keep", "?"), "yes");
}

TEST_F(TemplateLibraryTest, SaveAsTemplateThatWritesNothingLeavesTheProjectAsItWas)
{
    const std::string project = LoadWorkProject();
    // The bytes before the attempts, with the one-line log. Equal bytes afterwards show that a
    // failed attempt does not save the project on the side.
    const QByteArray before = ReadText(QString::fromStdString(project));
    // A file stands where the templates folder should be.
    WriteText(Path("blocked"), "x");
    struct TCase {
        std::optional<QString> answer;  // nullopt: Cancel
        std::string folder;
        std::string warning;  // empty: none; else the start of the warning
    } cases[] = {
        {std::nullopt, state.TemplatesFolder, ""},
        {QString(), state.TemplatesFolder, ""},
        {QStringLiteral("???"), state.TemplatesFolder,
         "mivoTXTGen|A template needs a name: \"???\" has no characters a file name can use."},
        {QStringLiteral("t"), Path("blocked/").toStdString(), "mivoTXTGen|"},
    };
    for (const TCase& c : cases) {
        view.warnings.clear();
        dialogs.messages.clear();
        // The cases copied the original folder when the table was built, so changing the state
        // here does not affect the rows that follow.
        state.TemplatesFolder = c.folder;
        dialogs.inputAnswers.push_back(c.answer);

        EXPECT_FALSE(SaveProjectAsTemplate(state, nullptr));

        const std::string label = c.answer ? c.answer->toStdString() : "<cancel>";
        EXPECT_EQ(state.project.FileName, project) << label;
        EXPECT_EQ(state.lbLog.Count(), 2u) << label;
        EXPECT_TRUE(state.project.Dirty) << label;
        EXPECT_TRUE(dialogs.messages.isEmpty()) << label;
        EXPECT_EQ(ReadText(QString::fromStdString(project)), before) << label;
        if (c.warning.empty()) {
            EXPECT_TRUE(view.warnings.empty()) << label;
        } else {
            ASSERT_EQ(view.warnings.size(), 1u) << label;
            // Finding the text at position 0 means "starts with". The blocked folder's row gives
            // just the title, which leaves the wording of the reason open.
            EXPECT_EQ(view.warnings[0].rfind(c.warning, 0), 0u) << view.warnings[0];
        }
    }
    // No row may leave a file behind, not even an empty one.
    EXPECT_EQ(QDir(Path("Templates")).entryList(QDir::Files), QStringList());
}

TEST_F(TemplateLibraryTest, WhenOnlyTheProjectsOwnSaveFailsTheProjectKeepsItsNameAndChanges)
{
    const std::string project = LoadWorkProject();
    // Read after loading, so it is the directory that belongs to the loaded project. The failed
    // save must leave the process there.
    const QString folder = QDir::currentPath();
    // A folder took the project file's place: the template is written, the project is not.
    QFile::remove(QString::fromStdString(project));
    // The file has to be removed first, since a folder cannot be created under a name that is
    // taken. The inner folder keeps proj.mgproj from being an empty directory that could simply be
    // removed.
    QDir().mkpath(QString::fromStdString(project) + "/inside");
    dialogs.inputAnswers.push_back(QStringLiteral("kept"));

    // True although the project's own save fails: the result speaks for the template. The failure
    // shows in the one warning and in the project staying dirty.
    EXPECT_TRUE(SaveProjectAsTemplate(state, nullptr));

    EXPECT_TRUE(QFileInfo::exists(Path("Templates/kept.mgDOT")));
    EXPECT_EQ(state.project.FileName, project);
    EXPECT_TRUE(state.project.Dirty);
    EXPECT_EQ(state.lbLog.Count(), 2u);
    EXPECT_EQ(QDir::currentPath(), folder);
    EXPECT_EQ(view.caption, "mivoTextGen :: proj.mgproj");
    EXPECT_EQ(view.warnings.size(), 1u);
    EXPECT_EQ(dialogs.messages, QStringList{"mivoTXTGen|Saved to templates!"});
}

TEST_F(TemplateLibraryTest, NewWithTemplateCopiesTheChosenTemplateAndLoadsTheCopy)
{
    WriteText(Path("Templates/b.mgDOT"),
              "[Properties]\r\nTitle=From B\r\nSourceDir=src/\r\nMask=*.md\r\n"
              "[Log]\r\nCount=0\r\n");
    WriteText(Path("Templates/A.mgDOT"), "[Properties]\r\nTitle=From A\r\n");
    // This text template and the project template in the subfolder are decoys that must not appear
    // in the selector.
    WriteText(Path("Templates/letter.txtDOT"), "text\r\n");
    WriteText(Path("Templates/sub/deeper.mgDOT"), "[Properties]\r\n");
    // A date long past cannot be mistaken for the moment of copying, so finding it on the new
    // project shows that the copy carries the template's modification time.
    const QDateTime stamp(QDate(2020, 1, 2), QTime(3, 4, 5));
    {
        QFile file(Path("Templates/b.mgDOT"));
        // Qt sets a file's time through an open file. The block closes it again before the
        // template is copied.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(stamp, QFileDevice::FileModificationTime));
    }
    QDir().mkpath(Path("new"));
    QStringList listed;
    dialogs.execAnswers.push_back(Choose(QStringLiteral("b"), &listed));
    dialogs.saveFileAnswers.push_back(Path("new/p.mgproj"));

    NewProjectWithTemplate(state, nullptr);

    // Only project templates of the folder itself, by name.
    EXPECT_EQ(listed, (QStringList{"A", "b"}));
    ASSERT_EQ(dialogs.CallsOf("ExecDialog").size(), 1u);
    EXPECT_EQ(dialogs.CallsOf("ExecDialog")[0].caption, "mivoGen :: Template Selector");
    ASSERT_EQ(dialogs.CallsOf("SaveFileName").size(), 1u);
    EXPECT_EQ(dialogs.CallsOf("SaveFileName")[0].defaultSuffix, ".mgproj");
    EXPECT_TRUE(dialogs.CallsOf("SaveFileName")[0].filter.contains("*.mgproj"));
    EXPECT_TRUE(view.warnings.empty());

    EXPECT_EQ(state.project.FileName, Path("new/p.mgproj").toStdString());
    EXPECT_EQ(state.project.Title, "From B");
    EXPECT_EQ(state.project.Mask, "*.md");
    // The template's relative src/ is resolved against the new project's folder, not against the
    // templates folder.
    EXPECT_EQ(state.project.SourceDir, Path("new/src/").toStdString());
    EXPECT_EQ(QFileInfo(Path("new/p.mgproj")).lastModified(), stamp);
    // Loading the copy must not write to it, so it still matches the template byte for byte.
    EXPECT_EQ(ReadText(Path("new/p.mgproj")), ReadText(Path("Templates/b.mgDOT")));
}

TEST_F(TemplateLibraryTest, DoubleClickChoosesAndACancelledSaveLeavesABlankProject)
{
    // Gives the state a title, a file name and a log, so that the blank project checked at the end
    // is a real change.
    LoadWorkProject();
    WriteText(Path("Templates/only.mgDOT"), "[Properties]\r\nTitle=Only\r\n");
    dialogs.execAnswers.push_back([](QDialog& dialog) {
        // Starts from Rejected, so an accepted result can come from nothing but the double click.
        dialog.setResult(QDialog::Rejected);
        // The script stands in for the modal loop, so it shows the dialog itself. The item needs a
        // laid-out rectangle for the mouse to hit.
        dialog.show();
        auto* list = Child<QListWidget>(dialog, "lvTemplate");
        QListWidgetItem* item = list->item(0);
        const QPoint centre = list->visualItemRect(item).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
        // A dialog still visible was not closed by the double click and counts as rejected. The
        // save dialog would then not open, and the call count below would fail.
        return dialog.isVisible() ? int(QDialog::Rejected) : dialog.result();
    });
    // The save dialog is cancelled: no answer queued.

    NewProjectWithTemplate(state, nullptr);

    EXPECT_EQ(dialogs.CallsOf("SaveFileName").size(), 1u);
    EXPECT_TRUE(state.project.FileName.empty());
    EXPECT_EQ(state.project.Title, "ada");  // the reset's default
    EXPECT_TRUE(state.lbLog.Empty());
    // A cancelled save ends in the same warning as a missing file, and by then the old project has
    // already been cleared.
    EXPECT_EQ(view.warnings, std::vector<std::string>{"mivoTXTGen|That file doesn't exist!"});
}

TEST_F(TemplateLibraryTest, NoTemplateToLoadOnlyWarns)
{
    const std::string project = LoadWorkProject();
    const QString gone = Path("Templates/gone.mgDOT");
    struct TCase {
        const char* name;
        test::TFakeDialogs::TExecScript answer;
        std::string warning;  // empty: none
    } cases[] = {
        {"cancelled", nullptr, ""},
        {"OK with nothing selected does nothing",
         [](QDialog& dialog) {
             auto* list = Child<QListWidget>(dialog, "lvTemplate");
             // Qt leaves the current item in place when the selection is cleared, so this
             // separates "nothing selected" from "no current item".
             list->clearSelection();
             // OK must leave the dialog open here, so the script needs Cancel afterwards to end
             // it.
             EXPECT_EQ(test::TFakeDialogs::Click(dialog, QStringLiteral("OKButton")),
                       QDialog::Rejected);
             EXPECT_TRUE(dialog.isVisible());
             return test::TFakeDialogs::Click(dialog, QStringLiteral("CancelButton"));
         },
         ""},
        {"deleted meanwhile",
         [&](QDialog& dialog) {
             // The file goes after the dialog has listed it, so the item can still be chosen and
             // the failure comes when the template is used.
             QFile::remove(gone);
             return Choose(QStringLiteral("gone"))(dialog);
         },
         "mivoTXTGen|Unable to load that template:\n\r" + gone.toStdString()},
    };
    for (TCase& c : cases) {
        // Written again for each case, because one of them deletes it.
        WriteText(gone, "[Properties]\r\n");
        view.warnings.clear();
        // A null script is not queued, and a selector without an answer counts as cancelled.
        if (c.answer)
            dialogs.execAnswers.push_back(c.answer);

        NewProjectWithTemplate(state, nullptr);

        // Unlike a cancelled save dialog, a failure this early leaves the loaded project and its
        // log untouched.
        EXPECT_EQ(state.project.FileName, project) << c.name;
        EXPECT_EQ(state.lbLog.Count(), 2u) << c.name;
        EXPECT_TRUE(dialogs.CallsOf("SaveFileName").empty()) << c.name;
        if (c.warning.empty())
            EXPECT_TRUE(view.warnings.empty()) << c.name;
        else
            EXPECT_EQ(view.warnings, std::vector<std::string>{c.warning}) << c.name;
    }
}

TEST_F(TemplateLibraryTest, TheFirstTemplateIsSelectedSoOKAloneTakesIt)
{
    WriteText(Path("Templates/b.txtDOT"), "second");
    // Written second but listed first, so the order comes from the names and not from when the
    // files were made.
    WriteText(Path("Templates/A.txtDOT"), "first");
    QStringList listed;
    dialogs.execAnswers.push_back(Choose(std::nullopt, &listed));
    EXPECT_EQ(PickTextTemplate(nullptr, state.TemplatesFolder), "first");
    EXPECT_EQ(listed, (QStringList{"A", "b"}));
    EXPECT_TRUE(dialogs.warnings.isEmpty());
}

TEST_F(TemplateLibraryTest, TextTemplatesKeepTheTextByteForByte)
{
    // Mixes both kinds of line end, a letter that takes two bytes in UTF-8 and a last line without
    // an end, so any newline translation or wrong encoding changes the bytes.
    const QString text = QStringLiteral("line 1\r\nline \u00E9 2\nlast without end");
    // A project template in the same folder, which the text selector must leave out.
    WriteText(Path("Templates/project.mgDOT"), "[Properties]\r\n");
    dialogs.inputAnswers.push_back(QStringLiteral("letter.txt"));

    EXPECT_TRUE(SaveTextAsTemplate(nullptr, state.TemplatesFolder, text));

    ASSERT_EQ(dialogs.CallsOf("InputBox").size(), 1u);
    EXPECT_EQ(dialogs.CallsOf("InputBox")[0].text, "Enter name (No .ext or path):");
    EXPECT_EQ(dialogs.messages, QStringList{"mivoTXTGen|Saved to templates!"});
    EXPECT_EQ(ReadText(Path("Templates/letter.txtDOT")), text.toUtf8());

    QStringList listed;
    dialogs.execAnswers.push_back(Choose(QStringLiteral("letter"), &listed));
    EXPECT_EQ(PickTextTemplate(nullptr, state.TemplatesFolder), text);
    EXPECT_EQ(listed, QStringList{"letter"});
    EXPECT_TRUE(dialogs.warnings.isEmpty());

    // Cancel gives nothing; a template that went away is named in the warning.
    EXPECT_EQ(PickTextTemplate(nullptr, state.TemplatesFolder), std::nullopt);
    dialogs.execAnswers.push_back([&](QDialog& dialog) {
        QFile::remove(Path("Templates/letter.txtDOT"));
        // The script Choose returns is called at once, on the dialog whose file has just been
        // deleted.
        return Choose(QStringLiteral("letter"))(dialog);
    });
    EXPECT_EQ(PickTextTemplate(nullptr, state.TemplatesFolder), std::nullopt);
    // The box shows the message's line feed and carriage return as two line breaks.
    EXPECT_EQ(dialogs.warnings, QStringList{"mivoTXTGen|Unable to load that template:\n\n" +
                                            Path("Templates/letter.txtDOT")});
}

TEST_F(TemplateLibraryTest, ATextTemplateThatCannotBeWrittenIsReported)
{
    // A plain file where the folder should be makes the write fail whatever the user's permissions
    // are.
    WriteText(Path("blocked"), "x");
    dialogs.inputAnswers.push_back(QStringLiteral("letter"));

    EXPECT_FALSE(SaveTextAsTemplate(nullptr, Path("blocked/").toStdString(), "text"));

    EXPECT_TRUE(dialogs.messages.isEmpty());
    ASSERT_EQ(dialogs.warnings.size(), 1);
    // Just the start is compared, because the reason after the colon depends on the system.
    EXPECT_TRUE(dialogs.warnings[0].startsWith(
        "mivoTXTGen|Cannot write the template " + Path("blocked/letter.txtDOT") + ": "))
        << dialogs.warnings[0].toStdString();
}

// Not a test but a tool, run by hand; skipped unless MIVO_TEMPLATE_SCREENSHOT=<png> is set:
// grabs the selector with a few templates into that picture.
TEST_F(TemplateLibraryTest, Screenshot)
{
    MIVO_SCREENSHOT_TARGET(target, "MIVO_TEMPLATE_SCREENSHOT", "a PNG file");
    TfrmDLGTemplate dialog;
    for (const char* name : {"Blog post", "Company website", "Invoice", "Letter to a customer",
                             "Photo gallery", "Release notes", "Report.final"})
        dialog.AddTemplate(Path(QString::fromLatin1(name) + ".mgDOT"));
    dialog.show();
    Child<QListWidget>(dialog, "lvTemplate")->setCurrentRow(1);
    // Runs the event loop for a moment so that the window is painted before it is grabbed.
    QTest::qWait(100);
    EXPECT_TRUE(test::SaveGrab(dialog, target));
}

} // namespace
} // namespace mivo
