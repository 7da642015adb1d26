// The project file: what a load reads (and its defaults), what a save writes, which sections a
// save keeps, and that a failing load or save leaves the project and the file as they were.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <optional>

#include "base/clock.h"
#include "project/project_sections.h"
#include "project/project_file.h"
#include "project/recent_list.h"
#include "test_files.h"

namespace mivo {
namespace {

using test::ReadText;
using test::WriteText;

// The fixture's clock returns this moment, which is why the expected texts can hold fixed dates
// such as "15/12/2026 10:30:00".
const QDateTime kNow(QDate(2026, 12, 15), QTime(10, 30, 0));

// Takes the window's place for a project state. Caption, title and status keep only the latest
// text, while the warnings pile up, so a test that counts them clears the list first or uses a new
// view.
class TRecordingView : public TProjectView {
public:
    std::function<void()> onCapture;
    std::vector<std::pair<std::string, std::string>> warnings;
    std::string caption, appTitle, status;
    int shown = 0;
    int recentChanged = 0;

    void ShowProject() override { ++shown; }
    void CaptureProject() override
    {
        // Calling an empty std::function throws, and most tests set the project's fields directly
        // and leave onCapture unset.
        if (onCapture) onCapture();
    }
    void SetCaption(const std::string& c, const std::string& t) override
    {
        caption = c;
        appTitle = t;
    }
    void SetStatusText(const std::string& text) override { status = text; }
    void RecentProjectsChanged() override { ++recentChanged; }
    void ShowWarning(const std::string& title, const std::string& text) override
    {
        warnings.emplace_back(title, text);
    }
};

// Everything a load or save may touch, as one text, so a failure can be checked whole.
std::string Dump(const TProjectState& s)
{
    // Two dumps are compared as plain strings. Dates go in as ISO text, which does not depend on
    // the default locale, and the flags go in as 0 or 1.
    const Project& p = s.project;
    std::string out = p.FileName + "|" + p.Title + "|" + p.Author + "|" + p.Subject + "|" +
                      p.Copyright + "|" + p.TagLine + "|" + p.EMail + "|" + p.Website + "|" +
                      p.Tags + "|" + p.Created.toString(Qt::ISODate).toStdString() + "|" +
                      p.Modified.toString(Qt::ISODate).toStdString() + "|" + p.Mask + "|" +
                      p.CopyMask + "|" + p.SourceDir + "|" + p.DestDir + "|" +
                      std::to_string(p.Recurse) + std::to_string(p.MaintainDirs) +
                      std::to_string(p.Overwrite) + "|" + p.TempFileOutExt + "|" +
                      std::to_string(p.Dirty) + "|log:";
    // Each line is closed with a slash, so an empty line still shows: the list "a", "" gives "a//"
    // where "a" alone gives "a/".
    for (const auto& l : s.lbLog.Lines()) out += l + "/";
    out += "|last:";
    for (const auto& l : s.lbLast.Lines()) out += l + "/";
    // The current directory is part of the dump, so a failing load or save that moved it and did
    // not go back is noticed too.
    return out + "|cwd:" + QDir::currentPath().toStdString();
}

// Takes its argument by value because replace works in place. The text must have bare LF line
// ends: one already written as CR LF would come out as CR CR LF.
QByteArray Crlf(QByteArray text) { return text.replace("\n", "\r\n"); }

// Gives each test a temporary folder of its own, a fixed clock, known user settings and a project
// state tied to a recording view. Tests name their files through root or P, so the paths they hand
// over are absolute unless a relative one is the point.
class ProjectFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        // The temporary folder may lie behind a symbolic link. The resolved path is needed because
        // tests compare it as text with QDir::currentPath().
        root = QDir(tmp.path()).canonicalPath();
        oldCwd = QDir::currentPath();
        SetClockForTesting([] { return kNow; });
        state.SetView(&view);
        QDir().mkpath(root + "/config/Mivo");
        state.SettingsFile = (root + "/config/Mivo/Mivo.cfg").toStdString();
        // These settings have to be in place before Reset: SaveWritesEveryKeyInOrderAndLoadsBack
        // finds this mail address and website in its saved file without ever loading a project.
        state.Settings.DefaultUser = "Ann";
        state.Settings.DefaultEmail = "ann@example.com";
        state.Settings.DefaultWebsite = "http://ann.example";
        state.Settings.DefaultMatch = false;
        state.Settings.DefaultOverwrite = false;
        state.Settings.DefaultRecurse = false;
        state.Reset();
    }
    void TearDown() override
    {
        // The current directory belongs to the whole process. It is put back here, before the
        // members are destroyed and QTemporaryDir removes the folder the process might still be
        // standing in.
        QDir::setCurrent(oldCwd);
        // The test clock also outlives the fixture, so an empty function replaces the lambda
        // before the next test runs.
        SetClockForTesting({});
    }
    std::string P(const QString& relative) const { return (root + "/" + relative).toStdString(); }

    QTemporaryDir tmp;
    QString root;
    QString oldCwd;
    // Declared before the state, so it is destroyed after it; the state holds a pointer to this
    // view for its whole life.
    TRecordingView view;
    TProjectState state;
};

TEST_F(ProjectFileTest, MissingKeysLoadTheirDefaults)
{
    // A project file with none of its keys: every field takes its default and both logs empty.
    WriteText(root + "/work/My.Site.mgproj", Crlf("[Properties]\n[Other]\nx=1\n"));
    // Both logs start with a line in them, so finding them empty later proves that the load
    // replaced them rather than that they had never been filled.
    state.lbLog.Assign({"old running line"});
    state.lbLast.Assign({"old last line"});

    ASSERT_TRUE(LoadProject(state, P("work/My.Site.mgproj")));

    const Project& p = state.project;
    const std::string folder = P("work/");
    EXPECT_EQ(p.FileName, P("work/My.Site.mgproj"));
    // Only the last extension is cut from the file name: "My.Site.mgproj" gives "My.Site", not
    // "My".
    EXPECT_EQ(p.Title, "My.Site");
    EXPECT_EQ(p.Author, "Ann");
    EXPECT_EQ(p.Subject, "");
    EXPECT_EQ(p.TagLine, "");
    EXPECT_EQ(p.Tags, "");
    EXPECT_EQ(p.EMail, "ann@example.com");
    EXPECT_EQ(p.Website, "http://ann.example");
    EXPECT_EQ(p.Copyright, "Copyright \xC2\xA9 2023, <Your name here>");
    EXPECT_EQ(p.Created.date(), kNow.date());
    EXPECT_EQ(p.Modified, kNow);
    // With no folders in the file, source and destination both fall back to the project file's own
    // folder, written with a slash at its end.
    EXPECT_EQ(p.SourceDir, folder);
    EXPECT_EQ(p.DestDir, folder);
    EXPECT_EQ(p.Mask, "*.txt;*.html;*.htm;*.tex");
    EXPECT_EQ(p.CopyMask, "*.jpg;*.jpeg;*.webp;*.png");
    EXPECT_FALSE(p.MaintainDirs);
    EXPECT_FALSE(p.Overwrite);
    EXPECT_FALSE(p.Recurse);
    EXPECT_EQ(p.TempFileOutExt, ".txt");
    EXPECT_FALSE(p.Dirty);
    EXPECT_TRUE(state.lbLog.Empty());
    EXPECT_TRUE(state.lbLast.Empty());
    EXPECT_EQ(QDir::currentPath(), oldCwd);  // nothing moves the current directory
    // At least one refresh is asked for, not an exact number, so a load may show the project more
    // than once.
    EXPECT_GE(view.shown, 1);
    EXPECT_EQ(view.caption, "mivoTextGen :: My.Site.mgproj");
    EXPECT_EQ(view.appTitle, "My.Site.mgproj");
    EXPECT_EQ(view.status, "15/12/2026 10:30:00 - File Loaded [My.Site.mgproj]");
    EXPECT_TRUE(view.warnings.empty());
}

TEST_F(ProjectFileTest, LoadsAFileMadeOnWindows)
{
    // Backslash folders, CR LF lines, the lower-case section spelling, a "Modified" that must
    // not be read and a "Last" list with a missing item.
    WriteText(root + "/proj/p.mgproj",
              Crlf("[properties]\nTitle=T\nAuthor=A\nSubject=S\nTagLine=TL\nTags=a,b\n"
                   "EMail=e@x\nWebsite=w\nCopyright=C\nModified=01/01/2000\nCreated=03/04/2021\n"
                   "SourceDir=in\\sub\\\nDestDir=..\\out\\\nMask=*.md\nCopyMask=*.gif\n"
                   "MaintainDirs=1\nOverwrite=1\nRecurse=1\nTempFileOutExt=.html\n"
                   "[Log]\nCount=2\n1=first\n2=second\n"
                   "[Last]\nCount=3\n1=only\n3=third\n"));

    ASSERT_TRUE(LoadProject(state, P("proj/p.mgproj")));

    const Project& p = state.project;
    EXPECT_EQ(p.Title, "T");
    EXPECT_EQ(p.Author, "A");
    EXPECT_EQ(p.Subject, "S");
    EXPECT_EQ(p.TagLine, "TL");
    EXPECT_EQ(p.Tags, "a,b");
    EXPECT_EQ(p.EMail, "e@x");
    EXPECT_EQ(p.Website, "w");
    EXPECT_EQ(p.Copyright, "C");
    // The date is read day first: 03/04/2021 is 3 April, not 4 March.
    EXPECT_EQ(p.Created.date(), QDate(2021, 4, 3));
    // The file says 01/01/2000, but Modified is the clock's time at the load.
    EXPECT_EQ(p.Modified, kNow);
    // Relative folders are taken from the project file's folder and get forward slashes. From
    // proj/, "in\sub\" becomes proj/in/sub/ and "..\out\" climbs one level to out/.
    EXPECT_EQ(p.SourceDir, P("proj/in/sub/"));
    EXPECT_EQ(p.DestDir, P("out/"));
    EXPECT_EQ(p.Mask, "*.md");
    EXPECT_EQ(p.CopyMask, "*.gif");
    EXPECT_TRUE(p.MaintainDirs);
    EXPECT_TRUE(p.Overwrite);
    EXPECT_TRUE(p.Recurse);
    EXPECT_EQ(p.TempFileOutExt, ".html");
    EXPECT_EQ(state.lbLog.Lines(), (TStringList{"first", "second"}));
    // Count is 3 but key 2 is absent. The gap is kept as an empty line, so "third" stays in third
    // place.
    EXPECT_EQ(state.lbLast.Lines(), (TStringList{"only", "", "third"}));
}

// The title and the folders are set only inside onCapture, so they can reach the file only if the
// save asks the view for its edits before it writes.
TEST_F(ProjectFileTest, SaveWritesEveryKeyInOrderAndLoadsBack)
{
    view.onCapture = [this] {  // the window's boxes hold edits not yet in the fields
        state.project.Title = "Demo";
        // Given without a slash at the end on purpose: the file must still hold "src/", and the
        // load must give back a path ending in a slash.
        state.project.SourceDir = P("proj/src");
        state.project.DestDir = P("out/");
    };
    state.project.Created = QDateTime(QDate(2024, 2, 29), QTime(8, 0));
    state.project.Author = "Bob";
    state.project.Dirty = true;
    state.lbLog.Assign({"15/12/2026 10:00:00 : one", "15/12/2026 10:00:01 : two"});
    state.lbLast.Assign({});
    // Makes proj as well as proj/src. The project's folder has to exist beforehand, because a save
    // into a missing folder fails.
    QDir().mkpath(root + "/proj/src");

    ASSERT_TRUE(SaveProject(state, P("proj/demo.mgproj")));

    // Comparing the whole file pins down the order of sections and keys, the blank line after each
    // section and the CR LF line ends. Folders are stored relative to proj/, so out/ beside it is
    // written as "../out/".
    EXPECT_EQ(ReadText(root + "/proj/demo.mgproj"),
              Crlf("[Properties]\nTitle=Demo\nAuthor=Bob\nSubject=\nTagLine=\nTags=\n"
                   "EMail=ann@example.com\nWebsite=http://ann.example\n"
                   "Copyright=Copyright \xC2\xA9 2023, Ann\nModified=15/12/2026\n"
                   "Created=29/02/2024\nSourceDir=src/\nDestDir=../out/\n"
                   "Mask=*.txt;*.html;*.htm;*.tex\nCopyMask=*.jpg;*.jpeg;*.webp;*.png\n"
                   "MaintainDirs=0\nOverwrite=0\nRecurse=0\nTempFileOutExt=.txt\n\n"
                   "[Log]\nCount=2\n1=15/12/2026 10:00:00 : one\n2=15/12/2026 10:00:01 : two\n\n"
                   "[Last]\nCount=0\n\n"));
    // The state had never been given this file, so a successful save also makes the path it wrote
    // to the project's own and clears the dirty flag.
    EXPECT_EQ(state.project.FileName, P("proj/demo.mgproj"));
    EXPECT_FALSE(state.project.Dirty);
    EXPECT_EQ(QDir::currentPath(), oldCwd);
    EXPECT_EQ(view.caption, "mivoTextGen :: demo.mgproj");
    EXPECT_EQ(view.appTitle, "demo.mgproj");
    EXPECT_EQ(view.status, "15/12/2026 10:30:00 - File Saved [demo.mgproj]");
    // A successful save also enters the file in the recent list kept in the settings file, and
    // tells the view once.
    EXPECT_EQ(ReadRecentList(state.SettingsFile, RecentProjectsSection),
              TStringList{P("proj/demo.mgproj")});
    EXPECT_EQ(view.recentChanged, 1);

    // Moving the project folder with its source folder keeps the source valid.
    ASSERT_TRUE(QDir(root).rename("proj", "moved"));
    view.onCapture = nullptr;
    // This state has no view set, so the load also has to work without a window.
    TProjectState other;
    other.SettingsFile = state.SettingsFile;
    ASSERT_TRUE(LoadProject(other, P("moved/demo.mgproj")));
    EXPECT_EQ(other.project.Title, "Demo");
    EXPECT_EQ(other.project.Author, "Bob");
    EXPECT_EQ(other.project.Created.date(), QDate(2024, 2, 29));
    // The stored "src/" now resolves below moved/. The stored "../out/" still reaches the same
    // folder, because moved/ lies where proj/ did.
    EXPECT_EQ(other.project.SourceDir, P("moved/src/"));
    EXPECT_EQ(other.project.DestDir, P("out/"));
    EXPECT_EQ(other.lbLog.Lines(), state.lbLog.Lines());
}

TEST_F(ProjectFileTest, LogLinesOfAnyTextComeBackFromSaveAndLoad)
{
    // The field line is what goes into the log and loaded is what must come back. They differ only
    // for line breaks, where CR and LF each become one blank, so a CR LF pair leaves two.
    struct TCase {
        const char* name;
        std::string line;
        std::string loaded;
    };
    const std::string longLine(2 * 1024 * 1024, 'y');
    const TCase cases[] = {
        {"plain", "15/12/2026 10:00:00 : one", "15/12/2026 10:00:00 : one"},
        {"empty", "", ""},
        {"line breaks become blanks", "a\r\nb\rc\nd", "a  b c d"},
        {"looks like a key or a section", "[Log]=2", "[Log]=2"},
        {"longer than a block", longLine, longLine},
    };
    TLogLines log;
    TStringList expected;
    for (const auto& c : cases) {
        log.Append(c.line);
        expected.push_back(c.loaded);
    }
    state.lbLog.Assign(log);
    // The last log ends in an empty line, which must come back as a line of its own and not be
    // dropped from the end of the list.
    state.lbLast.Assign({"last", ""});
    const std::string file = P("round.mgproj");
    ASSERT_TRUE(SaveProject(state, file));

    TProjectState other;
    other.SettingsFile = state.SettingsFile;
    ASSERT_TRUE(LoadProject(other, file));
    EXPECT_EQ(other.lbLog.Lines(), expected);
    EXPECT_EQ(other.lbLast.Lines(), (TStringList{"last", ""}));

    // The same lines again, line breaks and all, change nothing in the file.
    TProjectFile project(file);
    // The log passed in still holds the raw line breaks while the file holds blanks. The
    // comparison therefore has to be made on the text as it would be written, or the file would
    // count as changed.
    project.WriteLog("Log", log);
    project.WriteLog("Last", other.lbLast.Items());
    EXPECT_FALSE(project.Changed());

    // Lines read in place from the file's bytes, and lines copied from a file with other line
    // ends, outlive the store they came from.
    WriteText(root + "/lf.mgproj", "[Properties]\n[Log]\nCount=2\n1=a\n2=b\n[Last]\r\nCount=1\r\n1=c\r\n");
    // The file mixes line ends: the running log uses LF and the last-run log CR LF, so both must
    // be read correctly from one file.
    ASSERT_TRUE(LoadProject(other, P("lf.mgproj")));
    EXPECT_EQ(other.lbLog.Lines(), (TStringList{"a", "b"}));
    EXPECT_EQ(other.lbLast.Lines(), TStringList{"c"});
}

// A load leaves a log in the form a save writes as the bytes read; appending to it and saving
// gives the file that looking at its lines first would have given, whatever form the log had.
TEST_F(ProjectFileTest, LogsLeftUnsplitSaveAsIfTheyHadBeenRead)
{
    struct TCase {
        const char* name;
        QByteArray logs;
    };
    // Each case is a different form the logs may have on disk. In "count gains a digit" the two
    // appended lines turn 8 into 10, so the Count line grows by a byte and everything behind it
    // has to move.
    const TCase cases[] = {
        {"written form, both logs", "[Log]\r\nCount=2\r\n1=a\r\n2=b=c [d]\r\n\r\n"
                                    "[Last]\r\nCount=1\r\n1=c\r\n\r\n"},
        {"log last in the file", "[Log]\r\nCount=2\r\n1=a\r\n2=b\r\n"},
        {"line ends LF", "[Log]\nCount=2\n1=a\n2=b\n"},
        {"empty line among the items", "[Log]\r\nCount=2\r\n1=a\r\n\r\n2=b\r\n"},
        {"count says more", "[Log]\r\nCount=3\r\n1=a\r\n2=b\r\n"},
        {"key with a leading zero", "[Log]\r\nCount=2\r\n01=a\r\n2=b\r\n"},
        {"no line end at the end", "[Log]\r\nCount=2\r\n1=a\r\n2=b"},
        {"empty log", "[Log]\r\nCount=0\r\n"},
        {"no logs", ""},
        {"count gains a digit", "[Log]\r\nCount=8\r\n1=a\r\n2=b\r\n3=c\r\n4=d\r\n5=e\r\n6=f\r\n"
                                "7=g\r\n8=h\r\n"},
        {"lines longer than the pieces the file is read in",
         "[Log]\r\nCount=2\r\n1=" + QByteArray(600 * 1024, 'x') + "\r\n2=b\r\n\r\n[Long]\r\nkey=" +
             QByteArray(300 * 1024, 'y') + "\r\n"},
    };
    const QByteArray head = Crlf("[Properties]\nTitle=T\nCreated=15/12/2026\n\n");
    // Opens with a line end, so a case whose last log line has none still leaves [Notes] on a line
    // of its own. The section behind the logs shows whether a save disturbs what follows them.
    const QByteArray tail = Crlf("\n[Notes]\nCount=1\n1=kept\n");
    // Lines looked at before the run, or not.
    const bool ways[] = {true, false};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TStringList> lines;
        std::vector<QByteArray> saved;
        for (const auto& way : ways) {
            // The folder is named after the number of files saved so far, 0 for the first way and
            // 1 for the second. Later cases use the same two folders again and write a new
            // p.mgproj over the old one.
            const QString folder = root + "/" + QString::number(saved.size());
            QDir().mkpath(folder);
            const QString file = folder + "/p.mgproj";
            WriteText(file, head + c.logs + tail);
            TProjectState run;
            run.SettingsFile = state.SettingsFile;
            ASSERT_TRUE(LoadProject(run, file.toStdString()));
            // Calling Lines is the look that splits the log; the size check is a by-product. The
            // second way goes straight to appending, and the two results must not differ.
            if (way) {
                EXPECT_EQ(run.lbLog.Lines().size(), run.lbLog.Count());
            }
            // Only the last-run log is emptied before the appends, so after the save it holds just
            // the two new lines while the running log keeps its old ones.
            run.lbLast.Clear();
            TLogList::AppendToBoth(run.lbLog, run.lbLast, {"new"});
            TLogList::AppendToBoth(run.lbLog, run.lbLast, {"newer"});
            ASSERT_TRUE(SaveProject(run, file.toStdString()));
            saved.push_back(ReadText(file));
            // Hidden files are listed too, so a temporary file left behind by the save would be
            // seen.
            EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"p.mgproj"});
            // The old lines are still there to look at after the save replaced the file.
            lines.push_back(run.lbLog.Lines());
        }
        // Entry 0 comes from the run that looked at its lines and entry 1 from the run that did
        // not. The saved files must agree byte for byte, and so must the lines read afterwards.
        EXPECT_EQ(saved[1], saved[0]);
        EXPECT_EQ(lines[1], lines[0]);
    }
}

// Another program writes to the project file between the load and the save (a program a run
// started, an editor). The save starts from the file as it is then: its sections and log lines
// stay, the new log lines are added to its log, a field keeps the file's value unless this
// program changed it too, and one warning says what happened.
TEST_F(ProjectFileTest, FileChangedByAnotherProgramKeepsBothSidesChanges)
{
    // These values are the common starting point. A later value on either side counts as a change
    // only when it differs from what was loaded: title T, author A, subject S.
    const QByteArray head = Crlf("[Properties]\nTitle=T\nAuthor=A\nSubject=S\n\n");
    const QByteArray log = Crlf("[Log]\nCount=3\n1=a\n2=b\n3=c\n\n");
    const QByteArray notes = Crlf("[Notes]\nCount=1\n1=n\n\n");
    const QByteArray original = head + log + notes;
    // The change is applied to the file between load and save. The other fields give the log,
    // title and first note expected after the save, and the field in which this program's value
    // replaced the other's.
    struct TCase {
        const char* name;
        std::function<void(const QString& file)> change;
        TStringList log;
        std::string title;
        std::string notes;  // the first line of the notes, "" for none
        const char* overwritten;  // the fields named in the warning
    };
    // Truncating keeps the same file under the path, unlike the case that renames another file
    // over it. The ASSERT macros return without a value, so the lambda must return nothing.
    const auto inPlace = [](const QString& file, const QByteArray& bytes) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite | QIODevice::Truncate));  // same file, other bytes
        ASSERT_EQ(f.write(bytes), bytes.size());
    };
    const TCase cases[] = {
        {"touched", [](const QString& file) {
             // The bytes stay the same and only the time stamp moves, a minute ahead so that it
             // surely differs from the one at the load. This is still expected to give the
             // warning.
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(60),
                                       QFileDevice::FileModificationTime));
         }, {"a", "b", "c", "new"}, "T", "n", ""},
        {"section appended in place", [](const QString& file) {
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::Append));
             f.write("[Extra]\r\nk=v\r\n");
         }, {"a", "b", "c", "new"}, "T", "n", ""},
        {"log line and notes of its own, renamed over it", [&](const QString& file) {
             WriteText(file + ".other", head + Crlf("[Log]\nCount=4\n1=a\n2=b\n3=c\n4=theirs\n\n"
                                                    "[Notes]\nCount=1\n1=their note\n"));
             // The C function replaces an existing target, which QFile::rename refuses to do. The
             // path then names a different file from the one that was loaded.
             ASSERT_EQ(::rename((file + ".other").toLocal8Bit().constData(), file.toLocal8Bit().constData()), 0);
         }, {"a", "b", "c", "theirs", "new"}, "T", "their note", ""},
        {"cut short in the log", [&](const QString& file) {
             // Count says 3 but the file ends after item 2. Unlike a gap between items, the
             // missing end is not filled with an empty line, so the new line comes straight after
             // "b".
             inPlace(file, head + Crlf("[Log]\nCount=3\n1=a\n2=b"));
         }, {"a", "b", "new"}, "T", "", ""},
        {"one log line deleted in place", [&](const QString& file) {
             // Item 2 is gone but item 3 is there, so the gap stays as an empty line and "c" keeps
             // its place before the new line is added.
             inPlace(file, head + Crlf("[Log]\nCount=3\n1=a\n3=c\n\n") + notes);
         }, {"a", "", "c", "new"}, "T", "n", ""},
        {"fields changed", [&](const QString& file) {
             // The title changed only in the file, so the file's value wins. The author changed on
             // both sides, so this program's "Mine" is written and the warning has to name that
             // field.
             inPlace(file, Crlf("[Properties]\nTitle=Theirs\nAuthor=Their author\nSubject=S\n\n") + log + notes);
         }, {"a", "b", "c", "new"}, "Theirs", "n", "Author"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for every case keeps files left by one case out of the directory listing of
        // the next.
        const QString folder = root + "/" + QString::number(++n);
        QDir().mkpath(folder);
        const QString file = folder + "/p.mgproj";
        WriteText(file, original);
        TProjectState run;
        // A view of its own lets each case count its warnings from zero.
        TRecordingView runView;
        run.SetView(&runView);
        run.SettingsFile = state.SettingsFile;
        ASSERT_TRUE(LoadProject(run, file.toStdString()));
        // Set after the load, so the author differs from the loaded "A" in every case, while title
        // and subject stay as loaded.
        run.project.Author = "Mine";
        run.lbLast.Clear();
        TLogList::AppendToBoth(run.lbLog, run.lbLast, {"new"});
        c.change(file);

        ASSERT_TRUE(SaveProject(run, file.toStdString()));
        ASSERT_EQ(runView.warnings.size(), 1u);
        const std::string warning = runView.warnings[0].second;
        // Only the part before the semicolon is the same for all cases; what follows depends on
        // the case and is checked for the author's name below.
        EXPECT_EQ(warning.substr(0, warning.find(';')),
                  "\"" + file.toStdString() + "\" was changed by another program since it was loaded");
        EXPECT_EQ(warning.find("Author") != std::string::npos, std::string(c.overwritten) == "Author") << warning;
        {
            const TBigIniFile ini(file.toStdString());
            TStringList saved, last;
            // The marker is in none of the expected lists, so an item the save left out could not
            // pass for one written as empty.
            ini.ReadNumberedList("Log", saved, "<missing>");
            ini.ReadNumberedList("Last", last, "<missing>");
            EXPECT_EQ(saved, c.log);
            EXPECT_EQ(last, TStringList{"new"});
            EXPECT_EQ(ini.ReadString("Properties", "Title", ""), c.title);
            EXPECT_EQ(ini.ReadString("Properties", "Author", ""), "Mine");
            EXPECT_EQ(ini.ReadString("Properties", "Subject", ""), "S");
            EXPECT_EQ(ini.ReadString("Notes", "1", ""), c.notes);
            EXPECT_EQ(ini.ReadString("Extra", "k", ""), std::string(c.name) == "section appended in place" ? "v" : "");
        }
        // The project took the file's values and its logs show the file's; the next save,
        // with nothing changed meanwhile, says nothing and adds only its new lines.
        EXPECT_EQ(run.project.Title, c.title);
        // The project's own log now includes lines the other program added. Without this the next
        // save would start from a list that no longer matches the file.
        EXPECT_EQ(run.lbLog.Lines(), c.log);
        EXPECT_EQ(run.lbLast.Lines(), TStringList{"new"});
        TLogList::AppendToBoth(run.lbLog, run.lbLast, {"newer"});
        ASSERT_TRUE(SaveProject(run, file.toStdString()));
        // Still one warning in all: the first save must have taken note of the file it wrote, or
        // the second would take that write for another program's.
        EXPECT_EQ(runView.warnings.size(), 1u);
        const TBigIniFile ini(file.toStdString());
        TStringList saved;
        ini.ReadNumberedList("Log", saved, "<missing>");
        TStringList expected = c.log;
        expected.push_back("newer");
        // "new" must not appear twice: the lines added by the first save now count as the file's
        // own, and only "newer" is added.
        EXPECT_EQ(saved, expected);
        EXPECT_EQ(ini.ReadString("Properties", "Title", ""), c.title);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"p.mgproj"});
    }
}

// The program's own writes to the project file between load and save (notes and tags through
// the properties dialog, SETTAG in a run) are no other program's: no warning, and the fields
// are written as usual.
TEST_F(ProjectFileTest, OwnWritesBetweenLoadAndSaveAreNoChangeOfAnotherProgram)
{
    const QString file = root + "/p.mgproj";
    WriteText(file, Crlf("[Properties]\nTitle=T\n\n[Log]\nCount=1\n1=a\n\n"));
    ASSERT_TRUE(LoadProject(state, file.toStdString()));
    // Two separate stores write in turn, so the second one meets a file this program has already
    // changed since the load.
    for (int i = 0; i < 2; ++i) {
        TProjectFile own(file.toStdString());
        own.SetTag("Tag" + std::to_string(i), {"value"});
        own.Save();
    }
    state.project.Title = "New";
    state.lbLog.Append("new");
    ASSERT_TRUE(SaveProject(state, file.toStdString()));
    EXPECT_TRUE(view.warnings.empty());
    const TBigIniFile ini(file.toStdString());
    TStringList saved;
    ini.ReadNumberedList("Log", saved, "<missing>");
    EXPECT_EQ(saved, (TStringList{"a", "new"}));
    // The second tag is item 2 of the list, so the second write kept the first one's tag and the
    // project's save kept both.
    EXPECT_EQ(ini.ReadString("MojoTags", "2", ""), "Tag1");
    EXPECT_EQ(ini.ReadString("Properties", "Title", ""), "New");
}

TEST_F(ProjectFileTest, SecondSaveOnTheSameDayLeavesTheFileUntouched)
{
    const QString file = root + "/p.mgproj";
    state.lbLog.Assign({"a line"});
    ASSERT_TRUE(SaveProject(state, file.toStdString()));
    const QByteArray first = ReadText(file);
    // Age the file so that any rewrite would show in its time stamp.
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    }

    // Only the day of Modified is written, so a second save on the same day yields the same bytes
    // and must leave the file alone, time stamp included.
    ASSERT_TRUE(SaveProject(state, file.toStdString()));
    EXPECT_EQ(ReadText(file), first);
    // Compared in whole seconds, since a file system need not keep the milliseconds of the time
    // that was set.
    EXPECT_EQ(QFileInfo(file).lastModified().toSecsSinceEpoch(), old.toSecsSinceEpoch());

    // On a later day "Modified" changes, and with it the file.
    SetClockForTesting([] { return kNow.addDays(1); });
    ASSERT_TRUE(SaveProject(state, file.toStdString()));
    // Modified follows the clock to the next day, while Created keeps the day of the first save.
    EXPECT_TRUE(ReadText(file).contains("Modified=16/12/2026\r\n"));
    EXPECT_TRUE(ReadText(file).contains("Created=15/12/2026\r\n"));
}

TEST_F(ProjectFileTest, SaveKeepsSectionsItDoesNotOwnAndReplacesTheLogs)
{
    const QString file = root + "/p.mgproj";
    WriteText(file, Crlf("[Properties]\nTitle=Old\nCustom=kept\n\n"
                         "[Log]\nCount=4\n1=a\n2=b\n3=c\n4=d\n\n"
                         "[Notes]\nCount=2\n1=note one\n2=note two\n\n"
                         "[MojoTags]\nCount=1\n1=Greeting\n\n"
                         "[tag_Greeting]\nTagName=Greeting\nCount=1\n1=Hello\n\n"
                         "[Anything]\nkey=value\n\n"));
    ASSERT_TRUE(LoadProject(state, file.toStdString()));
    // One line takes the place of four, so old items 2 to 4 left behind in the section would show
    // up in the comparison below.
    state.lbLog.Assign({"new"});

    ASSERT_TRUE(SaveProject(state, file.toStdString()));

    const TBigIniFile ini(file.toStdString());
    TStringList log, notes, tags, tag;
    // Reads the section as raw "key=value" lines, so a stale item or a wrong Count cannot hide
    // behind the list reader.
    ini.ReadSectionValues("Log", log);
    ini.ReadSectionValues("Notes", notes);
    ini.ReadSectionValues("MojoTags", tags);
    ini.ReadSectionValues("tag_Greeting", tag);
    EXPECT_EQ(log, (TStringList{"Count=1", "1=new"}));
    EXPECT_EQ(notes, (TStringList{"Count=2", "1=note one", "2=note two"}));
    EXPECT_EQ(tags, (TStringList{"Count=1", "1=Greeting"}));
    EXPECT_EQ(tag, (TStringList{"TagName=Greeting", "Count=1", "1=Hello"}));
    EXPECT_EQ(ini.ReadString("Anything", "key", ""), "value");
    // Unknown keys survive even inside [Properties], a section the save writes itself.
    EXPECT_EQ(ini.ReadString("Properties", "Custom", ""), "kept");
    EXPECT_EQ(ini.ReadString("Properties", "Title", ""), "Old");
}

TEST_F(ProjectFileTest, CreatedThatDoesNotConvertLoadsAsToday)
{
    // A file saved under another regional format, or with rubbish in the key.
    for (const char* created : {"31/02/2021", "13/13/2021", "yesterday", ""}) {
        SCOPED_TRACE(created);
        WriteText(root + "/p.mgproj", QByteArray("[Properties]\r\nCreated=") + created + "\r\n");
        ASSERT_TRUE(LoadProject(state, P("p.mgproj")));
        EXPECT_EQ(state.project.Created.date(), kNow.date());
    }
}

// A "Created" such as the sample's and dates written under other locales load as that day everywhere,
// and a save writes the day back in the user's format.
TEST_F(ProjectFileTest, CreatedFromAnyLocaleLoadsAsThatDayUnderEveryLocale)
{
    // The default locale is shared by the whole process, so the current one is kept here and set
    // again after the loops.
    const QLocale suite;
    // A day above 12 gives "13/11/2026" and "11/13/2026" only one possible reading each, so both
    // orders can be expected to load as the same day under every locale.
    const QDate day(2026, 11, 13);  // not the test's today
    for (const char* reader : {"C", "en_US", "de_DE", "en_GB"}) {
        QLocale::setDefault(std::string(reader) == "C" ? QLocale::c() : QLocale(reader));
        for (const char* created : {"13/11/2026", "11/13/2026", "13.11.2026", "2026-11-13", "13 Nov 2026"}) {
            SCOPED_TRACE(std::string(reader) + " reads " + created);
            WriteText(root + "/p.mgproj", QByteArray("[Properties]\r\nCreated=") + created + "\r\n");
            ASSERT_TRUE(LoadProject(state, P("p.mgproj")));
            EXPECT_EQ(state.project.Created.date(), day);
            // Changes the project so that the save has something to write; the second load then
            // reads the date in the form that save gave it under the current locale.
            state.project.Title = "changed";
            ASSERT_TRUE(SaveProject(state, P("p.mgproj")));
            ASSERT_TRUE(LoadProject(state, P("p.mgproj")));
            EXPECT_EQ(state.project.Created.date(), day);
        }
    }
    QLocale::setDefault(suite);
}

TEST_F(ProjectFileTest, RelativePathIsMadeAbsoluteOnce)
{
    WriteText(root + "/a/b/p.mgproj", "[Properties]\r\nTitle=Right\r\n");
    // This file is where the path would lead if the relative part were added twice. It makes such
    // a mistake load the wrong title instead of just failing.
    WriteText(root + "/a/b/a/b/p.mgproj", "[Properties]\r\nTitle=Wrong\r\n");
    QDir::setCurrent(root);

    ASSERT_TRUE(LoadProject(state, "a/b/p.mgproj"));
    EXPECT_EQ(state.project.FileName, P("a/b/p.mgproj"));
    EXPECT_EQ(state.project.Title, "Right");
    EXPECT_EQ(QDir::currentPath(), root);
}

// A path that exists but cannot be opened for reading, even by root: a socket.
QString MakeSocket(const QString& path)
{
    // Binding a Unix socket creates an entry for it in the file system, and closing the descriptor
    // does not remove that entry. Opening it as a file then fails whatever the user's rights are.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    // One byte less than the array is copied, so the zero it was initialised with stays as the end
    // of the string. The path must fit in sun_path, or the socket gets a shortened name.
    std::strncpy(addr.sun_path, native.constData(), sizeof(addr.sun_path) - 1);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    ::close(fd);
    return path;
}

TEST_F(ProjectFileTest, FailedLoadLeavesTheProjectAsItWas)
{
    WriteText(root + "/cur/current.mgproj", "[Properties]\r\nTitle=Current\r\n");
    ASSERT_TRUE(LoadProject(state, P("cur/current.mgproj")));
    // The project is given edits and log lines that are in no file, so a failed load that reset or
    // reloaded anything would change the dump.
    state.project.Subject = "unsaved edit";
    state.project.Dirty = true;
    state.lbLog.Assign({"running"});
    state.lbLast.Assign({"last"});
    const QString unreadable = MakeSocket(root + "/s.mgproj");
    QDir().mkpath(root + "/folder.mgproj");

    struct Case {
        const char* name;
        std::string path;
        std::string warning;
    } cases[] = {
        {"missing file", P("gone/none.mgproj"), "That file doesn't exist!"},
        {"empty path", "", "That file doesn't exist!"},
        {"a folder", P("folder.mgproj"), "That file doesn't exist!"},
        {"unreadable file", unreadable.toStdString(), ""},
    };
    const std::string before = Dump(state);
    // The settings file holds the recent list, so this also checks that a project which failed to
    // load is not entered there.
    const QByteArray settingsBefore = ReadText(QString::fromStdString(state.SettingsFile));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops warnings from earlier cases, so that exactly one can be expected from this load.
        view.warnings.clear();
        EXPECT_FALSE(LoadProject(state, c.path));
        EXPECT_EQ(Dump(state), before);
        EXPECT_EQ(ReadText(QString::fromStdString(state.SettingsFile)), settingsBefore);
        ASSERT_EQ(view.warnings.size(), 1u);
        EXPECT_EQ(view.warnings[0].first, "mivoTXTGen");
        if (c.warning.empty())  // the store's message names the file
            EXPECT_NE(view.warnings[0].second.find(c.path), std::string::npos)
                << view.warnings[0].second;
        else
            EXPECT_EQ(view.warnings[0].second, c.warning);
    }
}

// Lets writes beyond `bytes` fail (EFBIG) for the life of the object: a full disk, even for
// root.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        // Going over the limit raises SIGXFSZ, which ends the process by default. It has to be
        // ignored before the limit is lowered, so that the write returns an error instead.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the
        // soft one again without special rights.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TFileSizeLimit()
    {
        // The old limit comes back before the old signal handler, so there is no moment at which
        // the low limit applies and the signal could end the process.
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

// The field path is where the save is sent, which may differ from the file that was loaded;
// diskFull makes the save run under a file size limit.
struct TSaveFailure {
    const char* name;
    std::string path;
    bool diskFull;
};

// Adds one shared check to the fixture: load a good project, edit it, let a save fail, then
// compare the project, the old file and its folder with how they were before.
class ProjectFileSaveFailureTest : public ProjectFileTest {
protected:
    void Check(const TSaveFailure& c)
    {
        SCOPED_TRACE(c.name);
        const QString file = root + "/keep/p.mgproj";
        WriteText(file, Crlf("[Properties]\nTitle=On disk\n\n[Notes]\nCount=1\n1=n\n\n"));
        ASSERT_TRUE(LoadProject(state, file.toStdString()));
        state.project.Title = "Edited";
        state.lbLog.Assign({"one", "two", "three"});
        state.project.Dirty = true;
        const QByteArray oldBytes = ReadText(file);
        const std::string before = Dump(state);
        view.warnings.clear();

        // Starts as true, so the expectation below can be met only by what SaveProject returns.
        bool saved = true;
        {
            // The limit applies to every file the process writes, so it is confined to this block
            // and lifted before any result is checked.
            std::optional<TFileSizeLimit> limit;
            // The old file has 56 bytes, so writes stop at 66. The new one, with all its
            // properties and three log lines, needs far more and breaks off partway.
            if (c.diskFull) limit.emplace(oldBytes.size() + 10);
            saved = SaveProject(state, c.path);
        }
        EXPECT_FALSE(saved);
        // The dump includes the file name and the dirty flag, so a failed save to another path
        // must neither move the project there nor mark its edits as saved.
        EXPECT_EQ(Dump(state), before);
        // The file that was loaded must keep its bytes in every case, even when the save was aimed
        // elsewhere.
        EXPECT_EQ(ReadText(file), oldBytes);
        EXPECT_EQ(QDir(root + "/keep").entryList(QDir::Files | QDir::Hidden),
                  QStringList{"p.mgproj"});
        ASSERT_EQ(view.warnings.size(), 1u);
        EXPECT_EQ(view.warnings[0].first, "mivoTXTGen");
        EXPECT_NE(view.warnings[0].second.find(c.path), std::string::npos)
            << view.warnings[0].second;
    }
};

TEST_F(ProjectFileSaveFailureTest, FailedSaveKeepsTheOldFileAndTheProjectDirty)
{
    // A save neither makes up a file name nor creates missing folders, and it must refuse a target
    // that exists but cannot be read rather than replace it.
    const TSaveFailure cases[] = {
        {"no file name", "", false},
        {"folder missing", P("no/such/folder/p.mgproj"), false},
        {"unreadable target", MakeSocket(root + "/sock.mgproj").toStdString(), false},
    };
    // The cases can share one state because Check writes the file and loads it anew each time.
    for (const TSaveFailure& c : cases) Check(c);
}

// A full disk in the middle of the write: the store must notice the short write and keep the
// old file (a buffered writer that only checks its final commit would rename a truncated file).
TEST_F(ProjectFileSaveFailureTest, DiskFullKeepsTheOldFile)
{
    // Aimed at the loaded file itself, so the bytes at risk are the ones Check compares
    // afterwards.
    Check({"disk full", P("keep/p.mgproj"), true});
}

} // namespace
} // namespace mivo
