// Not a test but a tool, run by hand; skipped unless its variable is set:
//   MIVO_PALETTE_SCREENSHOTS=<folder>   opens every window on a copy of the sample project
//                                       under the light and under the dark palette, grabs each
//                                       into <folder>/<light|dark>/<window>.png and lists the
//                                       contrast of every text it checks in contrast.txt
#include <QAction>
#include <QDirIterator>
#include <QFile>
#include <QTest>
#include <QTextStream>
#include <gtest/gtest.h>

#include "palette_windows.h"
#include "ui/editor/tag_assist.h"
#include "ui/screenshot.h"

namespace mivo {
namespace {

// Saves a picture of each of the program's windows in a light and a dark palette, and lists the
// contrast of the texts found in them. For each palette a fresh home gets its own copy of the
// sample project, and one shared step shows a window, grabs it and writes its text pairs. The main
// window, the properties dialog and the editor are prepared by hand with the sample's content; the
// others come from the home's list. Copying stops at the first file that fails, and the run ends
// there.
bool CopyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // Cutting off the source folder keeps the leading slash: from /a/website, the file
        // /a/website/css/style.css leaves /css/style.css to add to the target.
        const QString target = to + file.mid(from.size());
        // QFile::copy does not create folders, so the target's folder has to exist first.
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::copy(file, target))
            return false;
    }
    return true;
}

TEST(PaletteTool, GrabsEveryWindowInBothPalettes)
{
    MIVO_SCREENSHOT_TARGET(folder, "MIVO_PALETTE_SCREENSHOTS", "a folder");
    QFile listing(folder + "/contrast.txt");
    // The folder must exist before the listing is opened; the QFile above has only stored the name
    // so far.
    QDir().mkpath(folder);
    ASSERT_TRUE(listing.open(QIODevice::WriteOnly | QIODevice::Text));
    QTextStream out(&listing);
    const struct {
        QString name;
        QPalette palette;
    } palettes[] = {{"light", test::LightPalette()}, {"dark", test::DarkPalette()}};
    for (const auto& shown : palettes) {
        const QString& name = shown.name;
        // Set before the home and the windows are made, so they start out in this palette; it is
        // undone last, after they are gone.
        test::TPaletteScope scope(shown.palette);
        test::TWindowHome home;
        const QString sample = home.dir.path() + "/website";
        ASSERT_TRUE(CopyTree(QStringLiteral(MIVO_TEST_DATA "/../examples/website"), sample));
        ASSERT_TRUE(LoadProject(home.state, (sample + "/website.mgproj").toStdString()));
        home.state.SettingsFile = home.settings;
        const QString source = QString::fromStdString(home.state.project.SourceDir);
        const QString shots = folder + "/" + name + "/";

        const auto grab = [&](QWidget& window, const QString& file) {
            window.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
            QTest::qWait(150);
            test::ClearHover(window);
            QTest::qWait(50);
            EXPECT_TRUE(test::SaveGrab(window, shots + file + ".png")) << file.toStdString();
            // TextPairs puts the window's object name in front of each place, so the name is set
            // before the pairs are read.
            window.setObjectName(file);
            // 21 is the highest ratio there is, black on white, so any pair found can only lower
            // it. A window without pairs is listed with 21.00.
            double lowest = 21;
            for (const test::TTextPair& pair : test::TextPairs(window)) {
                out << name << "\t" << pair.where << "\t" << pair.text.name() << " on "
                    << pair.paper.name() << "\t" << QString::number(pair.Ratio(), 'f', 2) << "\n";
                lowest = std::min(lowest, pair.Ratio());
            }
            out << name << "\t" << file << "\tlowest\t" << QString::number(lowest, 'f', 2) << "\n";
        };

        {
            TfrmMain main(std::vector<std::string>{home.state.project.FileName}, &home.shell);
            main.resize(897, 693);
            main.show();
            QTest::qWait(100);
            for (const QString& line : test::TWindowHome::LogLines())
                main.State().AddLog(line.section(" : ", 1).toStdString());
            grab(main, "main_window");
        }
        // The answer is queued before the dialog is opened below; it takes the picture while the
        // dialog is up, then closes it as cancelled.
        home.dialogs.execAnswers.push_back([&](QDialog& dialog) {
            grab(dialog, "properties_dialog");
            return int(QDialog::Rejected);
        });
        ShowPropertiesDialog(nullptr, home.state);

        TEditorLinks links;
        links.project = &home.state.project;
        links.SettingsFile = home.settings;
        {
            TfrmTextEditor editor(links);
            editor.resize(1000, 640);
            editor.LoadFile(source + "index.mgTemplate");
            editor.findChild<QAction*>("actHighHTML")->trigger();
            grab(editor, "editor_window");
            // A misspelt tag's message, where the pointer rests on it.
            editor.Editor()->append(QStringLiteral("<p>Made by #AUTOR#.</p>\n"));
            auto* assist = editor.findChild<TTagAssist*>(QStringLiteral("tagAssist"));
            assist->tmrCheckTimer();
            ASSERT_FALSE(assist->LastCheck().problems.empty());
            // Taken from the check rather than fixed, since the line was appended to a template of
            // any length. Two places further on, the pointer's position lies inside the flagged
            // text.
            const auto flagged = static_cast<int>(assist->LastCheck().problems.front().start);
            assist->synEditDwellStart(flagged + 2, 0, 0);
            QWidget* tip = nullptr;
            EXPECT_TRUE(QTest::qWaitFor([&] { return (tip = test::ShownCallTip()) != nullptr; }));
            if (tip) {
                EXPECT_TRUE(test::SaveGrab(*tip, shots + "editor_tag_message.png"));
            }
            assist->synEditDwellEnd(0, 0, 0);
            editor.LoadFile(source + "css/style.css");
            editor.findChild<QAction*>("actHighCSS")->trigger();
            grab(editor, "editor_css");
            editor.Editor()->setModified(false);
        }
        for (const test::TWindowHome::TWindow& made : home.Windows()) {
            const std::string window = made.name;
            // These three were grabbed above with their content; grabbing them again would write
            // over those pictures under the same names.
            if (window == "main_window" || window == "properties_dialog" ||
                window == "editor_window")
                continue;
            std::unique_ptr<QWidget> shown = made.make();
            grab(*shown, QString::fromStdString(window));
        }
    }
}

} // namespace
} // namespace mivo
