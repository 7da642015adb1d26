// The editor's preview: a text expanded as a run would write it, with a note for every question
// answered empty and every document, shell verb or program left unstarted.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <string>
#include <vector>

#include "engine/tag_test_fixture.h"
#include "engine/text_preview.h"

namespace mivo::test {
namespace {

// The run's line ends do not matter here: only what the lines hold.
std::string Lf(std::string text)
{
    std::string out;
    // A "\r" before "\n" is dropped, a lone one inside the text becomes "\n", and one at the very
    // end is dropped too: "a\r\nb\rc\r" gives "a\nb\nc".
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] != '\r' || (i + 1 < text.size() && text[i + 1] != '\n'))
            out += text[i] == '\r' ? '\n' : text[i];
    return out;
}

// Adds a project with notes, custom tags and a runnable script to the base fixture. Tests call
// Preview for ordinary texts and fill a TPreviewInput themselves for plates and time budgets, then
// look at the files and the log for side effects.
class TextPreviewTest : public TTagFixture {
protected:
    void SetUp() override
    {
        // Must come first: it sets the project's FileName, which WriteProject below writes to.
        TTagFixture::SetUp();
        Project& p = state.project;
        p.Title = "Demo";
        p.Author = "Ann";
        p.SourceDir = Path("src/");
        p.DestDir = "out";  // relative: in the project folder
        p.TempFileOutExt = ".html";
        WriteProject({"First note", "", "Second note"},
                     {{"Greeting", {"Hello from #TITLE#"}}, {"Signature", {"--", "Ann"}}});
        // A program that leaves a marker behind if anything ever starts it.
        WriteFile("tool.sh", "#!/bin/sh\ntouch \"" + Marker() + "\"\n");
        // Without the execute right the script could not start anyway, and a missing marker would
        // prove nothing.
        QFile::setPermissions(QString::fromStdString(Path("tool.sh")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ExeOwner);
    }

    std::string Marker() const { return Path("ran.marker"); }

    // An empty file stands for an untitled text. The plate fields and the budget keep their
    // defaults.
    TPreview Preview(const std::string& text, const std::string& file = "")
    {
        TPreviewInput input;
        input.project = state.project;
        input.text = text;
        input.filePath = file;
        return ExpandPreview(input);
    }
};

TEST_F(TextPreviewTest, ExpandsAsARunWouldAndNotesWhatItLeftOut)
{
    const std::string folder = dir.path().toStdString() + "/";
    struct TCase {
        const char* name;
        std::string text;
        std::string expected;
        std::vector<std::string> notes;
    };
    const TCase cases[] = {
        {"properties", "#TITLE# by #author#\n", "Demo by Ann\n", {}},
        {"notes without their blank lines", "#NOTES#\n", "First note\nSecond note\n", {}},
        // The custom tag's value holds a property tag, which only a later pass expands.
        {"custom tags over three passes", "#greeting#\n#Signature#\n",
         "Hello from Demo\n--\nAnn\n", {}},
        {"lines without tags pass unchanged", "plain\n\n# not a tag\n",
         "plain\n\n# not a tag\n", {}},
        {"prompt answered empty", "Name: #PROMPT=Your name?#!\n", "Name: !\n",
         {"Prompt [Your name?] answered empty"}},
        {"file prompt answered empty", "File: #PROMPTFILE#\n", "File: \n",
         {"File prompt answered empty"}},
        {"SHELL noted, not opened", "#SHELL=tool.sh#done\n", "done\n",
         {"SHELL not run: [" + folder + "tool.sh] would be opened"}},
        {"log lines become notes", "[#INCLUDE=missing.inc#]\n", "[]\n",
         {"Missing Include [" + folder + "missing.inc]!"}},
        {"variables set in the text", "#SETVAR=VAR2|two##VAR2#\n", "two\n", {}},
        {"file tags of the run's destination", "#DESTFILE# from #SOURCEFILEPART#\n",
         folder + "out/pages/a.html from a.mgTemplate\n", {}},
    };
    for (const TCase& c : cases) {
        // a.mgTemplate is never created, because the text comes from the input and the path serves
        // the file tags. In the last row, src/pages/a.mgTemplate keeps its subfolder below the
        // source folder, goes under the relative "out" and takes TempFileOutExt, giving
        // out/pages/a.html in the project folder.
        const TPreview preview = Preview(c.text, Path("src/pages/a.mgTemplate"));
        EXPECT_EQ(Lf(preview.text), c.expected) << c.name;
        // The notes are compared as a whole list, so rows with an empty one also prove that
        // nothing was noted.
        EXPECT_EQ(preview.notes, c.notes) << c.name;
    }
    // Checked after all rows, since one of them names tool.sh in a SHELL directive.
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(Marker())));
    EXPECT_TRUE(state.lbLog.Empty()) << "the window's log is not touched";
}

// An include that keeps including itself would hold the window for seconds; the preview gives
// up after its budget and says so.
TEST_F(TextPreviewTest, StopsWhenItsTimeRunsOut)
{
    // Every expansion puts back one include of the same file, so there is always another directive
    // to expand. The filler lines below make the text grow with each round.
    std::string body = "#INCLUDE=self.inc#\n";
    for (int i = 0; i < 20; ++i)
        body += "<p>a line of text in the include file, some fifty bytes long</p>\n";
    WriteFile("self.inc", body);
    TPreviewInput input;
    input.project = state.project;
    input.text = "x #INCLUDE=self.inc# y\n#title#\n";
    input.budgetMs = 50;
    const TPreview preview = ExpandPreview(input);
    // Fatal on failure, because back() on an empty vector is undefined.
    ASSERT_FALSE(preview.notes.empty());
    EXPECT_EQ(preview.notes.back(), "Preview stopped after 50 ms: the directives not reached by "
                                    "then are shown as written");
    // A directive still standing as written shows that the work was cut short and not finished.
    // How long it really took is not measured, which would depend on the machine.
    EXPECT_NE(preview.text.find("#INCLUDE=self.inc#"), std::string::npos);
}

TEST_F(TextPreviewTest, UntitledTextHasNoFileTags)
{
    // Without a path both file tags expand to nothing, and do not stay as written, while property
    // tags work as usual.
    const TPreview preview = Preview("[#SOURCEFILE#][#DESTFILE#] #title#\n");
    EXPECT_EQ(Lf(preview.text), "[][] Demo\n");
}

TEST_F(TextPreviewTest, PlateShowsItsTemplateAndNotesWhatItWouldDo)
{
    WriteFile("page.mgTemplate", "<h1>#VAR1#</h1>\n<p>#DESTFILE# by #BOILERNAME#</p>\n");
    TPreviewInput input;
    input.project = state.project;
    input.filePath = Path("site.mgBoiler");
    input.plate = true;
    input.plateName = "Home";
    // The lines cover the plate's commands in one go: $TITLE$ in a variable's value becomes
    // "Demo", the quotes around the template name are removed, and the part of SHELL before the
    // bar is the verb.
    input.text = "VAR1=$TITLE$ page\n"
                 "OUTFILE=sub/home.html\n"
                 "TEMPLATE='page.mgTemplate'\n"
                 "SETTAG=Greeting|Changed\n"
                 "RUN=tool.sh|made\n"
                 "SHELL=open|tool.sh\n"
                 "a remark without an equals sign\n";
    const TPreview preview = ExpandPreview(input);

    const std::string folder = dir.path().toStdString() + "/";
    EXPECT_EQ(Lf(preview.text), "<h1>Demo page</h1>\n<p>" + folder +
                                    "out/sub/home.html by Home</p>\n");
    // The notes follow the order of the plate's lines. The remark without an equals sign leaves
    // none.
    EXPECT_EQ(preview.notes, (TStringList{"SETTAG not applied: [Greeting|Changed]",
                                          "RUN not run: [tool.sh|made]",
                                          "SHELL not run: verb [open] on [tool.sh]"}));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(Marker())));
    // Read through the fixture's own engine, from the project file on disk, so an applied SETTAG
    // would show as "Changed". #TITLE# stays because a single call inserts custom values after its
    // property step.
    EXPECT_EQ(Expand("#Greeting#"), "Hello from #TITLE#") << "the project file is unchanged";
    // Even the destination folder must not be created.
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(Path("out"))));
}

TEST_F(TextPreviewTest, APlatePerDataRowShowsItsFirstRow)
{
    WriteFile("person.mgTemplate", "<h1>#FIELD=name#</h1> #DESTFILE#\n");
    WriteFile("team.csv", "name,slug\nAnn,ann\nBob,bob\n");
    WriteFile("empty.csv", "name,slug\n");
    TPreviewInput input;
    input.project = state.project;
    input.filePath = Path("site.mgBoiler");
    input.plate = true;
    input.plateName = "People";
    input.text = "DATA=team.csv\nOUTFILE=team/$FIELD=slug$.html\nTEMPLATE=person.mgTemplate\n";
    TPreview preview = ExpandPreview(input);
    EXPECT_EQ(Lf(preview.text), "<h1>Ann</h1> " + Path("out/team/ann.html") + "\n");
    EXPECT_EQ(preview.notes, (TStringList{"Row 1 of 2 of data file [" + Path("team.csv") + "]"}));

    input.text = "DATA=empty.csv\nOUTFILE=x.html\nTEMPLATE=person.mgTemplate\n";
    preview = ExpandPreview(input);
    EXPECT_EQ(preview.text, "");
    EXPECT_EQ(preview.notes, (TStringList{"Data file [" + Path("empty.csv") +
                                          "] has no rows: the plate writes nothing"}));
}

// As in a run, a plate that names no template or output file uses those of the plates before
// it, and their variables; the earlier plates' own commands leave no notes.
TEST_F(TextPreviewTest, PlateCarriesOverWhatEarlierPlatesSet)
{
    WriteFile("page.mgTemplate", "#VAR0# / #VAR1# -> #DESTFILE#\n");
    // News sets everything that Contact leaves out, together with a RUN and a prompt that must
    // stay silent. Later comes after the previewed plate, so its VAR0=never must not replace
    // "first". Contact has no section here; its lines come from the input.
    WriteFile("site.mgBoiler", "[Boilers]\r\nCount=3\r\n1=News\r\n2=Contact\r\n3=Later\r\n"
                               "[Plate_News]\r\nCount=5\r\n1=VAR0=first\r\n"
                               "2=OUTFILE=deep/news.html\r\n3=TEMPLATE=page.mgTemplate\r\n"
                               "4=RUN=tool.sh|x\r\n5=VAR1=#PROMPT=Asked?#\r\n"
                               "[Plate_Later]\r\nCount=1\r\n1=VAR0=never\r\n");
    state.project.MaintainDirs = false;
    TPreviewInput input;
    input.project = state.project;
    input.filePath = Path("site.mgBoiler");
    input.plate = true;
    input.plateName = "Contact";
    // Counted from zero: News is 0 and Contact 1, so News is the one plate before it.
    input.plateIndex = 1;
    // Replaces the VAR1 that News filled from a prompt, while VAR0, the template and the output
    // file carry over.
    input.text = "VAR1=second\n";
    const TPreview preview = ExpandPreview(input);

    // Without MaintainDirs the first plate's output landed in the destination root.
    EXPECT_EQ(Lf(preview.text),
              "first / second -> " + dir.path().toStdString() + "/out/news.html\n");
    EXPECT_EQ(preview.notes, TStringList{});
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(Marker())));
}

// The plate runs through the run's own interpreter: what the run refuses, the preview shows
// refused, with the run's words.
TEST_F(TextPreviewTest, PlateRefusedAsTheRunRefusesIt)
{
    WriteFile("page.mgTemplate", "<p>#VAR1#</p>\n");
    const std::string folder = dir.path().toStdString() + "/";
    struct TCase {
        const char* name;
        std::string text;
        std::string expected;
        TStringList notes;
    };
    const TCase cases[] = {
        {"malformed SHELL", "VAR1=x\nOUTFILE=a.html\nTEMPLATE=page.mgTemplate\nSHELL=open\n",
         "<p>x</p>\n",
         {"Error: Malformed Shell command, must take the format Shell=<Verb>|Filename"}},
        {"malformed SETTAG", "OUTFILE=a.html\nTEMPLATE=page.mgTemplate\nSETTAG=Greeting\n",
         "<p></p>\n",
         {"Error: Malformed SetTag Command, must take the format SetTag=<Tag Name>|<Tag "
          "Value>.  Do not use #'s in the tag name!"}},
        {"output outside the destination", "OUTFILE=../x.html\nTEMPLATE=page.mgTemplate\n", "",
         {"Output File [" + folder + "out/../x.html] lies outside the destination directory [" +
          folder + "out/] - nothing written for boiler plate [Home]"}},
    };
    for (const TCase& c : cases) {
        TPreviewInput input;
        input.project = state.project;
        input.filePath = Path("site.mgBoiler");
        input.plate = true;
        input.plateName = "Home";
        input.text = c.text;
        const TPreview preview = ExpandPreview(input);
        EXPECT_EQ(Lf(preview.text), c.expected) << c.name;
        EXPECT_EQ(preview.notes, c.notes) << c.name;
    }
}

TEST_F(TextPreviewTest, PlateWithoutOutputOrTemplateSaysSo)
{
    TPreviewInput input;
    input.project = state.project;
    // This plate file is not written in this test, so there are no earlier plates to take an
    // output file or a template from.
    input.filePath = Path("site.mgBoiler");
    input.plate = true;
    input.plateName = "Empty";
    input.text = "TEMPLATE=none.mgTemplate\n";
    const TPreview preview = ExpandPreview(input);
    const std::string folder = dir.path().toStdString() + "/";
    EXPECT_EQ(preview.text, "");
    // Both problems are reported, the output file first: the missing output does not keep the
    // template from being checked.
    EXPECT_EQ(preview.notes,
              (TStringList{"Output File is corrupt or not properly set in boiler plate [" +
                               folder + "site.mgBoiler]",
                           "Template File [" + folder + "none.mgTemplate] - Missing!"}));
}

} // namespace
} // namespace mivo::test
