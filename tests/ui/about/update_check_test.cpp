// The update check's settings and the addresses it builds and accepts.
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ui/about/update_check.h"
#include "ui/about/version_info.h"

namespace mivo {
namespace {

// Checks the parts of the update check that need no server: reading the address and timeout from
// the settings file, building the address of the description, and deciding which addresses count
// as web addresses. The last test ties these to the check itself, which has to refuse other
// addresses before it fetches anything. Most tests are tables, where a new rule is one more row.
TEST(UpdateCheckTest, SettingsComeFromTheSettingsFileWithDefaults)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Mivo.cfg"));
    const QString defaultBase = QString::fromStdString(DefaultUpdateBaseAddress());
    // Section and key names match in any letter case, as "[update]" shows. A blank address counts
    // as missing, and so does a timeout that is zero, negative or not a number: each gives the
    // default.
    struct TCase {
        const char* file;  // nullptr: no settings file
        QString base;
        // The file holds seconds and the settings milliseconds, so TimeoutSeconds=2 is expected as
        // 2000.
        int timeoutMs;
    } cases[] = {
        {nullptr, defaultBase, 30000},
        {"[mivoTXTGen]\r\nDefaultUser=ada\r\n", defaultBase, 30000},
        {"[Update]\r\nBaseAddress=http://127.0.0.1:8080\r\nTimeoutSeconds=2\r\n",
         QStringLiteral("http://127.0.0.1:8080"), 2000},
        {"[update]\r\nbaseaddress=  \r\nTimeoutSeconds=0\r\n", defaultBase, 30000},
        {"[Update]\r\nTimeoutSeconds=soon\r\n", defaultBase, 30000},
        {"[Update]\r\nTimeoutSeconds=-4\r\n", defaultBase, 30000},
    };
    for (const TCase& c : cases) {
        // Clears what the previous case wrote, so that the case without a file really finds none.
        QFile::remove(path);
        if (c.file) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.file);
        }
        const TUpdateSettings settings = ReadUpdateSettings(path.toStdString());
        const char* label = c.file ? c.file : "<no file>";
        EXPECT_EQ(settings.BaseAddress, c.base) << label;
        EXPECT_EQ(settings.TimeoutMs, c.timeoutMs) << label;
    }
}

TEST(UpdateCheckTest, TheDescriptionLivesBelowTheBaseAddress)
{
    EXPECT_EQ(UpdateAddress(QStringLiteral("https://host.example")).toString(),
              "https://host.example/files/mivoTextGen.korvelUDF");
    // A slash at the end of the base address must not be doubled before "files".
    EXPECT_EQ(UpdateAddress(QStringLiteral("http://127.0.0.1:81/")).toString(),
              "http://127.0.0.1:81/files/mivoTextGen.korvelUDF");
}

TEST(UpdateCheckTest, OnlyWebAddressesAreOpened)
{
    struct TCase {
        const char* address;
        bool web;
    } cases[] = {
        {"http://example.org/download", true},
        {"HTTPS://example.org", true},
        {"  https://example.org/a b  ", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.org", false},
        {"ftp://example.org/file", false},
        {"http://", false},
        {"example.org", false},
        {"", false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(IsWebAddress(QString::fromLatin1(c.address)), c.web) << c.address;
}

TEST(UpdateCheckTest, ABaseAddressThatIsNoWebAddressIsNeverFetched)
{
    // Qt's network classes can read file and data addresses too, so it has to be the scheme check
    // that stops them.
    for (const char* address : {"file:///etc/passwd", "ftp://127.0.0.1/x", "data:,x"}) {
        TUpdateCheck check;
        // The spies must be connected before Start, because the failure is signalled while Start
        // is still running.
        QSignalSpy finished(&check, &TUpdateCheck::Finished);
        QSignalSpy failed(&check, &TUpdateCheck::Failed);
        check.Start(QUrl(QString::fromLatin1(address)), 1000, QString());
        // No event loop has run since Start, so the check must have refused and finished within
        // the call.
        EXPECT_FALSE(check.Running()) << address;
        EXPECT_EQ(finished.count(), 0) << address;
        // Fatal, because the next line reads the first recorded signal.
        ASSERT_EQ(failed.count(), 1) << address;
        EXPECT_EQ(failed[0][0].toString(),
                  QStringLiteral("Cannot fetch %1: only http and https addresses are used for the "
                                 "update check")
                      .arg(QString::fromLatin1(address)));
    }
}

} // namespace
} // namespace mivo
