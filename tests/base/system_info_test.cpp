/*
 * Checks the answers given for a user's folders, asked for by Windows-style names, and for the
 * temporary folder, the user and the computer. The fixture replaces the process environment with
 * one below a temporary home; a test then sets XDG variables or writes a user-dirs.dirs file and
 * asks ShellFolder, which must follow the environment as it stands at that call. ShellFolder's
 * answers end in a slash, even for a name it does not know.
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

// Points HOME and TMPDIR into a temporary folder, clears the XDG base folders and restores
// them all after.
class SystemInfoTest : public ::testing::Test {
protected:
    // Values are saved before the first change. Should the assertion fail, nothing has been saved
    // or changed yet, and TearDown, which googletest still runs, has nothing to do.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        home = dir.path().toStdString();
        for (const char* name : BaseFolderVariables)
            saved.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        // Saved apart because it is not among the base folder variables; its value stays as it is
        // here until a test sets it.
        saved.push_back({"TMPDIR", qgetenv("TMPDIR"), qEnvironmentVariableIsSet("TMPDIR")});
        qputenv("HOME", QByteArray::fromStdString(home));
        // HOME keeps the value just given. The others must go, or the settings of whoever runs the
        // tests would replace the defaults below home.
        for (const char* name : BaseFolderVariables)
            if (std::string_view(name) != "HOME")
                qunsetenv(name);
    }

    // The environment belongs to the whole process, so a value left behind would reach the tests
    // that run next.
    void TearDown() override
    {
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

    static constexpr const char* BaseFolderVariables[] = {"HOME", "XDG_CONFIG_HOME",
                                                          "XDG_DATA_HOME", "XDG_CACHE_HOME"};
    struct TSaved {
        const char* name;
        QByteArray value;
        // qgetenv returns an empty value for an unset variable as well as for an empty one; this
        // flag lets TearDown unset the first and restore the second.
        bool set;
    };
    QTemporaryDir dir;
    // Has no closing slash; the expectations append their own.
    std::string home;
    std::vector<TSaved> saved;
};

// Entries in user-dirs.dirs win over the defaults, with $HOME replaced; Desktop, My Video and
// Templates have no entry and fall back to names below home. Letter case in the asked name does
// not count, "$HOME/" must not end in two slashes, and unknown names answer "/".
TEST_F(SystemInfoTest, ShellFolderAnswersWithTheXdgFolders)
{
    WriteUserDirs(home + "/.config",
                  "# written by xdg-user-dirs-update\n"
                  "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n"
                  "XDG_MUSIC_DIR=\"/srv/music\"\n"
                  "XDG_PICTURES_DIR=\"$HOME/\"\n");
    struct TCase {
        std::string name;
        std::string expected;
    };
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
    qputenv("XDG_CONFIG_HOME", "relative/config");
    EXPECT_EQ(ShellFolder("AppData"), home + "/.config/");
}

TEST_F(SystemInfoTest, CacheFontsStartMenuAndStartupFollowTheXdgBaseFolders)
{
    // Each case sets the three base folders (empty: unset) and asks for one folder.
    struct TCase {
        std::string config, data, cache;
        std::string name;
        std::string expected;
    };
    // None of these folders is created, so the answers must not depend on their existence.
    const std::string c = home + "/cfg", d = home + "/data", k = home + "/cache";
    const TCase cases[] = {
        {c, d, k, "Cache", k + "/"},
        {c, d, k + "/", "Cache", k + "/"},
        {c, d, k, "Fonts", d + "/fonts/"},
        {c, d, k, "Start Menu", d + "/applications/"},
        {c, d, k, "Programs", d + "/applications/"},
        {c, d, k, "Startup", c + "/autostart/"},
        {c, d, k, "AppData", c + "/"},
        // Unset or relative: the folders below home.
        {"", "", "", "Cache", home + "/.cache/"},
        {"", "", "", "Fonts", home + "/.local/share/fonts/"},
        {"", "", "", "Startup", home + "/.config/autostart/"},
        {"cfg", "data", "cache", "Cache", home + "/.cache/"},
        {"cfg", "data", "cache", "Programs", home + "/.local/share/applications/"},
        {"cfg", "data", "cache", "Startup", home + "/.config/autostart/"},
        // One set, the others not: each folder asks its own variable.
        {"", d, "", "Startup", home + "/.config/autostart/"},
        {c, "", "", "Fonts", home + "/.local/share/fonts/"},
        {"", "", k, "Start Menu", home + "/.local/share/applications/"},
    };
    // An empty field unsets its variable. Since each case sets all three, nothing carries over
    // from the row before.
    const auto set = [](const char* variable, const std::string& value) {
        if (value.empty())
            qunsetenv(variable);
        else
            qputenv(variable, QByteArray::fromStdString(value));
    };
    for (const auto& t : cases) {
        // The folder name alone would not identify a row, as several rows ask for the same one.
        SCOPED_TRACE(t.name + " config=" + t.config + " data=" + t.data + " cache=" + t.cache);
        set("XDG_CONFIG_HOME", t.config);
        set("XDG_DATA_HOME", t.data);
        set("XDG_CACHE_HOME", t.cache);
        EXPECT_EQ(ShellFolder(t.name), t.expected);
    }
}

// The same TMPDIR is asked for twice: while its folder is missing the answer falls back to /tmp/,
// and once the folder exists it is used, with a slash added.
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
