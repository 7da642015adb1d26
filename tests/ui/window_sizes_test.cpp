// Small screens: every window and dialog of the program fits a 1024x768 screen, and the main
// windows open within the screen, where the user left them on a screen of that size.
#include <optional>
#include <QDialog>
#include <QFile>
#include <QMenuBar>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "base/shell_services.h"
#include "project/window_places.h"
#include "ui/about/about_dialog.h"
#include "ui/common/ask_dialog.h"
#include "ui/common/template_dialog.h"
#include "ui/common/warning_dialog.h"
#include "ui/common/window_place.h"
#include "ui/editor/find_dialog.h"
#include "ui/editor/replace_dialog.h"
#include "ui/editor/simple_text_editor.h"
#include "ui/editor/text_editor_window.h"
#include "ui/main/log_view_dialog.h"
#include "ui/main/main_window.h"
#include "ui/main/mask_dialog.h"
#include "ui/main/options_dialog.h"
#include "ui/main/properties_dialog.h"
#include "ui/main/tag_names_dialog.h"
#include "ui/screenshot.h"
#include "ui/fake_dialogs.h"
#include "test_home.h"

namespace mivo {
namespace {

// Checks that each listed window can shrink to fit a 1024x768 screen, and that windows open within
// the screen and come back where they were left. Sizes are the inner size of a window while
// positions are the corner of its frame, so the checks add 8 pixels of width and 36 of height for
// borders and title bar; the largest inner size on the small screen is therefore 1016x732. FitInto
// is tested with fixed numbers, while SaveWindowPlace and RestoreWindowPlace are tested on the
// real screen of the run, through a settings file in a temporary folder. The last entry saves
// pictures and is skipped unless asked for.
const QRect SmallScreen(0, 0, 1024, 768);

// Answers every request with failure and opens nothing, so the about dialog can be built without
// touching the desktop.
class TNoShell : public TShellServices {
public:
    bool OpenDocument(const std::string&) override { return false; }
    bool RunShellVerb(const std::string&, const std::string&) override { return false; }
};

// Gives each test an empty temporary folder, so no window place saved by an earlier test or by the
// user can affect the result.
class WindowSizesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works with a
        // folder that could not be made.
        ASSERT_TRUE(home_.isValid());
        testHome_.emplace(home_.path(), home_.path() + "/config");
    }
    void TearDown() override
    {
        // Ended while the temporary folder still exists, since both of its paths lie there.
        testHome_.reset();
    }
    std::string Settings() const { return (home_.path() + "/Mivo.cfg").toStdString(); }

    QTemporaryDir home_;
    // Optional because it is built in SetUp, once the folder is known to be valid.
    std::optional<test::TTestHome> testHome_;
    TNoShell shell_;
};

TEST_F(WindowSizesTest, EveryWindowFitsASmallScreen)
{
    const std::string settings = Settings();
    const std::string project = (home_.path() + "/job.mgproj").toStdString();
    // The table holds functions, not windows: each window is built in its own turn of the loop and
    // destroyed before the next one. A new window of the program needs a row here to be covered.
    const struct {
        const char* name;
        std::function<std::unique_ptr<QWidget>()> make;
    } windows[] = {
        {"main window", [] { return std::make_unique<TfrmMain>(); }},
        {"editor", [&] {
             TEditorLinks links;
             links.SettingsFile = settings;
             return std::make_unique<TfrmTextEditor>(links);
         }},
        {"question", [] { return std::make_unique<TfrmAsk>(nullptr, TAskButtons::YesNoCancel); }},
        {"warning", [] { return std::make_unique<TfrmDLGWarning>(); }},
        {"log viewer", [] { return std::make_unique<TfrmDLGLogView>(); }},
        {"mask editor", [] { return std::make_unique<TfrmDLGMask>(); }},
        {"template selector", [] { return std::make_unique<TfrmDLGTemplate>(); }},
        {"options", [&] { return std::make_unique<TfrmDLGOptions>(settings); }},
        {"properties", [&] { return std::make_unique<TfrmDLGProperties>(project); }},
        {"tag names", [] { return std::make_unique<TfrmDLGTagNames>(); }},
        {"about", [&] { return std::make_unique<TfrmDLGAbout>(settings, shell_); }},
        {"find", [] { return std::make_unique<TfrmFind>(); }},
        {"replace", [] { return std::make_unique<TfrmReplace>(); }},
        {"simple text editor", [] { return std::make_unique<TfrmDLGTextEditor>(); }},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.name);
        const std::unique_ptr<QWidget> window = w.make();
        // No fixed size: the user can make each one smaller or larger.
        EXPECT_NE(window->minimumSize(), window->maximumSize());
        // The smallest it can be, with a title bar and borders, fits the small screen ...
        const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
        // The larger of the layout's minimum and the explicit one counts, as neither alone is a
        // limit. At most 1016 by 732 can pass.
        EXPECT_LE(least.width() + 8, SmallScreen.width()) << least.width();
        EXPECT_LE(least.height() + 36, SmallScreen.height()) << least.height();
        // ... and placed on it, the window lies within it.
        window->move(-54, -4);
        // The window starts partly beyond the upper left corner, so fitting has to move it and, if
        // it is too large, shrink it too.
        FitInto(*window, SmallScreen);
        EXPECT_TRUE(SmallScreen.contains(QRect(window->pos(), window->size() + QSize(8, 36))))
            << window->pos().x() << "," << window->pos().y() << " " << window->width() << "x"
            << window->height();
    }
}

TEST_F(WindowSizesTest, FittingShrinksAndMovesOnlyWhatDoesNotFit)
{
    // Too large: 1136x856 becomes 1016x732, which is 1024 - 8 by 768 - 36. Off the edge: a window
    // of 400x300 takes 408x336 with its frame, so it moves to 1024 - 408 = 616 and 768 - 336 = 432
    // and keeps its size. The last row wants at least 1100 pixels of width, more than fits, so it
    // keeps them and starts at the left edge, while its height still shrinks to 732.
    struct TCase {
        const char* name;
        QRect before;  // the frame's corner and the inner size
        QSize minimum;
        QRect after;
    } cases[] = {
        {"fits already", {100, 50, 400, 300}, {0, 0}, {100, 50, 400, 300}},
        {"too large, partly off screen", {-54, -4, 1136, 856}, {0, 0}, {0, 0, 1016, 732}},
        {"beyond the right and lower edges", {900, 700, 400, 300}, {0, 0}, {616, 432, 400, 300}},
        {"never below its minimum", {0, 0, 1200, 900}, {1100, 400}, {0, 0, 1100, 732}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.setMinimumSize(c.minimum);
        window.resize(c.before.size());
        window.move(c.before.topLeft());
        FitInto(window, SmallScreen);
        EXPECT_EQ(QRect(window.pos(), window.size()), c.after);
    }
}

TEST_F(WindowSizesTest, AWindowOpensWhereItWasLeftOnAScreenOfThatSize)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect area = screen->availableGeometry();
    const std::string settings = Settings();
    const QSize defaultSize(1136, 856);  // larger than the test's screen

    // Never closed on this screen: the default size, cut to the screen, in its middle.
    QWidget first;
    first.setObjectName("frmSome");
    RestoreWindowPlace(first, settings, defaultSize);
    EXPECT_TRUE(area.contains(QRect(first.pos(), first.size() + QSize(8, 36))));
    // The size is cut only as far as needed: on a screen 1024 wide it is 1016, and from 1144 on
    // the full 1136.
    EXPECT_EQ(first.width(), std::min(defaultSize.width(), area.width() - 8));

    // Left somewhere: opens there again.
    first.resize(300, 200);
    first.move(40, 30);
    // The place is found again through the object name, which is why the second window carries the
    // same name as the first.
    SaveWindowPlace(first, settings);
    QWidget second;
    second.setObjectName("frmSome");
    RestoreWindowPlace(second, settings, defaultSize);
    EXPECT_EQ(QRect(second.pos(), second.size()), QRect(40, 30, 300, 200));

    // A place from another screen size is not taken; nor is one off this screen.
    const struct {
        const char* name;
        int screenWidth, screenHeight;
        TWindowPlace place;
    } others[] = {
        {"a larger screen", 1920, 1080, {1500, 900, 300, 200, false}},
        {"off this screen", screen->size().width(), screen->size().height(),
         {5000, 4000, 300, 200, false}},
    };
    for (const auto& other : others) {
        SCOPED_TRACE(other.name);
        QWidget window;
        // A name of its own keeps these rows apart from the place saved for frmSome above.
        window.setObjectName("frmOther");
        WriteWindowPlace(settings, "frmOther", other.screenWidth, other.screenHeight, other.place);
        RestoreWindowPlace(window, settings, QSize(300, 200));
        EXPECT_TRUE(area.contains(QRect(window.pos(), window.size() + QSize(8, 36))));
    }
}

TEST_F(WindowSizesTest, TheMainWindowsOpenWithinTheScreenAndRememberTheirPlace)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char* name;
        std::function<std::unique_ptr<QMainWindow>()> make;
    } windows[] = {
        {"main window", [] { return std::make_unique<TfrmMain>(); }},
        {"editor", [this] {
             TEditorLinks links;
             links.SettingsFile = Settings();
             return std::make_unique<TfrmTextEditor>(links);
         }},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.name);
        std::unique_ptr<QMainWindow> window = w.make();
        // Nothing has been saved yet, so this is the place of a first start.
        EXPECT_TRUE(area.contains(QRect(window->pos(), window->size() + QSize(8, 36))))
            << window->pos().x() << "," << window->pos().y() << " " << window->width() << "x"
            << window->height();
        window->show();
        window->resize(700, 500);
        window->move(20, 10);
        // close() returns false when a window refuses to close, for instance to ask about unsaved
        // text.
        EXPECT_TRUE(window->close());
        // The new window is built before the assignment destroys the old one, so the place must
        // have been saved during close(); saving it in the destructor would come too late.
        window = w.make();
        // Checked without showing the window: the saved place is already applied when the
        // constructor returns.
        EXPECT_EQ(window->size(), QSize(700, 500));
        EXPECT_EQ(window->pos(), QPoint(20, 10));
    }
}

// Not a test but a tool, run by hand on a small screen (xvfb-run -s "-screen 0 1024x768x24");
// skipped unless MIVO_SMALL_SCREEN_SCREENSHOTS=<folder> is set: the whole screen with each main
// window as it opens, and the windows and dialogs themselves.
TEST_F(WindowSizesTest, Screenshots)
{
    MIVO_SCREENSHOT_TARGET(folder, "MIVO_SMALL_SCREEN_SCREENSHOTS", "a folder");
    QScreen* screen = QGuiApplication::primaryScreen();
    const auto shoot = [&](QWidget& window, const QString& name) {
        window.show();
        // Waiting this way keeps the event loop running, so the window is laid out and painted
        // before the picture is taken.
        QTest::qWait(300);
        test::ClearHover(window);
        screen->grabWindow(0).save(folder + "/screen_" + name + ".png");
        EXPECT_TRUE(test::SaveGrab(window, folder + "/" + name + ".png"));
    };
    TfrmMain main;
    shoot(main, "main_window");
    // Hidden so that it does not show up behind the next window in the picture of the whole
    // screen.
    main.hide();
    TEditorLinks links;
    links.SettingsFile = Settings();
    TfrmTextEditor editor(links);
    // Keeps the menu bar inside the window, where the picture includes it, on desktops that would
    // show it elsewhere.
    editor.menuBar()->setNativeMenuBar(false);
    shoot(editor, "editor");
    editor.hide();
    test::TFakeDialogs dialogs;
    // The question exists only while AskSaveFirst runs, so its picture is taken from inside the
    // queued answer.
    dialogs.execAnswers.push_back([&](QDialog& dialog) {
        shoot(dialog, "save_first");
        return int(QDialog::Rejected);
    });
    AskSaveFirst(nullptr);
    // Nobody listens on this port: the check fails as it does offline.
    {
        // The inner block closes the file, and so writes it out, before the about dialog is given
        // its path. WriteOnly also replaces whatever the windows above saved there.
        QFile file(QString::fromStdString(Settings()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Update]\r\nBaseAddress=http://127.0.0.1:9\r\nTimeoutSeconds=5\r\n");
    }
    TfrmDLGAbout about(Settings(), shell_);
    shoot(about, "about_offline");
    // Waits until the check has ended, for at most 15 seconds, three times the timeout set in the
    // file. The short wait after it leaves time to paint the outcome.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !about.Checking(); }, 15000));
    QTest::qWait(100);
    EXPECT_TRUE(test::SaveGrab(about, folder + "/about_offline_done.png"));
}

} // namespace
} // namespace mivo
