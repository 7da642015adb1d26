// The main window, driven offscreen through the dialog seam: the periodic update and its
// enabling rules, what makes a project dirty, closing, Save As, the log and a run with Stop.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <limits>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "engine/processing_run.h"
#include "project/ini_store.h"
#include "project/project_file.h"
#include "ui/fake_dialogs.h"
#include "ui/common/ask_dialog.h"
#include "ui/fake_shell.h"
#include "ui/find_child.h"
#include "ui/main/log_model.h"
#include "ui/main/log_view_dialog.h"
#include "ui/main/main_window.h"
#include "ui/window_keys.h"
#include "test_files.h"
#include "test_home.h"

namespace mivo {
namespace {

using test::ReadText;
using test::WriteText;

using test::TFakeDialogs;

// The desktop's file browser, recorded instead of opened.
using test::TFakeShell;

// Dialogs that, besides answering, press Stop when the run asks its first input box.
class TStoppingDialogs : public TFakeDialogs {
public:
    // Runs inside the run's own call stack, which is the one point where a test can look at the
    // window while the run is still going on. The hooks capture locals of the test body by
    // reference, so an input box must not come up after that body has ended.
    std::function<void()> onInputBox;
    bool InputBox(QWidget* parent, const QString& caption, const QString& prompt,
                  QString& value) override
    {
        // The hook goes first and the queued answer is taken afterwards, so whatever the hook
        // does, such as pressing Stop, has happened before the run gets its text back. Without a
        // hook this is the plain fake.
        if (onInputBox)
            onInputBox();
        return TFakeDialogs::InputBox(parent, caption, prompt, value);
    }
};

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home_.isValid());
        testHome_.emplace(home_.path(), home_.path() + "/config");
        dialogs_ = std::make_unique<TStoppingDialogs>();
        window_ = std::make_unique<TfrmMain>(std::vector<std::string>{}, &shell_);
    }

    void TearDown() override
    {
        window_.reset();
        dialogs_.reset();
        testHome_.reset();
    }

    // Joins the text only and creates nothing. A trailing slash in `name` is kept, which the tests
    // use to write the folder form the program is expected to produce, such as `Path("out/")`.
    QString Path(const QString& name) const { return home_.path() + "/" + name; }

    // Answers the next question with `answer` and records its text.
    void AnswerAsk(TAskResult answer)
    {
        // The callback answers whichever dialog is executed next, not just a question. If another
        // dialog comes up first, its object name lands in `questions_`, so the comparison at the
        // end of the test fails and names the intruder. Several calls answer several dialogs in
        // turn.
        dialogs_->execAnswers.push_back([this, answer](QDialog& dialog) {
            auto* ask = qobject_cast<TfrmAsk*>(&dialog);
            questions_ << (ask ? ask->Question() : dialog.objectName());
            switch (answer) {
            case TAskResult::Yes: return int(TfrmAsk::ResultYes);
            case TAskResult::No: return int(TfrmAsk::ResultNo);
            // Leaves the switch and returns `Rejected`, the same result as closing the question
            // with its close box.
            case TAskResult::Cancel: break;
            }
            return int(QDialog::Rejected);
        });
    }

    // Answers the next question by pressing `key` on it and records its text.
    void PressOnAsk(Qt::Key key)
    {
        dialogs_->execAnswers.push_back([this, key](QDialog& dialog) {
            auto* ask = qobject_cast<TfrmAsk*>(&dialog);
            questions_ << (ask ? ask->Question() : dialog.objectName());
            return TFakeDialogs::PressKey(dialog, key);
        });
    }

    // Saves the untitled project under `name` through Save As.
    void SaveAs(const QString& name)
    {
        // The name must be queued before the command runs, since the command asks for it at once.
        // The assertion below ends only this helper when it fails; the calling test goes on.
        dialogs_->saveFileAnswers.push_back(Path(name));
        window_->actFileSaveAsExecute();
        ASSERT_EQ(window_->State().project.FileName, Path(name).toStdString());
        window_->tmrUpdateTimer();  // as the timer does: a titled project can be edited
    }

    template <typename T>
    T* Find(const char* name) const
    {
        return test::FindChild<T>(window_.get(), name);
    }

    QAction* Action(const char* name) const { return Find<QAction>(name); }

    QTemporaryDir home_;
    std::optional<test::TTestHome> testHome_;
    std::unique_ptr<TStoppingDialogs> dialogs_;
    std::unique_ptr<TfrmMain> window_;
    TFakeShell shell_;
    QStringList questions_;
};

TEST_F(MainWindowTest, StartsUntitledWithTheSettingsDefaults)
{
    // Called by hand, so the test sees the result of a tick without waiting the 150 ms checked
    // below.
    window_->tmrUpdateTimer();
    EXPECT_EQ(window_->windowTitle(), "mivoTXTGen :: Untitled");
    EXPECT_EQ(window_->ApplicationTitle(), "mivoTXTGen");
    EXPECT_FALSE(window_->State().project.Dirty);
    EXPECT_EQ(Find<QLineEdit>("txtTitle")->text().toStdString(),
              window_->State().Settings.DefaultUser);
    // The designer texts never show: the reset replaced them.
    EXPECT_EQ(Find<QLineEdit>("txtMask")->text(), "*.txt;*.html;*.htm;*.tex");
    EXPECT_EQ(Find<QLineEdit>("txtCopyMask")->text(), "*.jpg;*.jpeg;*.webp;*.png");
    EXPECT_FALSE(Action("actExeStop")->isEnabled());
    const QTimer* timer = Find<QTimer>("tmrUpdate");
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 150);
}

TEST_F(MainWindowTest, PeriodicUpdateFollowsTheProjectState)
{
    struct TCase {
        const char* state;
        QString caption;
        QString appTitle;
        bool editable;  // editing controls and the project's actions
        bool save;
    };
    // The rows build on each other in one window and cannot be reordered: the second saves the
    // untitled project under a name, the third types into the project the second has saved.
    const TCase cases[] = {
        {"untitled", "mivoTXTGen :: Untitled", "mivoTXTGen", false, false},
        {"titled", "mivoTXTGen :: job.mgproj", "job.mgproj", true, false},
        {"dirty", "mivoTXTGen :: job.mgproj - *", "job.mgproj", true, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.state);
        // Wrapped in a QByteArray to compare the text; two plain `const char*` would be compared
        // by address.
        if (QByteArray(c.state) == "titled")
            SaveAs("job.mgproj");
        // Keys reach only an enabled box, and the title box is enabled because the row before gave
        // the project a file name. One typed letter is enough to turn the caption into `job.mgproj
        // - *` and to enable Save.
        if (QByteArray(c.state) == "dirty")
            QTest::keyClicks(Find<QLineEdit>("txtTitle"), "x");
        window_->tmrUpdateTimer();
        EXPECT_EQ(window_->windowTitle(), c.caption);
        EXPECT_EQ(window_->ApplicationTitle(), c.appTitle);
        for (const char* name : {"txtTitle", "txtAuthor", "deSource", "deDestination", "txtMask",
                                 "lbOptions", "txtOutEXT", "lbLog", "lblLogHint"})
            EXPECT_EQ(Find<QWidget>(name)->isEnabled(), c.editable) << name;
        for (const char* name : {"actExeGo", "actExePreviewRun", "actToolsViewLast",
                                 "actToolsViewLog", "actFileProperties", "actFileExport",
                                 "actFileSaveAsTemplate"})
            EXPECT_EQ(Action(name)->isEnabled(), c.editable) << name;
        EXPECT_EQ(Action("actFileSave")->isEnabled(), c.save);
        // Always usable, whatever the state.
        EXPECT_TRUE(Find<QWidget>("txtCopyMask")->isEnabled());
        for (const char* name : {"actFileSaveAs", "actFileOpen", "actFileNewBlank", "actLogClear",
                                 "actLogSaveAs", "actApplicationSettings", "actHelpContents",
                                 "actHelpAbout", "actToolsTextEditor", "actFileNewWithTemplate"})
            EXPECT_TRUE(Action(name)->isEnabled()) << name;
    }
}

TEST_F(MainWindowTest, OnlyTheMirroredTextBoxesMakeTheProjectDirty)
{
    SaveAs("job.mgproj");
    struct TCase {
        const char* control;
        bool dirties;
    };
    const TCase cases[] = {
        {"txtTitle", true},  {"txtAuthor", true},   {"deSource", true},   {"deDestination", true},
        {"txtMask", true},   {"txtCopyMask", true}, {"txtOutEXT", false}, {"lbOptions", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.control);
        // Reset for each row, so that the flag read below can come only from this row's control
        // and not from the one before it.
        window_->State().project.Dirty = false;
        QWidget* control = Find<QWidget>(c.control);
        // Each kind of control is changed in its own way: list options lose their check marks, a
        // combo box is typed into through its inner line edit, and the remaining boxes take the
        // key themselves.
        if (auto* options = qobject_cast<QListWidget*>(control)) {
            for (int i = 0; i < options->count(); ++i)
                options->item(i)->setCheckState(Qt::Unchecked);
        } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
            QTest::keyClicks(combo->lineEdit(), ".html");
        } else {
            QTest::keyClicks(control, "z");
        }
        EXPECT_EQ(window_->State().project.Dirty, c.dirties);
        // The caption follows the flag only at the next tick, so the tick is needed before the
        // title is compared.
        window_->tmrUpdateTimer();
        EXPECT_EQ(window_->windowTitle().endsWith(" - *"), c.dirties);
    }
    // Accepting a folder dirties too, and the folder gets its trailing separator.
    window_->State().project.Dirty = false;
    dialogs_->directoryAnswers.push_back(Path("src"));
    // The folder button inside the box is the first action of the line edit. The queued answer is
    // `src` without a slash and the box must then show `src/`; the folder itself is never created,
    // so accepting it does not depend on its existence.
    Find<QLineEdit>("deSource")->actions().first()->trigger();
    EXPECT_EQ(Find<QLineEdit>("deSource")->text(), Path("src/"));
    EXPECT_EQ(dialogs_->CallsOf("ExistingDirectory").back().caption,
              "Select Source Directory Root");
    EXPECT_TRUE(window_->State().project.Dirty);
}

TEST_F(MainWindowTest, ClosingAsksOnlyForATitledDirtyProject)
{
    struct TCase {
        const char* name;
        bool titled;
        bool dirty;
        std::optional<TAskResult> answer;  // nullopt: no question expected
        bool saved;
        bool closes = true;
        Qt::Key key = Qt::Key_unknown;  // pressed on the real question instead of `answer`
    };
    const TCase cases[] = {
        {"untitled dirty closes silently", false, true, std::nullopt, false},
        {"titled clean closes silently", true, false, std::nullopt, false},
        {"titled dirty, Yes saves", true, true, TAskResult::Yes, true},
        {"titled dirty, Enter saves", true, true, TAskResult::Yes, true, true, Qt::Key_Return},
        {"titled dirty, No does not save", true, true, TAskResult::No, false},
        {"titled dirty, close box keeps the window", true, true, TAskResult::Cancel, false, false},
        {"titled dirty, Esc keeps the window", true, true, TAskResult::Cancel, false, false,
         Qt::Key_Escape},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        window_ = std::make_unique<TfrmMain>(std::vector<std::string>{}, &shell_);
        questions_.clear();
        const QString file = Path("close.mgproj");
        QFile::remove(file);
        QFile::remove(QString::fromStdString(window_->State().SettingsFile));
        if (c.titled)
            SaveAs("close.mgproj");
        if (c.dirty)
            Find<QLineEdit>("txtTitle")->setText("Changed title");
        Find<QComboBox>("txtOutEXT")->setCurrentText(".xhtml");
        if (c.key != Qt::Key_unknown)
            PressOnAsk(c.key);
        else if (c.answer)
            AnswerAsk(*c.answer);

        EXPECT_EQ(window_->close(), c.closes);

        EXPECT_EQ(questions_, c.answer ? QStringList{"File is modified, save first?"}
                                       : QStringList{});
        EXPECT_EQ(ReadText(file).contains("Title=Changed title"), c.saved);
        if (!c.closes) {
            EXPECT_TRUE(window_->State().project.Dirty);
        }
        // The settings and the typed output extension are written whatever the answer, once
        // the window goes; a window that stays writes nothing.
        const QString settings = ReadText(QString::fromStdString(window_->State().SettingsFile));
        EXPECT_EQ(settings.contains(".xhtml"), c.closes) << settings.toStdString();
        EXPECT_TRUE(dialogs_->execAnswers.empty());
    }
}

TEST_F(MainWindowTest, ClosingKeepsTheWindowWhenTheAskedForSaveFails)
{
    SaveAs("locked.mgproj");
    Find<QLineEdit>("txtTitle")->setText("Changed title");
    // A folder took the file's place: the save cannot write it.
    QFile::remove(Path("locked.mgproj"));
    // The inner folder keeps `locked.mgproj` from being empty, so it cannot be removed like an
    // empty folder to make room for the file.
    QDir().mkpath(Path("locked.mgproj/inside"));
    AnswerAsk(TAskResult::Yes);

    EXPECT_FALSE(window_->close());

    EXPECT_TRUE(window_->State().project.Dirty);
    bool warned = false;
    // Every recorded dialog is searched, because the question about saving was executed as well
    // and the warning is not the only entry.
    for (const auto& call : dialogs_->CallsOf("ExecDialog"))
        warned = warned || call.text == "frmDLGWarning";
    EXPECT_TRUE(warned);
}

TEST_F(MainWindowTest, SaveAsCarriesNotesAndCustomTagsOfTheOldFile)
{
    const QString old = Path("old.mgproj");
    // Notes and custom tags are written straight into the file, so they can reach the new file
    // only by being carried over from the old one. The title is edited after loading, which shows
    // that the window's values win over the old file's while the other sections survive.
    WriteText(old, "[Properties]\r\nTitle=Old\r\n[Notes]\r\nCount=1\r\n1=a note\r\n"
                   "[MojoTags]\r\nCount=1\r\n1=COLOUR\r\n[tag_COLOUR]\r\nTagName=COLOUR\r\n"
                   "Count=1\r\n1=blue\r\n");
    dialogs_->openFileAnswers.push_back(old);
    window_->actFileOpenExecute();
    ASSERT_EQ(window_->State().project.FileName, old.toStdString());
    EXPECT_EQ(Find<QLineEdit>("txtTitle")->text(), "Old");

    Find<QLineEdit>("txtTitle")->setText("New");
    QDir().mkpath(Path("sub"));
    SaveAs("sub/new.mgproj");
    const QString saved = ReadText(Path("sub/new.mgproj"));
    EXPECT_TRUE(saved.contains("Title=New"));
    EXPECT_TRUE(saved.contains("1=a note"));
    EXPECT_TRUE(saved.contains("[tag_COLOUR]"));
    EXPECT_TRUE(saved.contains("1=blue"));
    EXPECT_TRUE(ReadText(old).contains("Title=Old"));  // the old file is left as it was

    // Onto its own file: nothing to copy, it simply saves.
    Find<QLineEdit>("txtTitle")->setText("Again");
    // Source and target are the same file here. The custom tag has to survive this as well as the
    // new title, so the carrying over must not empty the file it reads from.
    SaveAs("sub/new.mgproj");
    EXPECT_TRUE(ReadText(Path("sub/new.mgproj")).contains("Title=Again"));
    EXPECT_TRUE(ReadText(Path("sub/new.mgproj")).contains("[tag_COLOUR]"));

    // Cancelled: nothing changes.
    window_->actFileSaveAsExecute();
    EXPECT_EQ(window_->State().project.FileName, Path("sub/new.mgproj").toStdString());
    EXPECT_EQ(dialogs_->CallsOf("SaveFileName").back().filter, "mivoTextGen Projects (*.mgproj)");
}

TEST_F(MainWindowTest, ClearLogGoesOnOnlyOnAnExplicitYes)
{
    struct TCase {
        TAskResult answer;
        bool cleared;
    };
    // Cancel is the question closed with its close box.
    for (const TCase& c : {TCase{TAskResult::Yes, true}, TCase{TAskResult::No, false},
                           TCase{TAskResult::Cancel, false}}) {
        SCOPED_TRACE(int(c.answer));
        TProjectState& state = window_->State();
        state.lbLog.Clear();
        state.AddLog("one");
        state.AddLog("two");
        state.project.Dirty = false;
        questions_.clear();
        AnswerAsk(c.answer);
        Action("actLogClear")->trigger();
        EXPECT_EQ(questions_, QStringList{"This will clear the log, are you sure?"});
        EXPECT_EQ(state.lbLog.Empty(), c.cleared);
        EXPECT_EQ(state.project.Dirty, c.cleared);
        EXPECT_GE(state.lbLast.Count(), 2u);  // the last run's log is never touched
        QTest::qWait(TLogModel::BatchMilliseconds + 30);  // the list view follows in its next batch
        EXPECT_EQ(Find<QListView>("lbLog")->model()->rowCount(), c.cleared ? 0 : 2);
    }
}

TEST_F(MainWindowTest, EveryKeyHasOneOwnerAndReachesTheProgram)
{
    EXPECT_EQ(test::KeysWithTwoOwners(*window_), "");
    EXPECT_EQ(test::TitlesSharingALetter(*window_), "");
    EXPECT_EQ(test::ActionsOnlyOnSystemKeys(*window_), "");
    // Ctrl+Q quits, as everywhere on the desktop, and so does the old key.
    EXPECT_EQ(QKeySequence::listToString(Action("actApplicationExit")->shortcuts()).toStdString(),
              "Ctrl+Q; Alt+F4");
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    QTest::keyClick(window_.get(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(window_->isVisible());
    // Save As Template keeps its own key where the system lets it through.
    EXPECT_TRUE(Find<QAction>("actFileSaveAsTemplate")
                    ->shortcuts()
                    .contains(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F12)));
}

TEST_F(MainWindowTest, SaveLogWritesOneLinePerLine)
{
    window_->State().AddLog("first");
    window_->State().AddLog("second");
    dialogs_->saveFileAnswers.push_back(Path("run.log"));
    window_->btnSaveLogClick();
    const QString text = ReadText(Path("run.log"));
    // Two lines give two line feeds, so the last line is ended as well. The next checks rule out
    // carriage returns and compare only the end of the line, because `AddLog` puts a prefix before
    // the ` : `.
    EXPECT_EQ(text.count("\n"), 2);
    EXPECT_FALSE(text.contains("\r"));
    EXPECT_TRUE(text.contains(" : first\n"));
    const auto call = dialogs_->CallsOf("SaveFileName").back();
    EXPECT_EQ(call.caption, "Export Log to .log file...");
    EXPECT_EQ(call.defaultSuffix, ".log");
}

TEST_F(MainWindowTest, ViewsOpenTheStoredFoldersOnlyWhenTheyExist)
{
    QDir().mkpath(Path("out"));
    window_->State().project.DestDir = Path("out").toStdString();
    window_->State().project.SourceDir = Path("missing").toStdString();
    Find<QLineEdit>("deDestination")->setText(Path("typed/"));  // typed, not yet stored
    window_->actToolsViewDestinationExecute();
    window_->actToolsViewSourceExecute();
    // One entry covers three rules: the stored `out` is opened and not the typed folder, it gets
    // its trailing slash, and the missing source folder never reaches the shell.
    EXPECT_EQ(shell_.opened, std::vector<std::string>{Path("out/").toStdString()});
}

TEST_F(MainWindowTest, HelpWithoutItsPageSaysSo)
{
    // The test program has no Help folder beside it.
    window_->actHelpContentsExecute();
    ASSERT_EQ(dialogs_->CallsOf("Message").size(), 1u);
    EXPECT_EQ(dialogs_->CallsOf("Message")[0].text, "Help File Missing!");
    EXPECT_TRUE(shell_.opened.empty());
}

TEST_F(MainWindowTest, RunFromTheWindowStopsWithinOneLine)
{
    // File a.txt asks a question in its second line; Stop is pressed while it is asked, so
    // the run leaves after that line: a.txt, expanded only in part, keeps its old output,
    // b.txt and c.txt are skipped, the copy-only file is still copied.
    WriteText(Path("src/a.txt"), "#TITLE#\r\nask #PROMPT=Name?# here\r\n#TITLE# after\r\n");
    WriteText(Path("src/b.txt"), "b\r\n");
    WriteText(Path("src/c.txt"), "c\r\n");
    WriteText(Path("src/pic.png"), "png");
    WriteText(Path("out/a.txt"), "old\r\n");
    SaveAs("run.mgproj");
    Find<QLineEdit>("txtTitle")->setText("Run title");
    Find<QLineEdit>("deSource")->setText(Path("src/"));
    Find<QLineEdit>("deDestination")->setText(Path("out/"));
    Find<QLineEdit>("txtMask")->setText("*.txt");
    Find<QLineEdit>("txtCopyMask")->setText("*.png");

    bool goDuringRun = true, stopDuringRun = false;
    int rowsDuringRun = 0;
    window_->show();
    dialogs_->onInputBox = [&] {
        goDuringRun = Action("actExeGo")->isEnabled();
        stopDuringRun = Action("actExeStop")->isEnabled();
        QTest::qWait(2 * TLogModel::BatchMilliseconds);  // the list view follows in batches
        rowsDuringRun = Find<QListView>("lbLog")->model()->rowCount();
        QTest::mouseClick(Find<QToolButton>("btnStop"), Qt::LeftButton);
    };
    dialogs_->inputAnswers.push_back(QString("Ann"));
    AnswerAsk(TAskResult::Yes);  // view the output directory

    window_->actExeGoExecute();

    EXPECT_FALSE(goDuringRun);
    EXPECT_TRUE(stopDuringRun);
    EXPECT_GT(rowsDuringRun, 3);  // the log grew while the run went on
    EXPECT_FALSE(window_->Running());
    EXPECT_TRUE(Action("actExeGo")->isEnabled());
    EXPECT_FALSE(Action("actExeStop")->isEnabled());
    EXPECT_TRUE(Find<QTimer>("tmrUpdate")->isActive());

    EXPECT_EQ(ReadText(Path("out/a.txt")), "old\r\n");
    EXPECT_FALSE(QFileInfo::exists(Path("out/b.txt")));
    EXPECT_FALSE(QFileInfo::exists(Path("out/c.txt")));
    EXPECT_TRUE(QFileInfo::exists(Path("out/pic.png")));

    const TStringList& log = window_->State().lbLast.Lines();
    ASSERT_FALSE(log.empty());
    bool interrupted = false, notWritten = false;
    for (const std::string& line : log) {
        interrupted = interrupted || line.find("Execution Interupted!") != std::string::npos;
        notWritten = notWritten || line.ends_with(" : Interupted - [" +
                                                  Path("out/a.txt").toStdString() + "] not written");
    }
    EXPECT_TRUE(interrupted);
    EXPECT_TRUE(notWritten);
    EXPECT_EQ(questions_, QStringList{"Would you like to view output directory?"});
    EXPECT_EQ(shell_.opened, std::vector<std::string>{Path("out/").toStdString()});
    QApplication::processEvents();
    EXPECT_EQ(Find<QListView>("lbLog")->model()->rowCount(),
              int(window_->State().lbLog.Count()));
    window_->tmrUpdateTimer();
    EXPECT_TRUE(window_->windowTitle().endsWith(" - *"));
}

// Preview Run: a dry run whose log and list of outputs the log viewer shows; the outputs, the
// window's logs and the project's saved state stay as they were.
TEST_F(MainWindowTest, PreviewRunShowsWhatARunWouldWriteAndChangesNothing)
{
    // `out/a.txt` does not exist, which makes it `new`. `out/b.txt` already holds the `b` that
    // processing would produce, which makes it `unchanged`. Together they give the count of 2 in
    // the list of outputs.
    WriteText(Path("src/a.txt"), "#TITLE#\n");
    WriteText(Path("src/b.txt"), "b");
    WriteText(Path("out/b.txt"), "b");
    SaveAs("run.mgproj");
    Find<QLineEdit>("txtTitle")->setText("Run title");
    Find<QLineEdit>("deSource")->setText(Path("src/"));
    Find<QLineEdit>("deDestination")->setText(Path("out/"));
    Find<QLineEdit>("txtMask")->setText("*.txt");
    // Saved after the edits, so that the copy of the file taken below holds them and any later
    // difference comes from the preview.
    window_->actFileSaveExecute();
    window_->show();
    window_->State().AddLog("earlier line");
    window_->State().project.Dirty = false;
    // Copies, not references: a log that the preview had changed would otherwise be compared with
    // itself.
    const TStringList logBefore = window_->State().lbLog.Lines();
    const TStringList lastBefore = window_->State().lbLast.Lines();
    const QString projectBefore = ReadText(Path("run.mgproj"));
    ASSERT_TRUE(Action("actExePreviewRun")->isEnabled());
    EXPECT_TRUE(Find<QMenu>("mnuExecution")->actions().contains(Action("actExePreviewRun")));

    QString title;
    QStringList shown;
    // The lines are copied out while the dialog is open, as this callback is where the test gets
    // hold of it. If some other dialog came up instead, `shown` would stay empty and the size
    // check below would stop the test.
    dialogs_->execAnswers.push_back([&](QDialog& dialog) {
        title = dialog.windowTitle();
        if (auto* view = qobject_cast<TfrmDLGLogView*>(&dialog))
            shown = view->Lines();
        return int(QDialog::Accepted);
    });
    Action("actExePreviewRun")->trigger();

    EXPECT_EQ(title, "Preview Run");
    ASSERT_GE(shown.size(), 4);
    EXPECT_TRUE(shown[0].contains(" : Starting Processing: ")) << shown[0].toStdString();
    // The list of outputs is the end of the text: one line with the count and one for each of the
    // two files. The check for at least four lines leaves room for the log in front of it.
    EXPECT_EQ(shown.mid(shown.size() - 3),
              (QStringList{"Files the run would write: 2", "  new       " + Path("out/a.txt"),
                           "  unchanged " + Path("out/b.txt")}));
    EXPECT_FALSE(QFileInfo::exists(Path("out/a.txt")));
    EXPECT_EQ(ReadText(Path("run.mgproj")), projectBefore);
    EXPECT_EQ(window_->State().lbLog.Lines(), logBefore);
    EXPECT_EQ(window_->State().lbLast.Lines(), lastBefore);
    EXPECT_FALSE(window_->State().project.Dirty);
    EXPECT_FALSE(window_->Running());
    EXPECT_TRUE(Action("actExeGo")->isEnabled());
    EXPECT_TRUE(questions_.isEmpty());  // no "view output directory?" after a preview
}

// A stranger's project: the run's first request to start something asks once, listing what the
// project's files ask for. No and the close box start nothing (each request is an error line);
// Yes starts them and is remembered, so the next run asks nothing; a changed command asks again.
TEST_F(MainWindowTest, AProjectStartsProgramsOnlyAfterTheUserTrustsIt)
{
    const auto plates = [&](const QString& second) {
        WriteText(Path("src/theme.mgBoiler"),
                  "[Boilers]\r\nCount=1\r\n1=T\r\n\r\n[Plate_T]\r\nCount=3\r\n"
                  "1=RUN=/bin/touch|" + Path("ran1").toUtf8() + "\r\n"
                  "2=RUN=/bin/touch|" + Path(second).toUtf8() + "\r\n"
                  "3=SHELL=open|https://example.org/\r\n\r\n");
    };
    plates("ran2");
    WriteText(Path("src/a.txt"), "a\r\n");
    SaveAs("run.mgproj");
    Find<QLineEdit>("deSource")->setText(Path("src/"));
    Find<QLineEdit>("deDestination")->setText(Path("out/"));
    Find<QLineEdit>("txtMask")->setText("*.txt");
    window_->show();
    const auto exists = [&](const char* name) { return QFileInfo::exists(Path(name)); };
    const auto untrustedLines = [&] {
        int count = 0;
        for (const std::string& line : window_->State().lbLast.Lines())
            count += line.find("] not started: the project is not trusted (allow it with "
                               "--trust, or answer Yes when the window asks)") != std::string::npos;
        return count;
    };
    const QString first = "RUN=/bin/touch|" + Path("ran1");

    // Enter presses No: a key pressed in passing never trusts a project.
    const auto pressEnter = [&](QDialog& dialog) {
        questions_ << qobject_cast<TfrmAsk*>(&dialog)->Question();
        EXPECT_EQ(dialog.windowTitle(), "Trust this project?");
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_Return);
        EXPECT_EQ(dialog.result(), TfrmAsk::ResultNo);
        return dialog.result();
    };
    for (const bool enter : {true, false}) {
        questions_.clear();
        if (enter)
            dialogs_->execAnswers.push_back(pressEnter);
        else
            AnswerAsk(TAskResult::Cancel);  // the close box
        AnswerAsk(TAskResult::No);  // view the output directory
        window_->actExeGoExecute();
        ASSERT_EQ(questions_.size(), 2);
        EXPECT_TRUE(questions_[0].startsWith("The project [" + Path("run.mgproj") +
                                             "] wants to start a program or hand something to "
                                             "the desktop:\n\n  " + first + "\n\nIts files ask for:\n"))
            << questions_[0].toStdString();
        EXPECT_TRUE(questions_[0].contains("  SHELL=open|https://example.org/  (" +
                                           Path("src/theme.mgBoiler") + ")\n"));
        EXPECT_FALSE(exists("ran1"));
        EXPECT_FALSE(exists("ran2"));
        EXPECT_TRUE(shell_.opened.empty());
        EXPECT_EQ(untrustedLines(), 3);
        EXPECT_TRUE(exists("out/a.txt"));  // the rest of the run went on
    }

    questions_.clear();
    AnswerAsk(TAskResult::Yes);
    AnswerAsk(TAskResult::No);
    window_->actExeGoExecute();
    EXPECT_EQ(questions_.size(), 2);
    EXPECT_TRUE(exists("ran1"));
    EXPECT_TRUE(exists("ran2"));
    EXPECT_EQ(shell_.opened, std::vector<std::string>{"open https://example.org/"});
    EXPECT_EQ(untrustedLines(), 0);

    // Trusted now: the next run only asks about the output folder.
    QFile::remove(Path("ran1"));
    questions_.clear();
    AnswerAsk(TAskResult::No);
    window_->actExeGoExecute();
    EXPECT_EQ(questions_, QStringList{"Would you like to view output directory?"});
    EXPECT_TRUE(exists("ran1"));

    // A changed command is asked about again.
    plates("ran3");
    questions_.clear();
    AnswerAsk(TAskResult::No);
    AnswerAsk(TAskResult::No);
    window_->actExeGoExecute();
    ASSERT_EQ(questions_.size(), 2);
    EXPECT_TRUE(questions_[0].contains("\n\n  RUN=/bin/touch|" + Path("ran3") + "\n"));
    EXPECT_FALSE(exists("ran3"));
}

TEST_F(MainWindowTest, ClosingDuringARunStopsItAndClosesAfterwards)
{
    WriteText(Path("src/a.txt"), "#PROMPT=Name?#\r\n");
    WriteText(Path("src/b.txt"), "b\r\n");
    QDir().mkpath(Path("out"));
    SaveAs("run.mgproj");
    Find<QLineEdit>("deSource")->setText(Path("src/"));
    Find<QLineEdit>("deDestination")->setText(Path("out/"));
    Find<QLineEdit>("txtMask")->setText("*.txt");
    window_->show();
    bool closedDuringRun = true;
    // The close request arrives while the run waits for its input box. `closedDuringRun` starts as
    // true, so the test also fails if the hook is never reached.
    dialogs_->onInputBox = [&] { closedDuringRun = window_->close(); };
    AnswerAsk(TAskResult::No);  // save first

    window_->actExeGoExecute();

    EXPECT_FALSE(closedDuringRun);  // the run below the close event is not cut off ...
    EXPECT_FALSE(QFileInfo::exists(Path("out/b.txt")));  // ... but stopped
    // The postponed close needs the event loop, which gets its turn here after the run has
    // returned.
    QTest::qWait(50);
    EXPECT_FALSE(window_->isVisible());  // and the window closes once it has returned
    // Someone who is leaving is not offered the output folder.
    EXPECT_EQ(questions_, QStringList{"File is modified, save first?"});
    EXPECT_TRUE(shell_.opened.empty());
}

TEST_F(MainWindowTest, NothingLoadsAnotherProjectDuringARun)
{
    // Two recent projects: the one to run and another one the menus offer.
    WriteText(Path("src/a.txt"), "#PROMPT=Name?#\r\n");
    QDir().mkpath(Path("out"));
    // The order matters: `run.mgproj` is saved last, so it is the open project and the newer
    // recent entry, which leaves `other.mgproj` at the end of the menu.
    SaveAs("other.mgproj");
    SaveAs("run.mgproj");
    Find<QLineEdit>("deSource")->setText(Path("src/"));
    Find<QLineEdit>("deDestination")->setText(Path("out/"));
    Find<QLineEdit>("txtMask")->setText("*.txt");
    window_->show();
    auto* recent = Find<QMenu>("mnuRecent");
    auto* popMRU = Find<QMenu>("popMRU");
    ASSERT_TRUE(recent->isEnabled());

    // Collected during the run and compared as a whole afterwards, so a failure prints the state
    // of every command at once.
    std::map<std::string, bool> enabledDuringRun;
    dialogs_->onInputBox = [&] {
        enabledDuringRun["mnuRecent"] = recent->isEnabled();
        enabledDuringRun["popMRU"] = popMRU->isEnabled();
        enabledDuringRun["btnOpen"] = Find<QToolButton>("btnOpen")->isEnabled();
        for (const char* name : {"actFileOpen", "actFileNewBlank", "actFileNew", "actFileSaveAs",
                                 "actApplicationSettings", "actExeGo", "actExePreviewRun"})
            enabledDuringRun[name] = Action(name)->isEnabled();
        // Should an item still be reached, it loads nothing.
        QMetaObject::invokeMethod(popMRU, "aboutToShow");
        for (QMenu* menu : {recent, popMRU})
            for (QAction* item : menu->actions())
                if (item->data().toString() == Path("other.mgproj"))
                    item->trigger();
        enabledDuringRun["actExeStop"] = Action("actExeStop")->isEnabled();
    };
    AnswerAsk(TAskResult::No);  // view the output directory

    window_->actExeGoExecute();

    const std::map<std::string, bool> expected = {
        {"mnuRecent", false}, {"popMRU", false}, {"btnOpen", false}, {"actFileOpen", false},
        {"actFileNewBlank", false}, {"actFileNew", false}, {"actFileSaveAs", false},
        {"actApplicationSettings", false}, {"actExeGo", false}, {"actExePreviewRun", false},
        {"actExeStop", true}};
    EXPECT_EQ(enabledDuringRun, expected);
    EXPECT_EQ(window_->State().project.FileName, Path("run.mgproj").toStdString());
    // Afterwards the menus are back.
    EXPECT_TRUE(recent->isEnabled());
    EXPECT_TRUE(Find<QToolButton>("btnOpen")->isEnabled());
    // Recent entries run from newest to oldest, so the last one is `other.mgproj`. The very click
    // that did nothing during the run must load it now.
    recent->actions().back()->trigger();
    EXPECT_EQ(window_->State().project.FileName, Path("other.mgproj").toStdString());
}

TEST_F(MainWindowTest, WhatCannotBeOpenedIsNamedInAWarning)
{
    QDir().mkpath(Path("in"));
    QDir().mkpath(Path("out"));
    // Both folders exist, so the view commands get as far as the shell, and the warning can come
    // only from its refusal.
    window_->State().project.SourceDir = Path("in").toStdString();
    window_->State().project.DestDir = Path("out").toStdString();
    shell_.accepts = false;
    const struct {
        const char* name;
        std::function<void()> open;
        std::string path;
    } cases[] = {
        {"source folder", [&] { Action("actToolsViewSource")->trigger(); }, Path("in/").toStdString()},
        {"destination folder", [&] { Action("actToolsViewDestination")->trigger(); },
         Path("out/").toStdString()},
        {"a run's output or a document", [&] { window_->OpenDocument(Path("out/").toStdString()); },
         Path("out/").toStdString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString shown;
        // The reference to `shown` is valid because the callback runs within `c.open()`, in the
        // same pass of the loop. Without a warning `shown` stays empty and the comparison fails.
        dialogs_->execAnswers.push_back([&shown](QDialog& dialog) {
            shown = dialog.findChild<QPlainTextEdit*>("memMSG")->toPlainText();
            return int(QDialog::Accepted);
        });
        c.open();
        EXPECT_EQ(shown.toStdString(), "Could not open \"" + c.path +
                                           "\": no program of the desktop was found to open it.");
    }
}

TEST_F(MainWindowTest, EveryCommandHasAPicture)
{
    // Bundled pictures stand in for a missing desktop theme: no button or entry is blank.
    for (QAction* action : window_->findChildren<QAction*>()) {
        // Only the program's own commands are checked. A pixmap is drawn at 22 by 22 because an
        // icon object can exist and still have nothing to draw.
        if (action->objectName().startsWith("act")) {
            EXPECT_FALSE(action->icon().pixmap(22, 22).isNull())
                << action->objectName().toStdString();
        }
    }
    for (const char* button : {"btnOpen", "btnGo", "btnStop"})
        EXPECT_FALSE(Find<QToolButton>(button)->icon().isNull()) << button;
}

TEST_F(MainWindowTest, FirstShowingLoadsTheArgumentAndRecentMenusOpenProjects)
{
    // "&" is part of a name, never a menu's underline.
    const QString first = Path("R&D/Q&A.mgproj");
    WriteText(first, "[Properties]\r\nTitle=First\r\n");
    window_ = std::make_unique<TfrmMain>(std::vector<std::string>{first.toStdString()}, &shell_);
    window_->FormShow();
    EXPECT_EQ(window_->State().project.FileName, first.toStdString());
    EXPECT_EQ(Find<QLineEdit>("txtTitle")->text(), "First");
    window_->FormShow();  // only the first showing looks at the command line
    EXPECT_FALSE(window_->State().FirstShow);

    // The File menu's list, rebuilt by the load: folder and file name, the path kept.
    auto* recent = Find<QMenu>("mnuRecent");
    EXPECT_TRUE(recent->isEnabled());
    ASSERT_EQ(recent->actions().size(), 1);
    EXPECT_EQ(recent->actions()[0]->text(), "R&&D/Q&&A.mgproj");

    SaveAs("second.mgproj");
    auto* popMRU = Find<QMenu>("popMRU");
    QMetaObject::invokeMethod(popMRU, "aboutToShow");
    ASSERT_EQ(popMRU->actions().size(), 2);
    EXPECT_EQ(popMRU->actions()[0]->text(), "second.mgproj");
    EXPECT_EQ(popMRU->actions()[1]->text(), "Q&&A.mgproj");
    popMRU->actions()[1]->trigger();
    EXPECT_EQ(window_->State().project.FileName, first.toStdString());

    // A project that was deleted meanwhile is dropped when the menu opens.
    QFile::remove(Path("second.mgproj"));
    QMetaObject::invokeMethod(popMRU, "aboutToShow");
    EXPECT_EQ(popMRU->actions().size(), 1);
}

TEST_F(MainWindowTest, AMissingArgumentOnlyWarns)
{
    window_ = std::make_unique<TfrmMain>(std::vector<std::string>{Path("gone.mgproj").toStdString()},
                                         &shell_);
    // Queued before the showing, which opens the warning and waits for it. The text goes into
    // `questions_`, so a second warning or a different one would show in the comparison.
    dialogs_->execAnswers.push_back([this](QDialog& dialog) {
        questions_ << dialog.findChild<QPlainTextEdit*>("memMSG")->toPlainText();
        return int(QDialog::Accepted);
    });
    window_->FormShow();
    EXPECT_EQ(questions_, QStringList{"That file doesn't exist!"});
    EXPECT_TRUE(window_->State().project.FileName.empty());
}

// Open refuses a file that is no project file, a project a run holds and a link loop (with the
// system's reason); either way the window keeps the project it had, and the file stays as it
// was. Go on a held project runs nothing.
TEST_F(MainWindowTest, OpenAndGoRefuseWhatIsNoProjectOrIsHeldByARun)
{
    SaveAs("mine.mgproj");
    const QString notes = Path("notes.txt");
    WriteText(notes, "Some notes\n");
    const QString held = Path("held.mgproj");
    WriteText(held, "[Properties]\r\nTitle=Held\r\n");
    const int holder = ::open(held.toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);  // as a run in another process holds it
    const QString loop = Path("loop.mgproj");
    ASSERT_EQ(::symlink("loop.mgproj", loop.toLocal8Bit().constData()), 0);

    const struct {
        QString file;
        std::string warning;
    } cases[] = {
        {notes, "\"" + notes.toStdString() +
                    "\" is not a project file (it has no [Properties] section); it was left as it is"},
        {held, "The project file \"" + held.toStdString() + "\" is in use by another run."},
        {loop, "Cannot open the project file \"" + loop.toStdString() +
                   "\": Too many levels of symbolic links"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        QString shown;
        dialogs_->openFileAnswers.push_back(c.file);
        dialogs_->execAnswers.push_back([&shown](QDialog& dialog) {
            shown = dialog.findChild<QPlainTextEdit*>("memMSG")->toPlainText();
            return int(QDialog::Accepted);
        });
        window_->actFileOpenExecute();
        EXPECT_EQ(shown.toStdString(), c.warning);
        EXPECT_EQ(window_->State().project.FileName, Path("mine.mgproj").toStdString());
    }
    EXPECT_EQ(ReadText(notes), "Some notes\n");

    // The window's own run of a project that another run holds.
    window_->State().project.FileName = held.toStdString();
    QString shown;
    dialogs_->execAnswers.push_back([&shown](QDialog& dialog) {
        shown = dialog.findChild<QPlainTextEdit*>("memMSG")->toPlainText();
        return int(QDialog::Accepted);
    });
    window_->actExeGoExecute();
    EXPECT_EQ(shown.toStdString(),
              "The project file \"" + held.toStdString() + "\" is in use by another run.");
    EXPECT_TRUE(window_->State().lbLast.Empty());
    ::close(holder);
}

TEST_F(MainWindowTest, RunWithoutAProjectFileOnlyWarns)
{
    dialogs_->execAnswers.push_back([this](QDialog& dialog) {
        questions_ << dialog.windowTitle();
        return int(QDialog::Accepted);
    });
    // Called directly, past the disabled Go command of an untitled project, so the slot's own
    // check is what is tested. The empty log shows that no run was started.
    window_->actExeGoExecute();
    EXPECT_EQ(questions_, QStringList{"mivoTXTGen"});
    EXPECT_TRUE(window_->State().lbLog.Empty());
    EXPECT_TRUE(Action("actExeGo")->isEnabled() || window_->State().project.FileName.empty());
    EXPECT_FALSE(window_->Running());
}

} // namespace
} // namespace mivo
