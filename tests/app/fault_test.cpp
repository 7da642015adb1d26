// Faults met by an unattended run: folders and files that cannot be written or read, a disk
// that fills up, a kill in the middle of a save, a project file that vanishes, a settings file
// that is not a store. Each time the message names the path, and nothing already on the disk
// is lost or left half-written.

#include <QElapsedTimer>
#include <QThread>
#include <csignal>

#include "app/fault_fixture.h"

namespace mivo::test {
namespace {

using namespace std::string_literals;

class Fault : public TProgramFixture {
protected:
    // A project "p.mgproj" over src/ (two files) and out/.
    void SetUp() override
    {
        TProgramFixture::SetUp();
        Prepare();
    }

    void Prepare()
    {
        MakeFolder("home/.config");
        WriteFile("src/a.txt", "A #TITLE#\r\n");
        WriteFile("src/b.txt", "B\r\n");
        WriteProject("p.mgproj", "src/", "out/", "*.txt");
        MakeFolder("out");
    }

    // The project file read back: its title and its log.
    struct TSaved {
        std::string title;
        TStringList log;
    };
    TSaved Saved() const
    {
        TBigIniFile ini(root + "p.mgproj");
        TSaved saved{ini.ReadString("Properties", "Title", "<none>"), {}};
        ini.ReadNumberedList("Log", saved.log, "<missing item>");
        return saved;
    }

    static bool Has(const TStringList& lines, const std::string& text)
    {
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

    // The save writes a temporary file without a name in the project's folder (it gets one
    // only when complete); the process then holds an open file there.
    bool WritingInProjectFolder(qint64 pid) const
    {
        const QDir fds(QString("/proc/%1/fd").arg(pid));
        for (const QFileInfo& fd : fds.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))
            if (fd.symLinkTarget().startsWith(Q(root + "#")) || fd.symLinkTarget().startsWith(Q(root + "p.mgproj.")))
                return true;
        return false;
    }

    static bool NoTemporaryFiles(const std::vector<std::string>& names)
    {
        for (const std::string& name : names)
            if (name.find(".~") != std::string::npos || name.find(".mgproj.") != std::string::npos)
                return false;
        return true;
    }
};

// Permission faults, each under the user "nobody" so that the permissions count.
TEST_F(Fault, FolderOrFileWithoutPermissionEndsTheRunWithTheLogSaved)
{
    struct TCase {
        const char* name;
        const char* path;  // made read-only (folder) or unreadable (file)
        mode_t mode;
        const char* logged;  // message in the log and on standard output
    } cases[] = {
        {"destination folder read-only", "out", 0555, "Execution ended with an error - Could not write ["},
        {"source file unreadable", "src/a.txt", 0000, "Execution ended with an error - Could not read ["},
    };
    if (!NobodyCanReach())
        GTEST_SKIP() << "running as root, and the user nobody cannot reach " << root;
    const std::string top = root;
    int n = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        root = top + "case" + std::to_string(++n) + "/";
        Prepare();
        OpenTreeToEveryone();
        ASSERT_EQ(chmod((root + c.path).c_str(), c.mode), 0);
        const TProgramResult r = Run({root + "p.mgproj", "-comp"}, {.asNobody = true});
        EXPECT_FALSE(r.crashed);
        EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
        const std::string expected = c.logged + root + (std::string(c.path) == "out" ? "out/a.txt" : c.path) + "]";
        EXPECT_NE(r.out.find(expected), std::string::npos) << r.out;
        EXPECT_NE(r.err.find(root), std::string::npos) << r.err;
        // Nothing half-written in the destination; the log of the failed run is in the project.
        EXPECT_TRUE(NoTemporaryFiles(Entries("out")));
        EXPECT_FALSE(Exists("out/a.txt"));
        const TSaved saved = Saved();
        EXPECT_EQ(saved.title, "Fault");
        EXPECT_TRUE(Has(saved.log, expected));
        chmod((root + c.path).c_str(), 0777);
    }
}

TEST_F(Fault, ReadOnlyProjectFileAtTheClosingSaveIsKeptAndNamed)
{
    if (!NobodyCanReach())
        GTEST_SKIP() << "running as root, and the user nobody cannot reach " << root;
    OpenTreeToEveryone();
    const std::string before = ReadFile("p.mgproj");
    ASSERT_EQ(chmod((root + "p.mgproj").c_str(), 0444), 0);
    const TProgramResult r = Run({root + "p.mgproj", "-comp"}, {.asNobody = true});
    EXPECT_FALSE(r.crashed);
    EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
    // The run itself finished: its outputs are there.
    EXPECT_EQ(ReadFile("out/a.txt"), "A Fault\r\n");
    EXPECT_EQ(ReadFile("p.mgproj"), before);
    EXPECT_NE(r.err.find(root + "p.mgproj"), std::string::npos) << r.err;
    EXPECT_TRUE(NoTemporaryFiles(Entries("")));
}

// A file-size limit makes every write beyond it fail as on a full disk.
TEST_F(Fault, FullDiskKeepsTheOldOutputAndTheOldProjectFile)
{
    // 64 blocks of 512 bytes: the 400 KB output cannot be written, the small project file can.
    WriteFile("src/big.txt", std::string(400 * 1024, 'x') + "\r\n");
    WriteFile("out/big.txt", "old output\r\n");
    TProgramResult r = Run({root + "p.mgproj", "-comp"}, {.fileSizeBlocks = 64});
    EXPECT_FALSE(r.crashed);
    EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
    EXPECT_NE(r.out.find("Execution ended with an error - Could not write [" + root + "out/big.txt]"),
              std::string::npos) << r.out;
    EXPECT_EQ(ReadFile("out/big.txt"), "old output\r\n");
    EXPECT_TRUE(NoTemporaryFiles(Entries("out")));
    EXPECT_TRUE(Has(Saved().log, "Could not write [" + root + "out/big.txt]"));

    // Now the project file itself outgrows the limit: a log of 60,000 lines is loaded, and the
    // save after the run cannot be written. The old file stays whole.
    WriteProject("p.mgproj", "src/", "out/", "*.txt");
    std::string log = "[Log]\r\nCount=60000\r\n";
    for (int i = 1; i <= 60000; ++i)
        log += std::to_string(i) + "=15/12/2026 09:07:03 : an old line of the log\r\n";
    WriteFile("p.mgproj", ReadFile("p.mgproj") + log + "\r\n");
    WriteFile("src/big.txt", "small now\r\n");
    const std::string before = ReadFile("p.mgproj");
    ASSERT_GT(before.size(), 64u * 512u);
    r = Run({root + "p.mgproj", "-comp"}, {.fileSizeBlocks = 64});
    EXPECT_FALSE(r.crashed);
    EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
    EXPECT_EQ(ReadFile("out/big.txt"), "small now\r\n");
    EXPECT_EQ(ReadFile("p.mgproj"), before);
    EXPECT_NE(r.err.find(root + "p.mgproj"), std::string::npos) << r.err;
    EXPECT_TRUE(NoTemporaryFiles(Entries("")));
}

// A project file with a long log takes a while to save; the program is killed at moments
// spread over its whole run. The file is each time the old one or a complete new one.
TEST_F(Fault, KilledWhileSavingLeavesTheOldOrTheNewProjectFileWhole)
{
    const int lines = SanitizerBuild ? 50000 : 200000;
    std::string log = "[Log]\r\nCount=" + std::to_string(lines) + "\r\n";
    for (int i = 1; i <= lines; ++i)
        log += std::to_string(i) + "=15/12/2026 09:07:03 : line of an earlier run\r\n";
    const std::string old = ReadFile("p.mgproj") + log + "\r\n";
    WriteFile("p.mgproj", old);

    QElapsedTimer clock;
    clock.start();
    ASSERT_EQ(Run({root + "p.mgproj", "-comp"}).exitCode, 0);
    const qint64 whole = clock.elapsed();
    const std::string complete = ReadFile("p.mgproj");
    ASSERT_NE(complete, old);

    int sawOld = 0;
    int sawNew = 0;
    int duringSave = 0;
    // Round 0 kills the moment the save's temporary file appears; the others at fixed times.
    for (int k = 0; k <= 8; ++k) {
        WriteFile("p.mgproj", old);
        QProcess process;
        process.setProcessEnvironment(Environment());
        process.start(MIVO_PROGRAM, {Q(root + "p.mgproj"), "-comp"});
        ASSERT_TRUE(process.waitForStarted());
        if (k == 0) {
            WaitWhileRunning(
                process, [&] { return WritingInProjectFolder(process.processId()); }, 200);
            duringSave += process.state() == QProcess::Running ? 1 : 0;
        } else {
            QThread::msleep(static_cast<unsigned long>(whole * (k + 2) / 11));
        }
        ::kill(static_cast<pid_t>(process.processId()), SIGKILL);
        process.waitForFinished();

        const std::string now = ReadFile("p.mgproj");
        if (now == old) {
            ++sawOld;
            continue;
        }
        ++sawNew;
        // A new file: complete, every line of its log present, ending with an empty line.
        ASSERT_GE(now.size(), 4u);
        EXPECT_EQ(now.substr(now.size() - 4), "\r\n\r\n");
        TBigIniFile ini(root + "p.mgproj");
        const int count = ini.ReadInteger("Log", "Count", -1);
        EXPECT_GE(count, lines);
        TStringList items;
        ini.ReadNumberedList("Log", items, "<missing item>");
        EXPECT_FALSE(Has(items, "<missing item>"));
        EXPECT_EQ(ini.ReadString("Properties", "Title", ""), "Fault");
    }
    RecordProperty("killed_old", sawOld);
    RecordProperty("killed_new", sawNew);
    EXPECT_EQ(sawOld + sawNew, 9);
    EXPECT_EQ(duringSave, 1);
}

// A project file and a settings file that are symbolic links (to files kept elsewhere, say) are
// saved into the files they lead to, in those files' folders; the links stay links.
TEST_F(Fault, SavesThroughSymbolicLinksReachTheFilesTheyLeadTo)
{
    MakeFolder("kept");
    ASSERT_EQ(::rename((root + "p.mgproj").c_str(), (root + "kept/p.mgproj").c_str()), 0);
    ASSERT_EQ(::symlink("kept/p.mgproj", (root + "p.mgproj").c_str()), 0);
    // The project's folders are relative to the file that was opened: the link's.
    WriteFile("kept/settings.cfg", "[Options]\r\n");
    MakeFolder("home/.config/Mivo");
    ASSERT_EQ(::symlink((root + "kept/settings.cfg").c_str(), (root + "home/.config/Mivo/Mivo.cfg").c_str()), 0);

    const TProgramResult r = Run({root + "p.mgproj", "-comp"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const char* link : {"p.mgproj", "home/.config/Mivo/Mivo.cfg"}) {
        struct stat st {};
        ASSERT_EQ(::lstat((root + link).c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << link;
    }
    EXPECT_TRUE(Has(Saved().log, "Finished Processing: "));
    EXPECT_NE(ReadFile("kept/settings.cfg"), "[Options]\r\n");
    EXPECT_EQ(Entries("kept"), (std::vector<std::string>{"p.mgproj", "settings.cfg"}));
}

// A boiler plate deletes the project file in the middle of the run (RUN starts "rm"). The run
// ends normally and the closing save writes the project again, log included.
TEST_F(Fault, ProjectFileDeletedDuringTheRunIsWrittenAgain)
{
    WriteFile("src/gone.mgBoiler",
              "[Boilers]\r\nCount=1\r\n1=Gone\r\n\r\n[Plate_Gone]\r\nCount=3\r\n1=RUN=/bin/rm|" + root +
                  "p.mgproj\r\n2=OUTFILE=after.txt\r\n3=TEMPLATE=after.tpl\r\n\r\n");
    WriteFile("after.tpl", "after #TITLE#\r\n");
    const TProgramResult r = Run({root + "p.mgproj", "-comp", "--trust"});
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_EQ(ReadFile("out/a.txt"), "A Fault\r\n");
    EXPECT_EQ(ReadFile("out/after.txt"), "after Fault\r\n");
    ASSERT_TRUE(Exists("p.mgproj"));
    const TSaved saved = Saved();
    EXPECT_EQ(saved.title, "Fault");
    EXPECT_TRUE(Has(saved.log, "Execution finished in "));
}

// A program the run starts writes to the project file while the run goes on: it only touches
// it, appends a section, or rewrites it in place without one log line, as an editor saves. The
// closing save keeps what that program left and adds the run's log lines to the file's log.
TEST_F(Fault, ProjectFileChangedByAProgramOfTheRunKeepsBothSidesLines)
{
    struct TCase {
        const char* name;
        std::string script;  // what the program the run starts does, as a shell script
        TStringList oldLines;  // the file's old log lines after the save
    };
    const TCase cases[] = {
        {"touched", "touch p.mgproj\n", {"old one", "old two", "old three"}},
        {"section appended", "printf '[Extra]\\r\\nk=v\\r\\n' >> p.mgproj\n",
         {"old one", "old two", "old three"}},
        {"rewritten in place without a log line",
         "grep -v '^2=' p.mgproj > p.tmp && cat p.tmp > p.mgproj && rm p.tmp\n",
         {"old one", "", "old three"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        WriteProject("p.mgproj", "src/", "out/", "*.txt",
                     "\r\n[Log]\r\nCount=3\r\n1=old one\r\n2=old two\r\n3=old three\r\n");
        WriteFile("change.sh", c.script);
        WriteFile("src/change.mgBoiler",
                  "[Boilers]\r\nCount=1\r\n1=Change\r\n\r\n[Plate_Change]\r\nCount=3\r\n"
                  "1=RUN=/bin/sh|change.sh\r\n2=OUTFILE=after.txt\r\n3=TEMPLATE=after.tpl\r\n\r\n");
        WriteFile("after.tpl", "after #TITLE#\r\n");
        const TProgramResult r = Run({root + "p.mgproj", "-comp", "--trust"});
        EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
        EXPECT_NE(r.err.find("mivotextgen: \"" + root + "p.mgproj\" was changed by another program since it was loaded"),
                  std::string::npos) << r.err;
        EXPECT_EQ(ReadFile("out/a.txt"), "A Fault\r\n");
        const TSaved saved = Saved();
        EXPECT_EQ(saved.title, "Fault");
        ASSERT_GT(saved.log.size(), c.oldLines.size());
        EXPECT_EQ(TStringList(saved.log.begin(), saved.log.begin() + 3), c.oldLines);
        EXPECT_TRUE(Has(saved.log, "Execution finished in "));
        EXPECT_FALSE(Has(saved.log, "<missing item>"));
        TBigIniFile ini(root + "p.mgproj");
        EXPECT_EQ(ini.ReadString("Extra", "k", ""), std::string(c.name) == "section appended" ? "v" : "");
    }
}

TEST_F(Fault, SettingsFileThatIsNotAStoreDoesNotStopTheRun)
{
    struct TCase {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"binary", "\x00\x01\xff\xfe[\x00]\r\n=\x1a\n["s + std::string(4096, '\x80')},
        {"text without sections", "just some words\nkey=value\n"},
        {"unclosed header", "[mivoTXTGen\r\nDefaultUser=x\r\n"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile("home/.config/Mivo/Mivo.cfg", c.bytes);
        const TProgramResult r = Run({root + "p.mgproj", "-comp"});
        EXPECT_FALSE(r.crashed);
        EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
        EXPECT_EQ(ReadFile("out/a.txt"), "A Fault\r\n");
        // The settings file is a store again afterwards.
        TBigIniFile settings(root + "home/.config/Mivo/Mivo.cfg");
        EXPECT_TRUE(settings.SectionExists("mivoTXTGen"));
    }
    // A folder where the settings file should be: it cannot be read; the message names it.
    QFile::remove(Q(root + "home/.config/Mivo/Mivo.cfg"));
    MakeFolder("home/.config/Mivo/Mivo.cfg");
    const TProgramResult r = Run({root + "p.mgproj", "-comp"});
    EXPECT_FALSE(r.crashed);
    EXPECT_NE(r.err.find(root + "home/.config/Mivo/Mivo.cfg"), std::string::npos) << r.out << r.err;
}

} // namespace
} // namespace mivo::test
