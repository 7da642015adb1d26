/*
 * Builds a small project in a temporary folder and compares what ListProjectCommands returns with
 * the requests planted in it. The project file and the sources must be on disk before the call,
 * since the state set up here carries paths and settings but no contents. The comparison is
 * ordered: notes, custom tags, boiler plates, then source pages.
 */
#include "engine/project_commands.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "project/ini_store.h"
#include "project/project_state.h"
#include "test_files.h"

namespace mivo {

// GoogleTest finds this by argument-dependent lookup when it prints a failed comparison, so it has
// to stay outside the unnamed namespace below.
void PrintTo(const TProjectCommand& c, std::ostream* os) { *os << c.command << " @ " << c.where; }

namespace {

// Everything a reader of the project's files can see it asks for, from each place it can come
// from, and nothing from the files a run would not process.
TEST(ProjectCommands, ListsWhatTheFilesAskForWithoutRunningAnything)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const std::string base = tmp.path().toStdString() + "/";
    TProjectState state;
    state.project.FileName = base + "p.mgproj";
    state.project.SourceDir = "src/";
    state.project.Mask = "*.html";
    state.project.Recurse = true;
    {
        TBigIniFile ini(state.project.FileName);
        ini.WriteNumberedList("Notes", {"see #shell=notes.pdf#"});
        ini.WriteNumberedList("MojoTags", {"Theme"});
        // The "#" after $VAR1$ ends the first request. The second has no closing "#" and is still
        // listed, up to the end of the value.
        ini.WriteNumberedList("tag_Theme", {"<#SHELL=$VAR1$# and #SHELL=x"});
        ini.UpdateFile();
    }
    // Entries 1 to 3 yield one command each, with run= listed as RUN=, while OUTFILE= yields none.
    test::WriteText(base + "src/theme.mgBoiler",
                    "[Boilers]\r\nCount=1\r\n1=T\r\n\r\n[Plate_T]\r\nCount=4\r\n"
                    "1=run=tool.sh|#VAR1#\r\n2=SHELL=open|https://example.org/\r\n"
                    "3=VAR0=#SHELL=plate.pdf#\r\n4=OUTFILE=o.html\r\n");
    test::WriteText(base + "src/sub/page.html", "<a>#SHELL=payload.sh#</a>");
    test::WriteText(base + "src/skipped.txt", "#SHELL=not-processed.sh#");
    test::WriteText(base + "src/plain.html", "no requests");

    const std::string boiler = base + "src/theme.mgBoiler";
    EXPECT_EQ(ListProjectCommands(state),
              (std::vector<TProjectCommand>{
                  {"#shell=notes.pdf#", "notes"},
                  {"#SHELL=$VAR1$#", "custom tag Theme"},
                  {"#SHELL=x", "custom tag Theme"},
                  {"RUN=tool.sh|#VAR1#", boiler},
                  {"SHELL=open|https://example.org/", boiler},
                  {"#SHELL=plate.pdf#", boiler},
                  {"#SHELL=payload.sh#", base + "src/sub/page.html"},
              }));
    // Without a project file name the list is empty, although the source folder and mask are still
    // set.
    state.project.FileName.clear();
    EXPECT_TRUE(ListProjectCommands(state).empty());
}

} // namespace
} // namespace mivo
