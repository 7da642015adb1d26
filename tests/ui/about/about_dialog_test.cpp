// The About dialog offscreen: its details, pages, feedback and link labels, and the update
// check against a real HTTP server on 127.0.0.1 that each test starts itself.
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/system_info.h"
#include "ui/about/about_dialog.h"
#include "ui/about/local_http_server.h"
#include "ui/about/update_check.h"
#include "ui/about/version_info.h"
#include "ui/fake_shell.h"
#include "ui/recording_dialogs.h"
#include "ui/screenshot.h"

namespace mivo {
namespace {

using test::Child;
using test::TLocalHttpServer;
using test::TRecordingDialogs;
using TResponse = TLocalHttpServer::TResponse;

// The path the check requests below the configured base address. It is used both to set up the
// server's answers and to build the address expected in error messages.
const QByteArray kDescriptionPath = "/files/mivoTextGen.korvelUDF";
// Qt::red darkened just enough to read on the white box.
const QColor kRed(238, 0, 0);
// Green marks the same version and red a different one, older versions included. Black is the
// field's colour when the first check has failed and there is no version to show.
const QColor kGreen(0, 128, 0);
const QColor kBlack(Qt::black);

// The desktop, recorded instead of opened.
using test::TFakeShell;

// A plain 200 answer without extra headers. The last field is false for a normal answer; tests set
// it to true to have the server take the request and never reply.
TResponse Description(const QByteArray& body)
{
    return {200, "OK", body, {}, false};
}

class AboutDialogTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QTemporaryDir temp;  // the temporary-files folder of the checks
    TRecordingDialogs dialogs;
    TFakeShell shell;
    // Read while the fixture is being constructed, thus before SetUp points TMPDIR elsewhere.
    QByteArray oldTemp = qgetenv("TMPDIR");
    std::string settings;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(temp.isValid());
        // QDir::tempPath follows TMPDIR on Unix, so temporary files of a check land in a folder of
        // the test, where a file left behind can be seen.
        qputenv("TMPDIR", temp.path().toLocal8Bit());
        settings = dir.filePath(QStringLiteral("Mivo.cfg")).toStdString();
        // No test ever reaches beyond this machine: until a test starts its own server, the
        // settings name a port of 127.0.0.1 where nobody listens.
        WriteSettings(QStringLiteral("http://127.0.0.1:9"), 10);
    }
    void TearDown() override
    {
        // An empty old value is treated as unset, so the variable is removed rather than set to
        // nothing.
        if (oldTemp.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", oldTemp);
    }

    // The tests call this before they open the dialog, because showing the dialog starts a check
    // with the address from the settings.
    void PointAt(const TLocalHttpServer& server, int timeoutSeconds = 10)
    {
        WriteSettings(server.BaseAddress(), timeoutSeconds);
    }
    void WriteSettings(const QString& base, int timeoutSeconds)
    {
        QFile file(QString::fromStdString(settings));
        // WriteOnly empties an existing file, so the server's address replaces the unreachable one
        // written by SetUp instead of being added to it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("[Update]\r\nBaseAddress=%1\r\nTimeoutSeconds=%2\r\n")
                       .arg(base)
                       .arg(timeoutSeconds)
                       .toUtf8());
    }

    // Shows the dialog (which starts the check) and waits until the check has ended.
    std::unique_ptr<TfrmDLGAbout> OpenChecked()
    {
        auto dialog = std::make_unique<TfrmDLGAbout>(settings, shell);
        dialog->show();
        // The check has to be running as soon as show returns. Otherwise the wait below would be
        // over at once and the tests would look at a page no check had touched.
        EXPECT_TRUE(dialog->Checking());
        // Longer than the 10 seconds the settings allow at most in the tests that come through
        // here, so a check that times out still ends within the wait.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog->Checking(); }, 15000));
        return dialog;
    }

    static QColor VersionColour(QDialog& dialog)
    {
        return Child<QLineEdit>(dialog, "txtInternetVersion")->palette().color(QPalette::Text);
    }
    static bool Enabled(QDialog& dialog, const char* button)
    {
        return Child<QPushButton>(dialog, button)->isEnabled();
    }
};

TEST_F(AboutDialogTest, ShowsTheProgramsDetailsAndEveryPage)
{
    // Never shown, so no update check starts; the details and pages have to be there from
    // construction.
    TfrmDLGAbout dialog(settings, shell);
    const QString version = QString::fromStdString(ProgramVersion());
    EXPECT_EQ(dialog.windowTitle(), "About mivoTextGen " + version);
    EXPECT_EQ(Child<QLineEdit>(dialog, "txtCurrentVersion")->text(), version);

    auto* vlApp = Child<QTreeWidget>(dialog, "vlApp");
    const QStringList properties = {"Version", "Product Version", "Description", "Comments",
                                    "Copyright", "Current Username", "Computer Name"};
    // Fatal, since the loop below uses the row number as an index into both lists.
    ASSERT_EQ(vlApp->topLevelItemCount(), properties.size());
    const TVersionInfo info;
    const QStringList values = {version,
                                QStringLiteral(MIVO_VERSION),
                                QString::fromStdString(info.GetVersionString("FileDescription")),
                                QString::fromStdString(info.GetVersionString("Comments")),
                                QString::fromStdString(info.GetVersionString("LegalCopyright")),
                                QString::fromStdString(GetUserNameText()),
                                QString::fromStdString(GetComputerNameText())};
    for (int row = 0; row < vlApp->topLevelItemCount(); ++row) {
        EXPECT_EQ(vlApp->topLevelItem(row)->text(0), properties[row]);
        EXPECT_EQ(vlApp->topLevelItem(row)->text(1), values[row]) << properties[row].toStdString();
    }

    // Each entry of the tree shows its own page; the dialog opens on the first.
    auto* tree = Child<QTreeWidget>(dialog, "tvAbout");
    auto* pages = Child<QStackedWidget>(dialog, "nbAbout");
    EXPECT_EQ(pages->currentWidget()->objectName(), "pgAbout");
    // The page shown at the start comes last, so selecting its entry has to bring it back from
    // another page and cannot pass merely because it was there already.
    const std::pair<const char*, const char*> entries[] = {
        {"About the Developers", "pgMaker"}, {"Other Things We Make", "pgProducts"},
        {"Application Details", "pgAppDetails"}, {"Feedback", "pgFeedback"},
        {"With Thanks", "pgThanks"}, {"Updates", "pgUpdates"}, {"Links", "pgLinks"},
        {"Donations", "pgDonations"}, {"About mivoTextGen", "pgAbout"}};
    for (const auto& [entry, page] : entries) {
        // Searches below the top level too, as entries may be nested, and demands exactly one
        // match so that found[0] is the entry meant.
        const QList<QTreeWidgetItem*> found =
            tree->findItems(QString::fromLatin1(entry), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1) << entry;
        tree->setCurrentItem(found[0]);
        EXPECT_EQ(pages->currentWidget()->objectName(), page) << entry;
    }
}

TEST_F(AboutDialogTest, FeedbackGoesToTheMailProgramEncoded)
{
    TfrmDLGAbout dialog(settings, shell);
    // The "&" is the telling character: unescaped, it would end the subject and begin a new field
    // of the mailto address.
    Child<QLineEdit>(dialog, "txtFeedbackSubject")->setText("bugs & ideas");
    Child<QPlainTextEdit>(dialog, "memMessage")->setPlainText("Hello,\n\tit's 100% fine?");

    QTest::mouseClick(Child<QPushButton>(dialog, "SpeedButton1"), Qt::LeftButton);

    ASSERT_EQ(shell.opened.size(), 1u);
    // Blank, line end, tab and percent sign become %20, %0A, %09 and %25. The prefix "mivoTextGen
    // Feedback_" is put before the subject the user typed.
    EXPECT_EQ(shell.opened[0], "mailto:" + FeedbackAddress() +
                                   "?subject=mivoTextGen%20Feedback_bugs%20%26%20ideas"
                                   "&body=Hello%2C%0A%09it%27s%20100%25%20fine%3F");
}

TEST_F(AboutDialogTest, LinkLabelsOpenTheirAddressAndLightUpUnderTheMouse)
{
    TfrmDLGAbout dialog(settings, shell);
    auto* label = Child<QLabel>(dialog, "lblHLDonate");
    EXPECT_TRUE(label->font().underline());
    EXPECT_EQ(label->toolTip(), QString::fromStdString(MakerSiteAddress()) + "donate/");

    // Offscreen there is no pointer to move, so the enter and leave events are sent to the label
    // directly.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(label, &enter);
    EXPECT_TRUE(label->font().bold());
    EXPECT_TRUE(label->font().italic());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(label, &leave);
    EXPECT_FALSE(label->font().bold());
    EXPECT_FALSE(label->font().italic());
    // Leaving takes back only bold and italic; the underline belongs to the label at rest.
    EXPECT_TRUE(label->font().underline());

    QTest::mouseClick(label, Qt::LeftButton);
    // The address opened must be the one the tool tip promised, and it must be opened once.
    EXPECT_EQ(shell.opened, std::vector<std::string>{label->toolTip().toStdString()});
}

TEST_F(AboutDialogTest, TheCheckComparesTheDescriptionWithTheRunningVersion)
{
    const QByteArray current = QByteArray::fromStdString(ProgramVersion());
    // The application address expected when a description was read but names no AppURL.
    const QString site = QString::fromStdString(MakerSiteAddress());
    // The start of the text in the notes box before a check has succeeded; the failing cases
    // expect it to be still there.
    const QString start = "Press \"Check for New Version\"";
    struct TCase {
        const char* name;
        QList<QPair<QByteArray, TResponse>> routes;
        int timeoutSeconds;
        QString error;  // "%1" stands for the address; empty: none
        QString version;
        QColor colour;
        bool download, direct, app;
        QString appURL;
        QString notes;  // the start of the release notes box
    } cases[] = {
        {"same version",
         {{kDescriptionPath, Description("[Header]\r\nVersion=" + current +
                                         "\r\nURL=https://example.org/dl.tgz\r\n"
                                         "AppURL=https://example.org/app\r\n")}},
         10, {}, current, kGreen, false, true, true, "https://example.org/app", ""},
        {"other version",
         {{kDescriptionPath, Description("[Header]\r\nVersion=9.9.9.9\r\n"
                                         "URL=https://example.org/dl.tgz\r\n")}},
         10, {}, "9.9.9.9", kRed, true, true, true, site, ""},
        {"older version, no URL",
         {{kDescriptionPath, Description("[header]\r\nversion=0.9.0.0\r\n")}},
         10, {}, "0.9.0.0", kRed, true, false, true, site, ""},
        {"three release notes in key order",
         {{kDescriptionPath, Description("[Header]\r\nVersion=9.9.9.9\r\n[ReleaseNotes]\r\n"
                                         "Count=3\r\n3=third\r\n1=first\r\n2=second\r\n")}},
         10, {}, "9.9.9.9", kRed, true, false, true, site, "first\nsecond\nthird"},
        {"a redirect is followed",
         {{kDescriptionPath, {302, "Found", {}, {{"Location", "/moved/here.korvelUDF"}}, false}},
          {"/moved/here.korvelUDF", Description("[Header]\r\nVersion=9.9.9.9\r\n")}},
         10, {}, "9.9.9.9", kRed, true, false, true, site, ""},
        {"404",
         {},
         10, "Cannot fetch %1: the server answered 404 Not Found",
         "", kBlack, false, false, false, "", start},
        {"204 is not 200",
         {{kDescriptionPath, {204, "No Content", {}, {}, false}}},
         10, "Cannot fetch %1: the server answered 204 No Content",
         "", kBlack, false, false, false, "", start},
        {"an endless answer",
         {{kDescriptionPath, Description("[Header]\r\nVersion=9\r\n" +
                                         QByteArray(TUpdateCheck::MaxDescriptionBytes, 'x'))}},
         10, "Cannot fetch %1: the answer is longer than 1048576 bytes",
         "", kBlack, false, false, false, "", start},
        {"an HTML page",
         {{kDescriptionPath, Description("<html>\n<body>\n<p>Version=9</p>\n</body>\n</html>\n")}},
         10, "The answer from %1 is no update description: it has no section \"Header\"",
         "", kBlack, false, false, false, "", start},
        {"no answer",
         {{kDescriptionPath, {200, "OK", {}, {}, true}}},
         1, "Cannot fetch %1: no answer within 1 second",
         "", kBlack, false, false, false, "", start},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder outlives the cases, so one case's warnings would otherwise be counted
        // against the next.
        dialogs.warnings.clear();
        // A fresh server for each case starts without routes and with an empty list of requests. A
        // case that adds no route, such as "404", gets the server's own answer for an unknown
        // path.
        TLocalHttpServer server;
        for (const auto& [path, response] : c.routes)
            server.Route(path, response);
        PointAt(server, c.timeoutSeconds);

        const auto dialog = OpenChecked();

        const QString address = server.BaseAddress() + QString::fromLatin1(kDescriptionPath);
        // value(0) gives an empty text when no request came, so the comparison fails cleanly
        // instead of reading past the end of the list.
        EXPECT_EQ(server.requests.value(0), QString::fromLatin1(kDescriptionPath));
        // The check of the opening reports in the status line, never in a message box.
        EXPECT_TRUE(dialogs.warnings.isEmpty()) << dialogs.warnings.join("; ").toStdString();
        const QString status = Child<QLabel>(*dialog, "lblStatus")->text();
        // An error text with "%1" is completed by the server's address, known only now that the
        // server has been started.
        if (c.error.isEmpty())
            EXPECT_FALSE(status.startsWith("The update check failed")) << status.toStdString();
        else
            EXPECT_EQ(status, "The update check failed: " + c.error.arg(address));
        EXPECT_EQ(Child<QLineEdit>(*dialog, "txtInternetVersion")->text(), c.version);
        EXPECT_EQ(VersionColour(*dialog), c.colour);
        EXPECT_EQ(Enabled(*dialog, "btnDownload"), c.download);
        EXPECT_EQ(Enabled(*dialog, "btnDirectDownload"), c.direct);
        EXPECT_EQ(Enabled(*dialog, "btnAppURL"), c.app);
        EXPECT_EQ(Child<QLineEdit>(*dialog, "txtAppURL")->text(), c.appURL);
        // An empty start fits any text, so the rows that leave notes empty say nothing about the
        // box.
        EXPECT_TRUE(Child<QPlainTextEdit>(*dialog, "memReleaseNotes")->toPlainText().startsWith(c.notes));
        // The button is off while a check runs and must be back after failures as well, or the
        // user could not try again.
        EXPECT_TRUE(Enabled(*dialog, "SpeedButton3"));
        // The downloaded description never outlives the check.
        EXPECT_EQ(QDir(temp.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }
}

// A damaged count of release notes gives no more lines than its section has bytes (60 here),
// not a million empty ones.
TEST_F(AboutDialogTest, ANotesCountTheSectionCannotHoldGivesNoMoreLinesThanItsBytes)
{
    TLocalHttpServer server;
    // The section's 60 bytes are "Count=999999999" with its line end, 17, and "1=" with 39 letters
    // and line end, 43. Sixty lines need 59 line ends between them: the first line holds the
    // letters, the others are empty.
    server.Route(kDescriptionPath,
                 Description("[Header]\r\nVersion=9.9.9.9\r\n[ReleaseNotes]\r\nCount=999999999\r\n1=" +
                             QByteArray(39, 'n') + "\r\n"));
    PointAt(server, 10);
    const auto dialog = OpenChecked();
    EXPECT_EQ(Child<QPlainTextEdit>(*dialog, "memReleaseNotes")->toPlainText(),
              QString(39, QLatin1Char('n')) + QString(59, QLatin1Char('\n')));
}

TEST_F(AboutDialogTest, AFailedCheckLeavesThePageAsItWas)
{
    TLocalHttpServer server;
    server.Route(kDescriptionPath, Description("[Header]\r\nVersion=9.9.9.9\r\nURL=http://example.org/x\r\n"
                                               "[ReleaseNotes]\r\nCount=1\r\n1=new\r\n"));
    PointAt(server);
    const auto dialog = OpenChecked();
    ASSERT_EQ(Child<QLineEdit>(*dialog, "txtInternetVersion")->text(), "9.9.9.9");

    // Gives the same path a new answer, so the same open dialog succeeds first and then fails.
    server.Route(kDescriptionPath, {500, "Internal Server Error", "oops", {}, false});
    QTest::mouseClick(Child<QPushButton>(*dialog, "SpeedButton3"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->Checking(); }, 15000));

    // Shows that the click really sent a second request; without it the unchanged page below would
    // prove nothing.
    EXPECT_EQ(server.requests.size(), 2);
    // A check the user asked for says so in a message box too.
    const QString error = "Cannot fetch " + server.BaseAddress() + QString::fromLatin1(kDescriptionPath) +
                          ": the server answered 500 Internal Server Error";
    // The recorder keeps title and text of a message box joined by "|".
    EXPECT_EQ(dialogs.warnings, QStringList{"Download Error!|" + error});
    EXPECT_EQ(Child<QLabel>(*dialog, "lblStatus")->text(), "The update check failed: " + error);
    EXPECT_EQ(Child<QLineEdit>(*dialog, "txtCurrentVersion")->text(),
              QString::fromStdString(ProgramVersion()));
    // The result of the earlier success stays, with its colour, buttons and notes. A failed first
    // check, by contrast, leaves these fields blank.
    EXPECT_EQ(Child<QLineEdit>(*dialog, "txtInternetVersion")->text(), "9.9.9.9");
    EXPECT_EQ(VersionColour(*dialog), kRed);
    EXPECT_TRUE(Enabled(*dialog, "btnDownload"));
    EXPECT_TRUE(Enabled(*dialog, "btnDirectDownload"));
    EXPECT_EQ(Child<QPlainTextEdit>(*dialog, "memReleaseNotes")->toPlainText(), "new");
}

TEST_F(AboutDialogTest, AddressesOtherThanWebPagesAreNeverOpened)
{
    // Both addresses are bad in each case, and the two cases swap the kinds, so the direct and the
    // application address each meet a file address and a script.
    struct TCase {
        const char* url;
        const char* appURL;
    } cases[] = {
        {"file:///etc/passwd", "javascript:alert(1)"},
        {"javascript:alert(document.cookie)", "file:///home"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.url);
        dialogs.warnings.clear();
        TLocalHttpServer server;
        server.Route(kDescriptionPath,
                     Description(QByteArray("[Header]\r\nVersion=9.9.9.9\r\nURL=") + c.url +
                                 "\r\nAppURL=" + c.appURL + "\r\n"));
        PointAt(server);
        const auto dialog = OpenChecked();
        // The address is still shown as text; it just cannot be followed.
        EXPECT_EQ(Child<QLineEdit>(*dialog, "txtDownloadURL")->text(), c.url);
        EXPECT_FALSE(Enabled(*dialog, "btnDirectDownload"));
        EXPECT_FALSE(Enabled(*dialog, "btnAppURL"));
        // Off although the version differs, unlike in the comparison test, where a version without
        // a URL still had the maker's site to offer.
        EXPECT_FALSE(Enabled(*dialog, "btnDownload"));

        // Even when asked directly, nothing is handed to the desktop.
        dialog->btnDirectDownloadClick();
        // The handlers are called past their disabled buttons, so each has to check the address
        // itself. Three calls must give three warnings and open nothing.
        dialog->btnAppURLClick();
        dialog->btnDownloadClick();
        EXPECT_TRUE(shell.opened.empty());
        ASSERT_EQ(dialogs.warnings.size(), 3);
        // The direct download was asked for first, so the first warning quotes the description's
        // URL.
        EXPECT_EQ(dialogs.warnings[0],
                  QStringLiteral("mivoTXTGen|Not opened: only http and https addresses are opened "
                                 "from the update description, and this is not one:\n") + c.url);
    }
    // A web address is opened as it stands.
    TLocalHttpServer server;
    // No version is given here: a usable URL alone is enough to enable the direct download.
    server.Route(kDescriptionPath, Description("[Header]\r\nURL=https://example.org/dl?v=2\r\n"));
    PointAt(server);
    const auto dialog = OpenChecked();
    QTest::mouseClick(Child<QPushButton>(*dialog, "btnDirectDownload"), Qt::LeftButton);
    // The query "?v=2" must arrive unchanged, neither cut off nor escaped again.
    EXPECT_EQ(shell.opened, std::vector<std::string>{"https://example.org/dl?v=2"});
}

TEST_F(AboutDialogTest, ClosingDuringACheckCancelsItQuietly)
{
    TLocalHttpServer server;
    server.Route(kDescriptionPath, {200, "OK", {}, {}, true});
    // With 30 seconds allowed the check cannot time out by itself during the wait of up to 10
    // seconds below, so only closing the dialog can end it.
    PointAt(server, 30);
    TfrmDLGAbout dialog(settings, shell);
    dialog.show();
    // Waits until the request has reached the server, so the dialog is closed in the middle of a
    // check and not before it has got going.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requests.isEmpty(); }, 10000));
    auto* check = Child<QPushButton>(dialog, "SpeedButton3");
    EXPECT_TRUE(dialog.Checking());
    EXPECT_FALSE(check->isEnabled());
    EXPECT_EQ(check->text(), "Checking\u2026");

    // The check must be over when this call returns: the lines below look at the state without
    // running the event loop first.
    dialog.reject();

    EXPECT_FALSE(dialog.Checking());
    EXPECT_TRUE(check->isEnabled());
    EXPECT_EQ(check->text(), "Check for New Version");
    // Leaves time for a late signal of the cancelled request, which must neither raise a message
    // box nor fill in a version.
    QTest::qWait(200);
    EXPECT_TRUE(dialogs.warnings.isEmpty());
    EXPECT_EQ(Child<QLineEdit>(dialog, "txtInternetVersion")->text(), "");
}

// Not a test but a tool, run by hand; skipped unless MIVO_ABOUT_SCREENSHOTS=<folder> is set:
// checks against a local server and grabs every page of the dialog into that folder.
TEST_F(AboutDialogTest, Screenshots)
{
    MIVO_SCREENSHOT_TARGET(folder, "MIVO_ABOUT_SCREENSHOTS", "a folder");
    TLocalHttpServer server;
    server.Route(kDescriptionPath,
                 Description("[Header]\r\nVersion=1.1.0.0\r\nURL=https://example.org/mivotextgen-1.1.tar.gz\r\n"
                             "[ReleaseNotes]\r\nCount=3\r\n1=1.1.0.0\r\n"
                             "2=- Templates for projects and texts\r\n3=- The update check never freezes the window\r\n"));
    PointAt(server);
    const auto dialog = OpenChecked();
    // Set once before the loop, so the pictures all have the same size.
    dialog->resize(687, 414);
    auto* tree = Child<QTreeWidget>(*dialog, "tvAbout");
    QTreeWidgetItemIterator it(tree);
    // The iterator walks nested entries too, and becomes null behind the last one, which ends the
    // loop.
    for (; *it; ++it) {
        tree->setCurrentItem(*it);
        // Gives the newly selected page time to be laid out and painted before it is grabbed.
        QTest::qWait(50);
        // The picture is named after the page's object name, such as pgAbout.png, so a later run
        // into the same folder uses the same names.
        const QString name = Child<QStackedWidget>(*dialog, "nbAbout")->currentWidget()->objectName();
        EXPECT_TRUE(test::SaveGrab(*dialog, folder + "/" + name + ".png")) << name.toStdString();
    }
}

} // namespace
} // namespace mivo
