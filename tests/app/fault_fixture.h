// The built program run unattended ("PROJECT -comp") on a project in a temporary folder, with
// HOME and XDG_CONFIG_HOME inside it and no display. Shared by the fault and bad-input tests.
//
// Tests run as root here, and root ignores file permissions. A fault made with permissions
// therefore runs the program as the user "nobody" (setpriv) over a tree opened to everyone;
// the one thing under test is then made read-only or unreadable.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "app/program_environment.h"
#include "project/ini_store.h"
#include "test_files.h"

namespace mivo::test {

// The sanitizer build checks memory and undefined behaviour, not scale: tests whose size only
// makes them slow take a smaller size there.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool SanitizerBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool SanitizerBuild = true;
#else
inline constexpr bool SanitizerBuild = false;
#endif
#else
inline constexpr bool SanitizerBuild = false;
#endif

struct TProgramResult {
    int exitCode = -1;
    bool crashed = false;
    std::string out;
    std::string err;
};

struct TRunOptions {
    bool asNobody = false;
    // ulimit -f for the program, in the shell's blocks (512 bytes for /bin/sh here); 0: none.
    int fileSizeBlocks = 0;
    int timeoutMs = 240000;
};

class TProgramFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        root = dir.path().toStdString() + "/";
        MakeFolder("home/.config");
    }

    static bool IsRoot() { return geteuid() == 0; }

    void MakeFolder(const std::string& relative) const
    {
        ASSERT_TRUE(QDir().mkpath(Q(root + relative)));
    }

    void WriteFile(const std::string& relative, const std::string& bytes) const
    {
        WriteText(root + relative, bytes);
    }

    std::string ReadFile(const std::string& relative) const
    {
        return ReadText(root + relative);
    }

    bool Exists(const std::string& relative) const { return QFileInfo::exists(Q(root + relative)); }

    // Names in a folder, hidden ones and temporary files included.
    std::vector<std::string> Entries(const std::string& relative) const
    {
        std::vector<std::string> names;
        for (const QString& name :
             QDir(Q(root + relative)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                               QDir::Name))
            names.push_back(name.toStdString());
        return names;
    }

    // A project file with its directories relative to it. Extra lines go into "Properties".
    void WriteProject(const std::string& relative, const std::string& source,
                      const std::string& dest, const std::string& mask,
                      const std::string& extra = {}) const
    {
        WriteFile(relative, "[Properties]\r\nTitle=Fault\r\nSourceDir=" + source +
                                "\r\nDestDir=" + dest + "\r\nMask=" + mask +
                                "\r\nCopyMask=\r\nMaintainDirs=1\r\nOverwrite=1\r\nRecurse=1\r\n" +
                                extra + "\r\n");
    }

    // True when a program run as "nobody" can reach the temporary folder: every folder above
    // it must let others pass. (As another user than root, permissions hold anyway.)
    bool NobodyCanReach() const
    {
        return !IsRoot() || (OthersCanPass(QFileInfo(dir.path()).dir())
                             && OthersCanPass(QFileInfo(MIVO_PROGRAM).dir()));
    }

    static bool OthersCanPass(QDir folder)
    {
        for (;; folder = QFileInfo(folder.absolutePath()).dir()) {
            if (!QFileInfo(folder.absolutePath()).permission(QFileDevice::ExeOther))
                return false;
            if (folder.isRoot())
                return true;
        }
    }

    // Everyone may read and write the whole tree (for a program run as "nobody").
    void OpenTreeToEveryone() const
    {
        const std::string top = dir.path().toStdString();
        OpenToEveryone(top);
        chmod(top.c_str(), 0777);
    }

    // No display, and the settings inside the test's folder.
    QProcessEnvironment Environment() const
    {
        QProcessEnvironment env = ProgramEnvironment(root);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        return env;
    }

    // Polls `reached` every `pauseUs` until it holds or `process` has ended. Only a waitFor
    // call tells QProcess that its program ended: a moment missed must not wait for ever.
    template <typename TReached>
    static void WaitWhileRunning(QProcess& process, TReached reached, unsigned long pauseUs)
    {
        while (process.state() == QProcess::Running && !reached()) {
            process.waitForFinished(0);
            QThread::usleep(pauseUs);
        }
    }

    TProgramResult Run(const std::vector<std::string>& args, const TRunOptions& options = {}) const
    {
        QStringList list;
        if (options.asNobody && IsRoot())
            list << "/usr/bin/setpriv" << "--reuid=65534" << "--regid=65534" << "--clear-groups"
                 << "--";
        if (options.fileSizeBlocks > 0)
            // The signal for a too-large file is ignored, so a write fails as on a full disk.
            list << "/bin/sh" << "-c"
                 << QString("trap '' XFSZ; ulimit -f %1; exec \"$0\" \"$@\"").arg(options.fileSizeBlocks);
        list << MIVO_PROGRAM;
        for (const std::string& a : args)
            list << Q(a);

        QProcess process;
        process.setProcessEnvironment(Environment());
        process.setWorkingDirectory(Q(root));
        process.start(list.takeFirst(), list);
        TProgramResult result;
        if (!process.waitForFinished(options.timeoutMs)) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << "the program did not end";
        }
        result.crashed = process.exitStatus() != QProcess::NormalExit;
        result.exitCode = process.exitCode();
        result.out = process.readAllStandardOutput().toStdString();
        result.err = process.readAllStandardError().toStdString();
        return result;
    }

    static QString Q(const std::string& s) { return QString::fromStdString(s); }

    QTemporaryDir dir;
    std::string root;  // ends in "/"

private:
    static void OpenToEveryone(const std::string& path)
    {
        for (const QFileInfo& info :
             QDir(Q(path)).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
            const std::string p = info.filePath().toStdString();
            if (info.isSymLink())
                continue;
            chmod(p.c_str(), info.isDir() ? 0777 : 0666);
            if (info.isDir())
                OpenToEveryone(p);
        }
    }
};

} // namespace mivo::test
