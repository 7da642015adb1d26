// An unattended run killed at a random moment, then run again in full: every file is the old
// or the new one, and after the full run nothing is on the disk that the program did not mean
// to write. And nothing of the program stays open after it ends: the file system it worked on
// can be unmounted at once.

#include <QDirIterator>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <csignal>
#include <set>

#include "app/fault_fixture.h"
#include "base/atomic_file.h"

namespace mivo::test {
namespace {

class Kill : public TProgramFixture {
protected:
    // `files` sources below src/ in ten folders, each output "file K TITLE"; a project log of
    // `logLines` lines.
    void Prepare(int files, int logLines)
    {
        files_ = files;
        for (int k = 0; k < files; ++k)
            WriteFile(Source(k), "file " + std::to_string(k) + " #TITLE#\r\n" +
                                     std::string(2000, 'x') + "\r\n");
        std::string log = "[Log]\r\nCount=" + std::to_string(logLines) + "\r\n";
        for (int i = 1; i <= logLines; ++i)
            log += std::to_string(i) + "=15/12/2026 09:07:03 : line of an earlier run\r\n";
        log_ = log + "\r\n";
    }

    std::string Source(int k) const
    {
        return "src/d" + std::to_string(k % 10) + "/f" + std::to_string(k) + ".txt";
    }
    std::string Output(int k) const { return "out" + Source(k).substr(3); }
    std::string Expected(int k, const std::string& title) const
    {
        return "file " + std::to_string(k) + " " + title + "\r\n" + std::string(2000, 'x') + "\r\n";
    }

    // The project with `title`, its old log and nothing else of a run.
    void Project(const std::string& title)
    {
        WriteFile("p.mgproj", "[Properties]\r\nTitle=" + title +
                                  "\r\nSourceDir=src/\r\nDestDir=out/\r\nMask=*.txt\r\nCopyMask=\r\n"
                                  "MaintainDirs=1\r\nOverwrite=1\r\nRecurse=1\r\n\r\n" + log_);
        project_ = ReadFile("p.mgproj");
    }

    // Starts the run; kills it after `delayUs`, or once the project's save has begun and then
    // `delayUs` later; a negative delay lets it end. False when the run had ended before the
    // kill. `saveUs`: how long the save took, for a run that was let end.
    bool RunAndKill(qint64 delayUs, bool atTheSave, qint64* saveUs = nullptr)
    {
        QProcess process;
        process.setProcessEnvironment(Environment());
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(MIVO_PROGRAM, {Q(root + "p.mgproj"), "-comp"});
        EXPECT_TRUE(process.waitForStarted());
        QElapsedTimer clock;
        if (atTheSave)
            WaitWhileRunning(process, [this] { return SaveBegun(); }, 100);
        clock.start();
        while (process.state() == QProcess::Running &&
               (delayUs < 0 || clock.nsecsElapsed() < delayUs * 1000))
            process.waitForFinished(0);
        if (saveUs)
            *saveUs = clock.nsecsElapsed() / 1000;
        const qint64 pid = process.processId();  // 0 once it has ended
        const bool killed = process.state() == QProcess::Running && pid > 0;
        if (killed)
            ::kill(static_cast<pid_t>(pid), SIGKILL);
        process.waitForFinished();
        return killed;
    }

    bool SaveBegun() const
    {
        for (const std::string& name : Entries(""))
            if (IsTemporaryFileName(name) && name.starts_with("p.mgproj"))
                return true;
        return false;
    }

    // Every output the old or the new one (or not there yet).
    void ExpectOldOrNewOutputs(const std::string& oldTitle, const std::string& newTitle) const
    {
        for (int k = 0; k < files_; ++k) {
            const std::string now = ReadFile(Output(k));
            if (now != "<missing>" && now != Expected(k, oldTitle)) {
                EXPECT_EQ(now, Expected(k, newTitle)) << Output(k);
            }
        }
    }

    // The project file is the one before the run or a complete one after it.
    void ExpectOldOrNewProject(const std::string& newTitle) const
    {
        const std::string now = ReadFile("p.mgproj");
        if (now == project_)
            return;
        TBigIniFile ini(root + "p.mgproj");
        EXPECT_EQ(ini.ReadString("Properties", "Title", ""), newTitle);
        TStringList items;
        ini.ReadNumberedList("Log", items, "<missing item>");
        ASSERT_FALSE(items.empty());
        EXPECT_EQ(std::count(items.begin(), items.end(), std::string("<missing item>")), 0);
        EXPECT_NE(items.back().find("Finished Processing: "), std::string::npos) << items.back();
    }

    // The files below the temporary folder, the settings and the outputs included.
    std::set<std::string> Tree() const
    {
        std::set<std::string> names;
        QDirIterator it(Q(root), QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            names.insert(it.next().mid(static_cast<int>(root.size())).toStdString());
        return names;
    }

    int files_ = 0;
    std::string log_;
    std::string project_;
};

// Kills while the outputs are replaced, then at the closing save of a long log; after each,
// a full run. The full runs leave exactly the files the first full run left.
TEST_F(Kill, RandomKillsLeaveOldOrNewFilesAndTheNextRunLeavesNothingElse)
{
    Prepare(SanitizerBuild ? 200 : 600, SanitizerBuild ? 20000 : 100000);
    Project("Old");
    QElapsedTimer clock;
    clock.start();
    ASSERT_EQ(Run({root + "p.mgproj", "-comp"}).exitCode, 0);
    const qint64 wholeUs = clock.nsecsElapsed() / 1000;
    const std::set<std::string> meant = Tree();
    Project("Old");
    qint64 saveUs = 0;
    RunAndKill(-1, /*atTheSave=*/true, &saveUs);
    ASSERT_EQ(ReadFile(Output(7)), Expected(7, "Old"));

    int killedDuringOutputs = 0;
    int killedDuringSave = 0;
    // Twenty rounds each; on a machine so busy that fewer than ten kills found the program
    // still running, more rounds (up to sixty), so the count below means the same everywhere.
    for (const bool atTheSave : {false, true}) {
        const int& killed = atTheSave ? killedDuringSave : killedDuringOutputs;
        for (int round = 0; round < 20 || (killed < 10 && round < 60); ++round) {
            SCOPED_TRACE((atTheSave ? "at the save, round " : "during the outputs, round ") +
                         std::to_string(round));
            Project("New");
            // The outputs take most of a run.
            const qint64 delay = static_cast<qint64>(QRandomGenerator::global()->bounded(
                static_cast<double>(atTheSave ? saveUs : wholeUs * 3 / 4)));
            if (RunAndKill(delay, atTheSave))
                ++(atTheSave ? killedDuringSave : killedDuringOutputs);
            ExpectOldOrNewOutputs("Old", "New");
            ExpectOldOrNewProject("New");

            Project("Old");
            const TProgramResult full = Run({root + "p.mgproj", "-comp"});
            ASSERT_EQ(full.exitCode, 0) << full.err;
            ASSERT_EQ(Tree(), meant);
            ASSERT_EQ(ReadFile(Output(7)), Expected(7, "Old"));
        }
    }
    RecordProperty("killed_during_outputs", killedDuringOutputs);
    RecordProperty("killed_during_save", killedDuringSave);
    // Most kills must have hit a running program, or the test tried nothing.
    EXPECT_GE(killedDuringOutputs, 10);
    EXPECT_GE(killedDuringSave, 10);
}

// A boiler plate that sets many custom tags in a project with a long log, killed at moments
// spread over its run: the project file holds each time none of the tags or all of them, and a
// whole log.
TEST_F(Kill, TheTagsOfABoilerPlateReachTheProjectFileAllOrNone)
{
    const int tags = 300;
    Prepare(0, SanitizerBuild ? 20000 : 50000);
    std::string plate = "[Plate_tags]\r\nCount=" + std::to_string(tags + 2) +
                        "\r\n1=OUTFILE=tags.txt\r\n2=TEMPLATE=tags.tpl\r\n";
    for (int i = 0; i < tags; ++i)
        plate += std::to_string(i + 3) + "=SETTAG=T" + std::to_string(i) + "|value " +
                 std::to_string(i) + "\r\n";
    WriteFile("src/tags.mgBoiler", "[Boilers]\r\nCount=1\r\n1=tags\r\n\r\n" + plate + "\r\n");
    WriteFile("tags.tpl", "#T0# #T" + std::to_string(tags - 1) + "#\r\n");
    const std::string old =
        "[Properties]\r\nTitle=Tags\r\nSourceDir=src/\r\nDestDir=out/\r\nMask=*.mgBoiler\r\n"
        "CopyMask=\r\nMaintainDirs=1\r\nOverwrite=1\r\nRecurse=1\r\n\r\n" + log_;
    WriteFile("p.mgproj", old);
    QElapsedTimer clock;
    clock.start();
    ASSERT_EQ(Run({root + "p.mgproj", "-comp"}).exitCode, 0);
    const qint64 wholeUs = clock.nsecsElapsed() / 1000;
    ASSERT_EQ(ReadFile("out/tags.txt"), "value 0 value " + std::to_string(tags - 1) + "\r\n");

    int killed = 0;
    int sawOld = 0;
    for (int round = 0; round < 20 || (killed < 10 && round < 60); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        WriteFile("p.mgproj", old);
        const qint64 delay = static_cast<qint64>(
            QRandomGenerator::global()->bounded(static_cast<double>(wholeUs)));
        if (RunAndKill(delay, /*atTheSave=*/false))
            ++killed;
        if (ReadFile("p.mgproj") == old) {
            ++sawOld;
            continue;
        }
        TBigIniFile ini(root + "p.mgproj");
        TStringList names, items;
        ini.ReadNumberedList("MojoTags", names, "");
        ASSERT_EQ(names.size(), std::size_t(tags));
        for (int i = 0; i < tags; ++i)
            ASSERT_EQ(ini.ReadString("tag_T" + std::to_string(i), "1", ""),
                      "value " + std::to_string(i));
        ini.ReadNumberedList("Log", items, "<missing item>");
        EXPECT_GE(items.size(), std::size_t(SanitizerBuild ? 20000 : 50000));
        EXPECT_EQ(std::count(items.begin(), items.end(), std::string("<missing item>")), 0);
    }
    RecordProperty("killed", killed);
    RecordProperty("killed_old", sawOld);
    EXPECT_GE(killed, 10);
}

// The run on a disk file system of its own (an image mounted through a loop device, in a mount
// namespace of its own), unmounted the moment the program has ended: nothing of the program may
// keep a file there open, not even one the system closes for it after the end (which a memory
// file system lets go of too quickly to show). Needs root, as CI has.
TEST_F(Kill, NothingStaysOpenAfterTheProgramEnds)
{
    Prepare(50, 20000);
    Project("Old");
    MakeFolder("mnt");
    QProcess make;
    make.start("sh", {"-c", "truncate -s 64M \"$0\" && mkfs.ext4 -q \"$0\"", Q(root + "disk.img")});
    QProcess probe;
    probe.start("unshare", {"-m", "true"});
    if (!make.waitForFinished() || make.exitCode() != 0 || !probe.waitForFinished() ||
        probe.exitCode() != 0)
        GTEST_SKIP() << "no ext4 image or no mount namespace of our own to be had here";

    // Twice: the second run replaces the project file the first one wrote. A mount that fails
    // (no loop devices) skips; only a busy unmount fails.
    const std::string script = R"(mount -o loop "$1/disk.img" "$1/mnt" || exit 77
cp -r "$1/src" "$1/p.mgproj" "$1/mnt/"
"$2" "$1/mnt/p.mgproj" -comp >/dev/null
"$2" "$1/mnt/p.mgproj" -comp >/dev/null
umount "$1/mnt" && exit 0
echo "busy right after the run"; sleep 2; umount "$1/mnt"; exit 1)";
    QProcess process;
    process.setProcessEnvironment(Environment());
    process.start("unshare", {"-m", "--propagation", "private", "sh", "-c", Q(script), "sh",
                              Q(dir.path().toStdString()), MIVO_PROGRAM});
    ASSERT_TRUE(process.waitForFinished(120000));
    if (process.exitCode() == 77)
        GTEST_SKIP() << "no loop device to mount the image on";
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardOutput().toStdString()
                                     << process.readAllStandardError().toStdString();
}

} // namespace
} // namespace mivo::test
