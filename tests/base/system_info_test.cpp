/*
 * Asks for shell folders, the temporary folder and the host's names while the environment points
 * into a fresh temporary folder, so expected paths are built from home and not from the account
 * running the tests. Each test first writes a user-dirs.dirs file or sets variables, then asks.
 * One test changes a variable between two questions and another creates a folder; both expect the
 * new answer at once, so an implementation that kept its first answer would fail.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include "base/system_info.h"
#include "test_files.h"

namespace mivo {
namespace {

// Points HOME, XDG_CONFIG_HOME and TMPDIR into a temporary folder and restores them after.
class SystemInfoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        home = dir.path().toStdString();
        // Value and presence are kept apart because qgetenv returns an empty array both for an
        // unset variable and for one set to nothing.
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "TMPDIR"})
            saved.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        qputenv("HOME", QByteArray::fromStdString(home));
        qunsetenv("XDG_CONFIG_HOME");
    }

    void TearDown() override
    {
        // gtest runs TearDown even when the assertion in SetUp failed; saved is then still empty
        // and the environment stays as it was.
        for (const auto& var : saved) {
            if (var.set)
                qputenv(var.name, var.value);
            else
                qunsetenv(var.name);
        }
    }

    void WriteUserDirs(const std::string& configHome, const std::string& content)
    {
        test::WriteText(configHome + "/user-dirs.dirs", content);
    }

    struct TSaved {
        const char* name;
        QByteArray value;
        bool set;
    };
    QTemporaryDir dir;
    std::string home;
    std::vector<TSaved> saved;
};

TEST_F(SystemInfoTest, ShellFolderAnswersWithTheXdgFolders)
{
    // The value $HOME/ already ends in a slash, so My Pictures shows that no second one is added.
    WriteUserDirs(home + "/.config",
                  "# written by xdg-user-dirs-update\n"
                  "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n"
                  "XDG_MUSIC_DIR=\"/srv/music\"\n"
                  "XDG_PICTURES_DIR=\"$HOME/\"\n");
    struct TCase {
        std::string name;
        std::string expected;
    };
    // Desktop, My Video and Templates have no entry in the file above and take their defaults
    // below home. Names without a folder, the empty one included, give a bare slash.
    const TCase cases[] = {
        {"AppData", home + "/.config/"},
        {"appdata", home + "/.config/"},
        {"Personal", home + "/Docs/"},
        {"PERSONAL", home + "/Docs/"},
        {"My Music", "/srv/music/"},
        {"My Pictures", home + "/"},
        {"Desktop", home + "/Desktop/"},
        {"My Video", home + "/Videos/"},
        {"Templates", home + "/Templates/"},
        {"Cache", home + "/.cache/"},
        {"Fonts", home + "/.local/share/fonts/"},
        {"Start Menu", home + "/.local/share/applications/"},
        {"Programs", home + "/.local/share/applications/"},
        {"Startup", home + "/.config/autostart/"},
        {"History", "/"},
        {"Cookies", "/"},
        {"", "/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShellFolder(c.name), c.expected);
    }
}

TEST_F(SystemInfoTest, AppDataAndUserDirsFollowXdgConfigHome)
{
    const std::string config = home + "/elsewhere";
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config));
    WriteUserDirs(config, "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
    EXPECT_EQ(ShellFolder("AppData"), config + "/");
    EXPECT_EQ(ShellFolder("Desktop"), home + "/Schreibtisch/");
    // A relative path in this variable is ignored, as the XDG base directory rules demand, so the
    // answer returns to .config below home.
    qputenv("XDG_CONFIG_HOME", "relative/config");
    EXPECT_EQ(ShellFolder("AppData"), home + "/.config/");
}

TEST_F(SystemInfoTest, OtherQuestionsAnswerWhole)
{
    qputenv("TMPDIR", QByteArray::fromStdString(home + "/tmp"));
    EXPECT_EQ(GetTempFolder(), "/tmp/");  // no such folder
    QDir().mkdir(QString::fromStdString(home + "/tmp"));
    EXPECT_EQ(GetTempFolder(), home + "/tmp/");
    EXPECT_EQ(GetWindowsFolder(), "");
    EXPECT_FALSE(GetUserNameText().empty());
    EXPECT_EQ(GetComputerNameText(), QSysInfo::machineHostName().toStdString());
}

} // namespace
} // namespace mivo
