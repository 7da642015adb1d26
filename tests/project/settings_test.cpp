// The settings file: the folders of the first start, reading the eight keys with their
// defaults, the output-extension history and the closing write.
#include <optional>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "base/paths.h"
#include "base/system_info.h"
#include "project/ini_store.h"
#include "project/settings.h"
#include "test_files.h"
#include "test_home.h"

namespace mivo {
namespace {

using test::ReadText;
using test::WriteText;

// Checks the settings from the first start to the closing write, inside a temporary home.
// FixFolders must run before ReadSettings, because it puts the folders and the path of the
// settings file into the state; ReadSettings then fills the settings and returns the extension
// history, and WriteSettings stores both. The tests put the file's text in place or let the
// program write it, and compare fields, folders or the exact bytes. Each test starts with a fresh
// home, so nothing stored by one is seen by the next.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        // The folders expected below are built from this string, so links in the temporary path
        // are resolved first.
        home = QDir(tmp.path()).canonicalPath();
        testHome_.emplace(home, home + "/.config");
    }
    void TearDown() override
    {
        testHome_.reset();
    }
    QString Cfg() const { return home + "/.config/Mivo/Mivo.cfg"; }
    void WriteCfg(const QByteArray& text)
    {
        // Tests write plain \n and the file gets \r\n, so the text passed in must not hold \r\n
        // already. The copy is needed because replace changes the array it is called on.
        WriteText(Cfg(), QByteArray(text).replace("\n", "\r\n"));
    }
    QByteArray ReadCfg() const
    {
        return ReadText(Cfg());
    }

    QTemporaryDir tmp;
    QString home;
    std::optional<test::TTestHome> testHome_;
};

TEST_F(SettingsTest, FirstStartMakesTheFoldersAndWritesNothing)
{
    TProjectState state;
    FixFolders(state);
    const TStringList extensions = ReadSettings(state);

    const std::string appData = (home + "/.config/Mivo/").toStdString();
    EXPECT_EQ(state.AppDataFolder, appData);
    EXPECT_EQ(state.BlackboxFolder, appData + "Blackbox/");
    EXPECT_EQ(state.TemplatesFolder, appData + "Templates/");
    EXPECT_EQ(state.SettingsFile, appData + "Mivo.cfg");
    EXPECT_TRUE(QFileInfo(QString::fromStdString(state.BlackboxFolder)).isDir());
    EXPECT_TRUE(QFileInfo(QString::fromStdString(state.TemplatesFolder)).isDir());
    // The folders are made at once, but the settings file does not appear through reading.
    EXPECT_FALSE(QFileInfo::exists(Cfg()));

    const TSettings& s = state.Settings;
    EXPECT_EQ(s.DefaultUser, GetUserNameText());
    EXPECT_EQ(s.DefaultWebsite, "http://");
    EXPECT_EQ(s.DefaultEmail, "you@example.com");
    EXPECT_TRUE(s.DefaultMatch);
    EXPECT_TRUE(s.DefaultOverwrite);
    EXPECT_TRUE(s.DefaultRecurse);
    EXPECT_FALSE(s.ClearOnProcess);
    EXPECT_EQ(s.DefaultDocDir, WithBackslash(ShellFolder("Personal")) + "mivoTextGen/");
    // A prefix test: the default folder must lie in the temporary home, because the start creates
    // it and must not do so in the user's real home.
    EXPECT_EQ(s.DefaultDocDir.rfind(home.toStdString() + "/", 0), 0u) << s.DefaultDocDir;
    EXPECT_TRUE(QFileInfo(QString::fromStdString(s.DefaultDocDir)).isDir());
    EXPECT_TRUE(extensions.empty());
}

TEST_F(SettingsTest, ReadsTheStoredKeysAndTheExtensionHistory)
{
    const QString docs = home + "/elsewhere/docs";
    // Of the seven items, 2 (blanks) and 4 (empty) are dropped. The other five come back sorted
    // without regard to letter case, so .htm stands before .HTML and .Md before .txt.
    WriteCfg("[mivoTXTGen]\nDefaultUser=Ann\nDefaultWebsite=https://ann.example\n"
             "DefaultEmail=ann@example.com\nDefaultMatch=0\nDefaultOverwrite=yes\n"
             "DefaultRecurse=2\nClearOnProcess=1\nDefaultDocDir=" + docs.toUtf8() + "\n\n"
             "[mivoTXTGen_OutEXT]\nCount=7\n1=.txt\n2=  \n3=.HTML\n4=\n5=.csv\n6=.Md\n7=.htm\n\n");
    // Kept to show at the end that reading changes no byte of the file.
    const QByteArray before = ReadCfg();
    TProjectState state;
    FixFolders(state);

    const TStringList extensions = ReadSettings(state);

    const TSettings& s = state.Settings;
    EXPECT_EQ(s.DefaultUser, "Ann");
    EXPECT_EQ(s.DefaultWebsite, "https://ann.example");
    EXPECT_EQ(s.DefaultEmail, "ann@example.com");
    EXPECT_FALSE(s.DefaultMatch);
    EXPECT_TRUE(s.DefaultOverwrite);  // not a number: the default
    EXPECT_TRUE(s.DefaultRecurse);    // any non-zero number
    EXPECT_TRUE(s.ClearOnProcess);
    EXPECT_EQ(s.DefaultDocDir, docs.toStdString() + "/");
    // The folder did not exist before: reading the key also creates it.
    EXPECT_TRUE(QFileInfo(docs).isDir());
    EXPECT_EQ(extensions, (TStringList{".csv", ".htm", ".HTML", ".Md", ".txt"}));
    EXPECT_EQ(ReadOutputExtensions(Cfg().toStdString()), extensions);
    EXPECT_EQ(ReadCfg(), before);
}

TEST_F(SettingsTest, DocumentFolderIsAlwaysAnAbsoluteFolder)
{
    TProjectState probe;
    FixFolders(probe);
    // FixFolders alone already sets the default document folder. It is the expected value wherever
    // the stored one cannot be used.
    const std::string initial = probe.Settings.DefaultDocDir;
    const QString absolute = home + "/my docs";
    struct Case {
        const char* name;
        QByteArray stored;  // the whole key line, or nothing
        std::string expected;
    } cases[] = {
        {"missing", "", initial},
        {"empty", "DefaultDocDir=\n", initial},
        {"absolute, without the slash", "DefaultDocDir=" + absolute.toUtf8() + "\n",
         absolute.toStdString() + "/"},
        {"from Windows", "DefaultDocDir=C:\\Users\\ann\\Documents\\\n", initial},
        {"relative", "DefaultDocDir=docs/here\n", initial},
    };
    // The current folder becomes the temporary home, so a relative path wrongly taken as it stands
    // would create its folder where the checks after the loop look. It belongs to the whole
    // process and is therefore put back at the end.
    const QString cwd = QDir::currentPath();
    QDir::setCurrent(home);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The user key is there in each case, so the section exists even when the folder key is
        // missing.
        WriteCfg("[mivoTXTGen]\nDefaultUser=Ann\n" + c.stored);
        TProjectState state;
        FixFolders(state);
        ReadSettings(state);
        EXPECT_EQ(state.Settings.DefaultDocDir, c.expected);
        EXPECT_TRUE(QFileInfo(QString::fromStdString(c.expected)).isDir());
    }
    EXPECT_FALSE(QFileInfo::exists(home + "/docs"));
    // On this platform a backslash is an ordinary character in a name, so the Windows path would
    // turn into one oddly named folder below the current one.
    EXPECT_FALSE(QFileInfo::exists(home + "/C:\\Users\\ann\\Documents\\"));
    QDir::setCurrent(cwd);
}

TEST_F(SettingsTest, ClosingWritesTheHistoryAndTheKeysInOrder)
{
    // combo is the list of the extension box and typed the text in its edit field. Blank entries
    // are dropped, but a kept one is not trimmed: " .md " is stored with its blanks and sorts
    // before .txt, because a blank comes before a dot.
    struct Case {
        const char* name;
        TStringList combo;
        std::string typed;
        TStringList stored;
    } cases[] = {
        {"sorted, blanks dropped", {".txt", " ", ".HTML", "", ".csv"}, "", {".csv", ".HTML", ".txt"}},
        {"duplicates dropped, first spelling kept", {".txt", ".TXT", ".md", ".txt"}, "",
         {".md", ".txt"}},
        {"typed text added as typed", {".txt"}, " .md ", {" .md ", ".txt"}},
        {"typed text already there in another case", {".Txt"}, ".tXT", {".Txt"}},
        {"typed blanks ignored", {".txt"}, "   ", {".txt"}},
        {"nothing at all", {}, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the history written by the case before would still be in the file.
        QFile::remove(Cfg());
        TProjectState state;
        FixFolders(state);
        ReadSettings(state);

        WriteSettings(state, c.combo, c.typed);

        // Opened anew from disk, so the check sees what was really written. The section name
        // differs in case from the stored mivoTXTGen_OutEXT, which the lookup does not mind.
        const TBigIniFile ini(Cfg().toStdString());
        TStringList stored;
        ini.ReadNumberedList("mivoTXTGen_OutExt", stored, "?");
        EXPECT_EQ(stored, c.stored);
    }
}

TEST_F(SettingsTest, WrittenSettingsComeBackAtTheNextStart)
{
    TProjectState first;
    FixFolders(first);
    ReadSettings(first);
    // The four flags are set to the opposite of their defaults, so a flag that was not stored
    // would come back wrong below.
    first.Settings.DefaultUser = "Bob";
    first.Settings.DefaultWebsite = "http://bob.example";
    first.Settings.DefaultEmail = "bob@example.com";
    first.Settings.DefaultMatch = false;
    first.Settings.DefaultOverwrite = false;
    first.Settings.DefaultRecurse = false;
    first.Settings.ClearOnProcess = true;
    first.Settings.DefaultDocDir = (home + "/docs/").toStdString();

    WriteSettings(first, {".txt", ".html"}, ".php");

    // The exact bytes: the history stands before the keys, flags are written as 0 or 1, and a
    // blank line ends each section. The two entries and the typed .php give Count=3, sorted.
    const QByteArray expected = "[mivoTXTGen_OutEXT]\r\nCount=3\r\n1=.html\r\n2=.php\r\n3=.txt\r\n\r\n"
                                "[mivoTXTGen]\r\nDefaultUser=Bob\r\n"
                                "DefaultWebsite=http://bob.example\r\nDefaultEmail=bob@example.com\r\n"
                                "DefaultMatch=0\r\nDefaultOverwrite=0\r\nDefaultRecurse=0\r\n"
                                "ClearOnProcess=1\r\nDefaultDocDir=" +
                                (home + "/docs/").toUtf8() + "\r\n\r\n";
    EXPECT_EQ(ReadCfg(), expected);

    // A fresh state, so the values can come only from the file.
    TProjectState next;
    FixFolders(next);
    EXPECT_EQ(ReadSettings(next), (TStringList{".html", ".php", ".txt"}));
    const TSettings& s = next.Settings;
    EXPECT_EQ(s.DefaultUser, "Bob");
    EXPECT_EQ(s.DefaultWebsite, "http://bob.example");
    EXPECT_EQ(s.DefaultEmail, "bob@example.com");
    EXPECT_FALSE(s.DefaultMatch);
    EXPECT_FALSE(s.DefaultOverwrite);
    EXPECT_FALSE(s.DefaultRecurse);
    EXPECT_TRUE(s.ClearOnProcess);
    EXPECT_EQ(s.DefaultDocDir, (home + "/docs/").toStdString());

    // The options dialog's OK writes the keys alone, leaving the history.
    next.Settings.DefaultUser = "Carl";
    WriteSettingsKeys(next.SettingsFile, next.Settings);
    // Just the user line differs. The history and the order of the keys stay byte for byte.
    EXPECT_EQ(ReadCfg(), QByteArray(expected).replace("DefaultUser=Bob", "DefaultUser=Carl"));
}

TEST_F(SettingsTest, SettingsFileThatCannotBeWrittenRaisesTheError)
{
    TProjectState state;
    FixFolders(state);
    ReadSettings(state);
    // Set after FixFolders, which would otherwise replace it with the usual path.
    state.SettingsFile = (home + "/no/such/folder/Mivo.cfg").toStdString();

    // Both writers have to fail in the same way: the whole closing write in the first round, the
    // keys alone in the second.
    for (int i = 0; i < 2; ++i) {
        try {
            if (i == 0)
                WriteSettings(state, {".txt"}, "");
            else
                WriteSettingsKeys(state.SettingsFile, state.Settings);
            // Reached only if the write did not throw.
            ADD_FAILURE() << "no error raised";
        } catch (const TIniIoError& error) {
            EXPECT_NE(std::string(error.what()).find(state.SettingsFile), std::string::npos)
                << error.what();
        }
    }
    // A failed write must not leave missing parent folders behind.
    EXPECT_FALSE(QFileInfo::exists(home + "/no"));
}

} // namespace
} // namespace mivo
