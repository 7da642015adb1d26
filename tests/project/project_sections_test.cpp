// The project file's logs, notes and custom tags: a log kept as the bytes read must save exactly
// as the store would have saved it, and the notes and tags keep their format.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "project/project_sections.h"
#include "test_files.h"

namespace mivo {
namespace {

using test::ReadText;
using test::WriteText;

// gtest builds a new fixture for each test, so file names can be reused between tests without
// meeting old contents.
class ProjectSectionsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    std::string PathOf(const std::string& name) const
    {
        return dir.filePath(QString::fromStdString(name)).toStdString();
    }

    QTemporaryDir dir;
};

// Whatever the file holds, replacing the logs gives the file (and the changed flag) that the
// store gives when it reads everything.
TEST_F(ProjectSectionsTest, SavesWhatTheStoreSaves)
{
    // A log far longer than the three lines that replace it, so almost all of its bytes must go
    // while the sections around it stay.
    std::string big = "[Log]\r\nCount=40000\r\n";
    for (int i = 1; i <= 40000; ++i)
        big += std::to_string(i) + "=line\r\n";
    struct TCase {
        const char* name;
        std::string text;
    };
    // "same items" already holds exactly what is written below, title included, so it covers a
    // save with nothing to change. The others differ in content, line ends, section spelling or
    // layout.
    const TCase cases[] = {
        {"written form", "[Properties]\r\nTitle=A\r\n\r\n[Log]\r\nCount=2\r\n1=a\r\n2=b\r\n\r\n"
                         "[Notes]\r\nCount=0\r\n\r\n[Last]\r\nCount=1\r\n1=b\r\n\r\n"},
        {"same items", "[Properties]\r\nTitle=T\r\n\r\n[Log]\r\nCount=3\r\n1=a\r\n2=b\r\n3=c\r\n\r\n"
                       "[Last]\r\nCount=1\r\n1=c\r\n\r\n"},
        {"same count, other items", "[Log]\r\nCount=3\r\n1=x\r\n2=b\r\n3=c\r\n[Last]\r\nCount=1\r\n1=y\r\n"},
        {"another key in the log", "[Log]\r\nCount=1\r\nx=1\r\n1=a\r\n[Last]\r\nCount=0\r\n"},
        {"other line ends and blank lines", "[Log]\nCount=2\n\n1=a\r2=b\n\x1A\n[Z]\nz=1\n[Last]\rCount=0"},
        {"blank line among the items", "[Log]\r\nCount=2\r\n1=a\r\n\r\n2=b\r\n"},
        {"count says more", "[Log]\r\nCount=3\r\n1=a\r\n2=b\r\n"},
        {"count with a leading zero", "[Log]\r\nCount=02\r\n1=a\r\n2=b\r\n"},
        {"no line end at the end", "[Log]\r\nCount=2\r\n1=a\r\n2=b"},
        {"twice, any case", "[LOG]\r\nCount=1\r\n1=a\r\n[Log]\r\nCount=1\r\n1=b\r\n[last]\r\n"},
        {"first of the name in another form", "[Log]\nCount=1\n1=a\n[LOG]\r\nCount=1\r\n1=b\r\n"},
        {"no logs", "\xEF\xBB\xBF[Properties]\r\nTitle=T\r\n"},
        {"byte-order mark before a log", "\xEF\xBB\xBF[Log]\r\nCount=1\r\n1=a\r\n"},
        {"a long log", "[Properties]\r\nTitle=T\r\n" + big + "[tag_A]\r\nv=1\r\n"},
    };
    const TLogLines log{"a", "b", "c"};
    const TLogLines last{"c"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = PathOf("save.ini");
        WriteText(path, c.text);
        bool storeChanged = false;
        {
            // There is no call to Save: the store's changes are expected on disk once the block
            // ends, which is why the file is read after it and Changed() inside it.
            TBigIniFile ini(path);
            ini.WriteString("Properties", "Title", "T");
            ini.WriteNumberedList("Log", log.ToList());
            ini.WriteNumberedList("Last", last.ToList());
            storeChanged = ini.Changed();
        }
        const std::string expected = ReadText(path);
        // Puts the starting text back, since the store has just replaced it. Both ways must begin
        // from the same bytes.
        WriteText(path, c.text);
        TProjectFile file(path);
        // The title goes through the store while the logs go through WriteLog, so the two kinds of
        // change have to come together in one file.
        file.Store().WriteString("Properties", "Title", "T");
        file.WriteLog("Log", log);
        file.WriteLog("Last", last);
        // Asked before Save, just as the store was asked before its block ended, so both flags
        // describe changes still waiting to be written.
        EXPECT_EQ(file.Changed(), storeChanged);
        file.Save();
        EXPECT_EQ(ReadText(path), expected);
    }
}

// A log read and added to saves its old lines as read and the new ones after them, whether or
// not anything looked at the old ones.
TEST_F(ProjectSectionsTest, LogAddedToSavesOldAndNewLines)
{
    const std::string path = PathOf("p.mgproj");
    const std::string notes = "[Notes]\r\nCount=1\r\n1=n\r\n\r\n";
    WriteText(path, "[Log]\r\nCount=2\r\n1=a\r\n2=b=c [d]\r\n\r\n" + notes);
    for (const bool lookFirst : {false, true}) {
        SCOPED_TRACE(lookFirst);
        TLogLines log;
        // The project file is a temporary that is gone at the end of this statement, so the log
        // has to remain usable without it. The lower-case name must find [Log].
        TProjectFile(path).ReadLog("log", log);
        if (lookFirst) {
            EXPECT_EQ(log.ToList(), (TStringList{"a", "b=c [d]"}));
        }
        // One appended text stays one line: CR and LF each become a blank, so it is saved as "3=x
        // y" and Count goes from 2 to 3.
        log.Append("x\r\ny");
        TProjectFile file(path);
        file.WriteLog("Log", log);
        file.Save();
        EXPECT_EQ(ReadText(path),
                  "[Log]\r\nCount=3\r\n1=a\r\n2=b=c [d]\r\n3=x  y\r\n\r\n" + notes);
        // Restores the two-line log for the second pass, which would otherwise start with three
        // lines.
        WriteText(path, "[Log]\r\nCount=2\r\n1=a\r\n2=b=c [d]\r\n\r\n" + notes);
    }
}

// The sections that are not logs read as the store reads them, whatever line ends surround a
// long log.
TEST_F(ProjectSectionsTest, OtherSectionsReadAsTheStoreReadsThem)
{
    std::string log = "[Log]\r\nCount=4000\r\n";
    for (int i = 1; i <= 4000; ++i)
        log += std::to_string(i) + "=abcdef\r\n";
    // Mixes line ends on purpose: CR LF up to the long log, CR alone in [Notes], LF after that,
    // and no line end at the very end. The file also begins with a byte-order mark.
    const std::string text = "\xEF\xBB\xBF[Properties]\r\nTitle=t\r\n" + log +
                             "[Notes]\rCount=1\r1=n\r[Last]\n1=x\n[tag_A]\nv=1";
    const std::string path = PathOf("mixed.mgproj");
    WriteText(path, text);
    const TBigIniFile whole(path);
    TProjectFile file(path);
    // The store inside the project file must still list [Log], in its place, even though the log's
    // lines are handled separately.
    EXPECT_EQ(file.Store().ReadSections(), whole.ReadSections());
    for (const char* section : {"Properties", "Notes", "Last", "tag_A"}) {
        TStringList a, b;
        whole.ReadSectionValues(section, a);
        file.Store().ReadSectionValues(section, b);
        EXPECT_EQ(a, b) << section;
    }
    TLogLines lines;
    file.ReadLog("Log", lines);
    EXPECT_EQ(lines.Count(), 4000u);
    // Keys count from 1 and the lines from 0, so index 3999 is the item with key 4000.
    EXPECT_EQ(lines[3999], "abcdef");
    EXPECT_EQ(ReadText(path), text);  // reading wrote nothing
}

TEST_F(ProjectSectionsTest, NotesAndCustomTags)
{
    const std::string path = PathOf("tags.mgproj");
    WriteText(path, "[Log]\r\nCount=1\r\n1=kept\r\n\r\n[MojoTags]\r\nCount=1\r\n1=Greeting\r\n\r\n");
    {
        TProjectFile file(path);
        file.WriteNotes({"first", "second"});
        file.SetTag("greeting", {"Hello"});  // listed already, in another case
        // A name not yet listed is added at the end of [MojoTags], which takes Count from 1 to 2.
        file.SetTag("Name", {"Ann", "Lee"});
        file.Save();
    }
    // Sections already there keep their places and new ones follow in the order they were written.
    // The list keeps the spelling "Greeting", while the tag's own section takes the spelling given
    // to SetTag.
    EXPECT_EQ(ReadText(path),
              "[Log]\r\nCount=1\r\n1=kept\r\n\r\n"
              "[MojoTags]\r\nCount=2\r\n1=Greeting\r\n2=Name\r\n\r\n"
              "[Notes]\r\nCount=2\r\n1=first\r\n2=second\r\n\r\n"
              "[tag_greeting]\r\nTagName=greeting\r\nCount=1\r\n1=Hello\r\n\r\n"
              "[tag_Name]\r\nTagName=Name\r\nCount=2\r\n1=Ann\r\n2=Lee\r\n\r\n");

    const TProjectFile source(path);
    EXPECT_EQ(source.Notes(), (TStringList{"first", "second"}));
    EXPECT_EQ(source.TagNames(), (TStringList{"Greeting", "Name"}));
    EXPECT_EQ(source.TagLines("GREETING"), TStringList{"Hello"});

    const std::string target = PathOf("target.mgproj");
    {
        TProjectFile file(target);
        // The target file does not exist yet. The import copies the tag's section and returns its
        // lines, but adds no [MojoTags] list to the target.
        EXPECT_EQ(file.ImportTag(source, "Name"), (TStringList{"Ann", "Lee"}));
        file.Save();
    }
    EXPECT_EQ(ReadText(target), "[tag_Name]\r\nTagName=Name\r\nCount=2\r\n1=Ann\r\n2=Lee\r\n\r\n");
    {
        TProjectFile file(target);
        // Found in spite of the different case. The tag was the only section, so the saved file
        // ends up empty.
        file.DeleteTag("name");
        file.Save();
    }
    EXPECT_EQ(ReadText(target), "");
}

TEST_F(ProjectSectionsTest, FileThatCannotBeReadOrWrittenIsAnError)
{
    const std::string folder = PathOf("folder.mgproj");
    QDir().mkdir(QString::fromStdString(folder));
    try {
        // A folder already fails when it is opened for reading, in the constructor, so the line
        // after it is reached only if no error was thrown.
        TProjectFile file(folder);
        ADD_FAILURE() << "no error";
    } catch (const TIniIoError& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot read \"" + folder + "\": Is a directory");
    }

    const std::string path = PathOf("missing/p.mgproj");
    // A path that does not exist is no error here, even with its folder missing: the project
    // simply starts empty, and the failure comes with Save.
    TProjectFile file(path);
    const TLogLines log{"a"};
    file.WriteLog("Log", log);
    try {
        file.Save();
        ADD_FAILURE() << "no error";
    } catch (const TIniIoError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Cannot write \"" + path + "\": No such file or directory");
    }
    // After a failed save the changes still count as unsaved, so the caller can tell that they
    // have not reached the disk.
    EXPECT_TRUE(file.Changed());
}

} // namespace
} // namespace mivo
