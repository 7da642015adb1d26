// End to end: a boiler-plate file made plate by plate in the editor's plate panel (with a plate
// command from the Boiler Plate menu) runs unattended to the outputs its plates name, so the
// editor writes what the interpreter reads.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QToolBar>

#include <map>

#include "ui/editor/boiler_plate_panel.h"
#include "ui/editor/editor_target.h"
#include "ui/editor/insert_actions.h"
#include "ui/fake_dialogs.h"
#include "app/program_environment.h"
#include "test_files.h"

namespace mivo {
namespace {

using test::ReadText;
using test::WriteText;

// The lines of a new plate with some of them given values, as a user fills them in.
TStringList Filled(TStringList lines, const std::map<std::string, std::string>& values)
{
    for (std::string& line : lines) {
        const std::string name = line.substr(0, line.find('='));
        if (const auto found = values.find(name); found != values.end())
            line = name + "=" + found->second;
    }
    return lines;
}

TEST(BoilerPlateEditing, APlateFileMadeInThePanelRunsToTheOutputsItsPlatesName)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const std::string root = tmp.path().toStdString() + "/";
    const std::string site = root + "site/";
    WriteText(site + "site.mgproj",
              "[Properties]\r\nTitle=Test Site\r\nAuthor=Ann\r\nSourceDir=src/\r\nDestDir=out/\r\n"
              "Mask=*.mgBoiler\r\nMaintainDirs=1\r\nOverwrite=1\r\nRecurse=1\r\n\r\n");
    WriteText(site + "page.mgTemplate", "<h1>#VAR0#</h1>\n<p>#BOILERNAME#: #Motto#</p>\n");
    const std::string plates = site + "src/pages.mgBoiler";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(site + "src")));

    // The editor: a boiler-plate file that does not exist yet, filled through the panel.
    test::TFakeDialogs dialogs;
    test::TEditorWindow window;
    window.SetFile(plates);
    auto* list = new QListWidget(&window);
    auto* bar = new QToolBar(&window);
    TBoilerPlatePanel panel(list, bar, window.document, window, &window);
    TInsertActions actions(window.document, &window.project, &window);
    ASSERT_TRUE(panel.LoadPlates());

    dialogs.inputAnswers.push_back(QString("home"));
    panel.btnAddBoilerClick();
    window.document.SetLines(Filled(window.document.Lines(), {{"VAR0", "Welcome"},
                                                        {"OUTFILE", "index.html"},
                                                        {"TEMPLATE", "page.mgTemplate"}}));
    // A plate command from the Boiler Plate menu, typed at the end of the plate on a line of
    // its own.
    window.editor->append("\n");
    window.editor->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    dialogs.inputAnswers.push_back(QString("Motto"));
    dialogs.inputAnswers.push_back(QString("made by $AUTHOR$"));
    actions.Action("actBoilerSetTag")->trigger();

    dialogs.inputAnswers.push_back(QString("about"));
    panel.btnAddBoilerClick();
    window.document.SetLines(Filled(window.document.Lines(), {{"VAR0", "\"About us\""},
                                                        {"OUTFILE", "about/us.html"},
                                                        {"TEMPLATE", "page.mgTemplate"}}));
    ASSERT_TRUE(panel.SavePlates(plates));
    ASSERT_EQ(dialogs.CallsOf("ExecDialog").size(), 1u);  // "To start a boiler plate, ..."

    // The program runs the project unattended, without a display.
    QProcess program;
    program.setProcessEnvironment(test::ProgramEnvironment(root));
    program.setWorkingDirectory(QString::fromStdString(root));
    program.start(MIVO_PROGRAM, {QString::fromStdString(site + "site.mgproj"), "-comp"});
    ASSERT_TRUE(program.waitForFinished(120000));
    const std::string out = program.readAllStandardOutput().toStdString();
    ASSERT_EQ(program.exitCode(), 0) << out << program.readAllStandardError().toStdString();

    // The tag set by the first plate is a custom tag of the project from then on. The
    // outputs keep the template's LF line ends.
    EXPECT_EQ(ReadText(site + "out/index.html"), "<h1>Welcome</h1>\n<p>home: made by Ann</p>\n");
    EXPECT_EQ(ReadText(site + "out/about/us.html"),
              "<h1>About us</h1>\n<p>about: made by Ann</p>\n");
    EXPECT_EQ(out.find("Output File is corrupt"), std::string::npos) << out;
}

} // namespace
} // namespace mivo
