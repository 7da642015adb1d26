// The built program started in the ways that need a window, where there is none, and with a
// file of the editor's kinds: one clear line and a plain exit status, never a crash, and
// nothing loaded or written.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

#include "app/program_environment.h"
#include "test_files.h"

namespace mivo {
namespace {

using test::ReadText;
using test::WriteText;

// A test puts a project or an editor file into a fresh temporary folder, starts the built program
// there through Start and checks the TStarted that comes back, then reads the folder to see what
// the run wrote or left alone. TStarted begins as a failed run, crashed with status -1, and is
// filled in only once the program has ended. The same folder serves as the program's home, so
// traces in its settings can be looked for as well.
struct TStarted {
    bool crashed = true;
    int status = -1;
    std::string out, err;
};

class StartUpTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no path is built on a folder that
    // could not be made.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString Path(const QString& name) const { return dir_.path() + "/" + name; }

    // `display` is put into DISPLAY as given; empty: no display at all.
    TStarted Start(const QStringList& args, const QByteArray& display = {}) const
    {
        QProcessEnvironment env = test::ProgramEnvironment(dir_.path().toStdString() + "/");
        if (!display.isEmpty())
            env.insert("DISPLAY", QString::fromLatin1(display));
        QProcess process;
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(dir_.path());
        process.start(MIVO_PROGRAM, args);
        TStarted started;
        if (!process.waitForFinished(30000)) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << "the program did not end";
            return started;
        }
        started.crashed = process.exitStatus() != QProcess::NormalExit;
        started.status = process.exitCode();
        started.out = process.readAllStandardOutput().toStdString();
        started.err = process.readAllStandardError().toStdString();
        return started;
    }

    void Write(const QString& name, const QByteArray& bytes) const
    {
        WriteText(Path(name), bytes);
    }

    QByteArray Read(const QString& name) const
    {
        return ReadText(Path(name));
    }

    QTemporaryDir dir_;
};

TEST_F(StartUpTest, WithoutADisplayTheWindowIsNotOpenedAndOneLineSaysWhy)
{
    Write("job.mgproj", "[Properties]\r\nTitle=Job\r\n");
    const struct {
        const char* name;
        QStringList args;
        QByteArray display;
    } cases[] = {
        {"no display, no file", {}, {}},
        {"no display, a project", {"job.mgproj"}, {}},
        {"a project after the end of the options", {"--", "job.mgproj"}, {}},
        {"a display that is not there", {"job.mgproj"}, ":97"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TStarted started = Start(c.args, c.display);
        EXPECT_FALSE(started.crashed);
        EXPECT_EQ(started.status, 1);
        EXPECT_EQ(started.err, "mivotextgen: no display: use PROJECT -comp to run a project "
                               "without one\n");
        EXPECT_EQ(started.out, "");
    }
    EXPECT_EQ(Read("job.mgproj"), "[Properties]\r\nTitle=Job\r\n");
}

TEST_F(StartUpTest, AnUnattendedRunDoesWithoutADisplayThatDoesNotAnswer)
{
    QDir().mkpath(Path("src"));
    Write("src/a.txt", "#TITLE#");
    Write("job.mgproj", "[Properties]\r\nTitle=Job\r\nSourceDir=src/\r\nDestDir=out/\r\n"
                        "Mask=*.txt\r\nMaintainDirs=1\r\n");
    // The same ":97" ends the start with status 1 in the test above. With -comp the status is 0
    // and "#TITLE#" comes out as "Job", so the display is no condition of the run.
    const TStarted started = Start({"job.mgproj", "-comp"}, ":97");
    EXPECT_FALSE(started.crashed);
    EXPECT_EQ(started.status, 0) << started.err;
    EXPECT_EQ(Read("out/a.txt"), "Job");
}

TEST_F(StartUpTest, AFileOfTheEditorIsNeverLoadedAsAProject)
{
    const QByteArray plate = "[Boilers]\r\nCount=1\r\n1=Page\r\n";
    // One ending is all capitals and others are mixed, so the kind has to be recognised whatever
    // the letter case.
    for (const char* name : {"x.mgBoiler", "x.MGTEMPLATE", "x.mginc", "x.mgcfg", "x.mgPlate"}) {
        SCOPED_TRACE(name);
        Write(name, plate);
        // Each file is tried without and with -comp, ten starts in one folder, so the look for a
        // settings file at the end covers them all.
        for (const QStringList& extra : {QStringList{}, QStringList{"-comp"}}) {
            const TStarted started = Start(QStringList{name} + extra);
            EXPECT_FALSE(started.crashed);
            EXPECT_EQ(started.status, 1);
            // Without a display the editor cannot open; -comp does not make it a project.
            EXPECT_EQ(started.err, "mivotextgen: no display: the editor needs one to open \"" +
                                       Path(name).toStdString() + "\"\n");
            EXPECT_EQ(Read(name), plate);  // no project sections written into it
        }
    }
    // Not even recorded as a recent project.
    EXPECT_FALSE(QFileInfo::exists(Path("home/.config/Mivo/Mivo.cfg")));
}

} // namespace
} // namespace mivo
