/*
 * Checks an ini store by comparing what it reads, and what it leaves on disk, with exact expected
 * text. Typically a test writes raw bytes with WriteText, opens a TBigIniFile on them, calls its
 * reads or writes, and compares the outcome through ReadText or a second store. Releasing a store
 * flushes its pending changes, so the inner blocks matter: the file shows the result only after
 * the closing brace or an explicit flush. The expected texts also fix the written form, CR LF line
 * ends and an empty line after a section.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <unistd.h>

#include "project/ini_store.h"
#include "test_files.h"

namespace mivo {
namespace {

using test::ReadText;
using test::WriteText;

// Gives a test a fresh folder and helpers for the files in it. GoogleTest builds a new fixture
// object per test, so fixed names such as read.ini cannot collide between tests. Stores declared
// in a test body are released before the folder is removed.
class IniStoreTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so nothing is written under a folder
    // that could not be created.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    std::string PathOf(const std::string& name) const
    {
        return dir.filePath(QString::fromStdString(name)).toStdString();
    }

    // Writes the file and dates it back an hour, so a rewrite shows in its time stamp.
    static void WriteOldFile(const std::string& path, const std::string& content)
    {
        WriteText(path, content);
        QFile file(QString::fromStdString(path));
        // QFile sets a time stamp only on an open file. A failed ASSERT_TRUE leaves just this
        // helper, not the calling test, and requires the helper to return void.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // An hour is far more than the resolution of file time stamps; with the present time, a
        // rewrite moments later could end up with an equal stamp.
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                     QFileDevice::FileModificationTime));
    }

    // Builds a new QFileInfo per call, since a kept object could answer from its cache after the
    // file was rewritten.
    static QDateTime Stamp(const std::string& path)
    {
        return QFileInfo(QString::fromStdString(path)).lastModified();
    }

    QTemporaryDir dir;
};

TEST_F(IniStoreTest, ReadsValuesAsWritten)
{
    struct TCase {
        const char* name;
        std::string content;
        std::string section;
        std::string key;
        // The text <default> stands for a key that was not found, which keeps it apart from a key
        // found with an empty value.
        std::string expected;
    };
    // Names match without regard to case beyond ASCII too: the bytes C3 84 and C3 A4 are one
    // letter in its two cases. A line is split at its first =, so Key=a=b gives the value a=b. In
    // "[B] " the blank after the bracket keeps the line from opening a section, so the K=v below
    // it still belongs to A.
    const TCase cases[] = {
        {"plain value", "[S]\r\nKey=v\r\n", "S", "Key", "v"},
        {"names without regard to case", "[props]\r\nTITLE=x\r\n", "Props", "title", "x"},
        {"non-ASCII names", "[\xC3\x84rger]\r\n\xC3\xA9t\xC3\xA9=x\r\n", "\xC3\xA4RGER",
         "\xC3\x89T\xC3\x89", "x"},
        {"empty value is not the default", "[S]\r\nKey=\r\n", "S", "Key", ""},
        {"blank before = is part of the key", "[S]\r\nKey =v\r\n", "S", "Key", "<default>"},
        {"blanks of the value are kept", "[S]\r\nKey= v \r\n", "S", "Key", " v "},
        {"value holding =", "[S]\r\nKey=a=b\r\n", "S", "Key", "a=b"},
        {"first of two equal keys", "[S]\r\nkey=1\r\nKEY=2\r\n", "S", "Key", "1"},
        {"blanks inside the brackets", "[ S ]\r\nK=v\r\n", " S ", "K", "v"},
        {"not trimmed section", "[ S ]\r\nK=v\r\n", "S", "K", "<default>"},
        {"empty section name", "[]\r\nK=v\r\n", "", "K", "v"},
        {"blank after ] is no header", "[A]\r\nx=1\r\n[B] \r\nK=v\r\n", "A", "K", "v"},
        {"lines above the first header", "K=top\r\n[S]\r\nJ=v\r\n", "S", "K", "<default>"},
        {"CR, LF and no last line end", "[S]\rA=1\nB=2\r\nC=3", "S", "C", "3"},
        {"semicolon line is an ordinary line", "[S]\r\n;K=v\r\n", "S", ";K", "v"},
        {"byte-order mark", "\xEF\xBB\xBF[S]\r\nK=v\r\n", "S", "K", "v"},
        {"missing section", "[S]\r\nK=v\r\n", "T", "K", "<default>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = PathOf("read.ini");
        WriteText(path, c.content);
        TBigIniFile ini(path);
        EXPECT_EQ(ini.ReadString(c.section, c.key, "<default>"), c.expected);
        // Loading these texts sets no changed flag, even where lines stand above the first header;
        // otherwise merely opening such a file would rewrite it on release.
        EXPECT_FALSE(ini.Changed());
    }
}

// Reads a whole section as raw lines. An empty line and a line holding a single 1A byte disappear,
// while two 1A bytes, a line without = and the would-be header "[B] " stay as lines of section A.
TEST_F(IniStoreTest, KeepsRawLinesAndDropsEmptyOnes)
{
    const std::string path = PathOf("lines.ini");
    WriteText(path, "[A]\r\nx=1\r\n\r\n\x1A\r\nno equals\r\n[B] \r\n\x1A\x1A\r\n[C]\r\n");
    TBigIniFile ini(path);
    // The list starts with an entry to show that ReadSectionValues appends to it and does not
    // clear it.
    TStringList lines{"kept"};
    ini.ReadSectionValues("a", lines);
    EXPECT_EQ(lines, (TStringList{"kept", "x=1", "no equals", "[B] ", "\x1A\x1A"}));
    // A line without = is kept as a raw line but is no key, so looking it up gives the default.
    EXPECT_EQ(ini.ReadString("A", "no equals", "<default>"), "<default>");
    // C has no lines, yet its header in the file is enough for it to be listed and to exist.
    EXPECT_EQ(ini.ReadSections(), (TStringList{"A", "C"}));
    EXPECT_TRUE(ini.SectionExists("c"));
}

// The first section of a name wins and the later ones are dropped whole, not merged, so B and C
// are lost. Dropping them sets the changed flag during loading, which makes the release rewrite
// the file although the test calls no write. The line above the first header goes in the same
// rewrite.
TEST_F(IniStoreTest, LaterSectionOfTheSameNameIsDroppedAndTheFileRewritten)
{
    const std::string path = PathOf("dup.ini");
    WriteText(path, "top=1\r\n[Sec]\r\nA=1\r\n[Other]\r\nO=1\r\n[SEC]\r\nB=2\r\n[sec]\r\nC=3\r\n");
    {
        TBigIniFile ini(path);
        EXPECT_TRUE(ini.Changed());
        EXPECT_EQ(ini.ReadSections(), (TStringList{"Sec", "Other"}));
        EXPECT_EQ(ini.ReadString("sec", "B", "<default>"), "<default>");
    }
    EXPECT_EQ(ReadText(path), "[Sec]\r\nA=1\r\n\r\n[Other]\r\nO=1\r\n\r\n");
}

TEST_F(IniStoreTest, WritesSectionsInOrderWithCrLf)
{
    const std::string path = PathOf("new.ini");
    {
        TBigIniFile ini(path);
        ini.WriteString("Properties", "Title", "Mivo");
        ini.WriteString("Empty", "K", "v");
        // The key is found in another letter case. With its one line gone, the section is left out
        // of the written file altogether, header included.
        ini.DeleteKey("Empty", "k");
        ini.WriteNumberedList("Notes", {"first", "second"});
        // The name in another letter case finds the existing section, so the line joins
        // [Properties], whose spelling stays as first written, and no second section appears.
        ini.WriteBool("properties", "Recurse", true);
        ini.WriteInteger("Properties", "Size", -12);
    }
    EXPECT_EQ(ReadText(path),
              "[Properties]\r\nTitle=Mivo\r\nRecurse=1\r\nSize=-12\r\n\r\n"
              "[Notes]\r\nCount=2\r\n1=first\r\n2=second\r\n\r\n");
    // A section whose last line was deleted reads as missing.
    TBigIniFile reread(path);
    EXPECT_FALSE(reread.SectionExists("Empty"));
}

// The changed flag decides whether a release touches the disk. Three stages show it: a file that
// does not exist, writes equal to the stored values, and real changes.
TEST_F(IniStoreTest, NothingChangedMeansNoWrite)
{
    // A store that was never changed creates no file.
    const std::string missing = PathOf("missing.ini");
    {
        TBigIniFile ini(missing);
        EXPECT_EQ(ini.ReadString("S", "K", "d"), "d");
        // Deleting a key or section that is not there must not count as a change, or the release
        // would create the file.
        ini.DeleteKey("S", "K");
        ini.EraseSection("S");
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString(missing)));

    // Writing what is already stored leaves content and time stamp alone.
    const std::string path = PathOf("same.ini");
    const std::string content =
        "[Properties]\r\nTitle=Mivo\r\nRecurse=1\r\nSize=7\r\n\r\n"
        "[Notes]\r\nCount=2\r\n1=a\r\n2=b\r\n\r\n";
    // The old stamp is what proves the absence of a write: a rewrite with equal content would pass
    // the text comparison but not the stamp comparison.
    WriteOldFile(path, content);
    const QDateTime stamp = Stamp(path);
    {
        TBigIniFile ini(path);
        // Section names in another letter case are no change here, whereas a key spelled
        // differently is, as the SIZE write further down shows.
        ini.WriteString("properties", "Title", "Mivo");
        ini.WriteBool("Properties", "Recurse", true);
        ini.WriteInteger("Properties", "Size", 7);
        ini.WriteNumberedList("notes", {"a", "b"});
        EXPECT_FALSE(ini.Changed());
    }
    EXPECT_EQ(ReadText(path), content);
    EXPECT_EQ(Stamp(path), stamp);

    // A real change rewrites it; so does the key in another letter case.
    {
        TBigIniFile ini(path);
        ini.WriteString("Properties", "Title", "mivo");
        // The value is the same, but the key takes the new spelling; the line is replaced where it
        // stands, so SIZE keeps its place after Recurse.
        ini.WriteString("Properties", "SIZE", "7");
        EXPECT_TRUE(ini.Changed());
    }
    EXPECT_NE(Stamp(path), stamp);
    EXPECT_EQ(ReadText(path), "[Properties]\r\nTitle=mivo\r\nRecurse=1\r\nSIZE=7\r\n\r\n"
                              "[Notes]\r\nCount=2\r\n1=a\r\n2=b\r\n\r\n");
}

// An empty key turns a write into an erase of the named section, and the value is ignored. With
// section and key both empty, the write is a flush instead. The typed writes follow the same rule
// as WriteString.
TEST_F(IniStoreTest, EmptyKeyErasesTheSectionOrFlushes)
{
    const std::string path = PathOf("erase.ini");
    WriteText(path, "[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n");
    {
        TBigIniFile ini(path);
        ini.WriteInteger("a", "", 5);
        EXPECT_FALSE(ini.SectionExists("A"));
        ini.WriteString("B", "", "");
        EXPECT_FALSE(ini.SectionExists("B"));
        ini.WriteString("C", "k", "v");
        EXPECT_TRUE(ini.Changed());
        // The flush happens while the store is still open, so the file can be read before the
        // block ends, and the changed flag is clear again.
        ini.WriteString("", "", "");  // flushes
        EXPECT_FALSE(ini.Changed());
        EXPECT_EQ(ReadText(path), "[C]\r\nk=v\r\n\r\n");
        // Erasing the last section leaves nothing to write; the release then empties the file and
        // does not delete it.
        ini.WriteBool("C", "", false);
        EXPECT_FALSE(ini.SectionExists("C"));
    }
    EXPECT_EQ(ReadText(path), "");
}

// Integers may be decimal or hexadecimal, with 0x, 0X or $ in front and a sign before that. A text
// that is no complete number, blanks included, gives the caller's default.
TEST_F(IniStoreTest, IntegersAndFlags)
{
    struct TCase {
        const char* value;
        int asInteger;  // default 99
        bool flagDefaultFalse;
        bool flagDefaultTrue;
    };
    // Hexadecimal digits fill the 32 bits, so $ffffffff reads as -1, while decimal 2147483648 is
    // one past the largest int and gives the default 99. The smallest int is written as
    // -2147483647 - 1 because 2147483648 does not fit an int before the minus is applied.
    const TCase cases[] = {
        {"31", 31, true, true},
        {"0x1F", 31, true, true},
        {"0X1F", 31, true, true},
        {"$1F", 31, true, true},
        {"$ffffffff", -1, true, true},
        {"-5", -5, true, true},
        {"+7", 7, true, true},
        {"-0x10", -16, true, true},
        {"2147483647", 2147483647, true, true},
        {"-2147483648", -2147483647 - 1, true, true},
        {"2147483648", 99, false, true},
        {"0", 0, false, false},
        {"2", 2, true, true},
        {"12ab", 99, false, true},
        {"true", 99, false, true},
        {"", 99, false, true},
        {" 5", 99, false, true},
        {"5 ", 99, false, true},
        {"0x", 99, false, true},
        {"$", 99, false, true},
        {"--5", 99, false, true},
    };
    const std::string path = PathOf("numbers.ini");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        WriteText(path, std::string("[N]\r\nv=") + c.value + "\r\n");
        TBigIniFile ini(path);
        EXPECT_EQ(ini.ReadInteger("N", "v", 99), c.asInteger);
        // A flag is true for a nonzero integer, so 2 and -5 count as true. The word true is no
        // integer and falls back to the default; asking with both defaults tells a real value from
        // a fallback.
        EXPECT_EQ(ini.ReadBool("N", "v", false), c.flagDefaultFalse);
        EXPECT_EQ(ini.ReadBool("N", "v", true), c.flagDefaultTrue);
    }
    // Reopens the file left by the last case; the key and the section asked for here are absent
    // from it, so the defaults come back.
    TBigIniFile ini(path);
    EXPECT_EQ(ini.ReadInteger("N", "missing", -3), -3);
    EXPECT_TRUE(ini.ReadBool("missing", "v", true));
}

// Writes a list over an existing section and checks the raw lines that remain, plus whether the
// store counts it as a change. Old items go whatever the old count said, while keys that are not
// item numbers, such as 01 and 0, stay.
TEST_F(IniStoreTest, WriteNumberedListReplacesTheItems)
{
    struct TCase {
        const char* name;
        std::string section;  // raw lines of section "L" before, "" for none
        TStringList items;
        TStringList after;
        bool changed;
    };
    // The items are written after the other lines. From X=1, Count=2, 1=a, Y=2, 2=b the result is
    // X=1, Count=2, Y=2, 1=a, 2=b: Count keeps its place and 1=a moves behind Y. Writing the same
    // items over that layout is therefore no change, which the next case checks.
    const TCase cases[] = {
        {"new section", "", {"a"}, {"Count=1", "1=a"}, true},
        {"empty list", "Count=3\r\n1=a\r\n2=b\r\n3=c\r\n", {}, {"Count=0"}, true},
        {"same items", "Count=2\r\n1=a\r\n2=b\r\n", {"a", "b"}, {"Count=2", "1=a", "2=b"}, false},
        {"same items, other letter case", "Count=2\r\n1=a\r\n2=b\r\n", {"a", "B"},
         {"Count=2", "1=a", "2=B"}, true},
        {"fewer items", "Count=3\r\n1=a\r\n2=b\r\n3=c\r\n", {"a"}, {"Count=1", "1=a"}, true},
        {"more items", "Count=1\r\n1=a\r\n", {"a", "b"}, {"Count=2", "1=a", "2=b"}, true},
        {"other keys stay in place", "X=1\r\nCount=2\r\n1=a\r\nY=2\r\n2=b\r\n", {"a", "b"},
         {"X=1", "Count=2", "Y=2", "1=a", "2=b"}, true},
        {"same items in the written layout", "X=1\r\nCount=2\r\nY=2\r\n1=a\r\n2=b\r\n",
         {"a", "b"}, {"X=1", "Count=2", "Y=2", "1=a", "2=b"}, false},
        // No item of an old list stays behind, whatever its count said.
        {"item key beyond the old count goes", "Count=1\r\n1=a\r\n2=stale\r\n", {"a", "b"},
         {"Count=2", "1=a", "2=b"}, true},
        {"negative count", "Count=-1\r\n1=old\r\nX=1\r\n7=older\r\n", {"a"},
         {"Count=1", "X=1", "1=a"}, true},
        {"list with gaps", "Count=100\r\n1=first\r\n100=last\r\n", {"a", "b"},
         {"Count=2", "1=a", "2=b"}, true},
        {"keys that are no item numbers stay", "Count=1\r\n1=a\r\n01=z\r\n0=y\r\n", {},
         {"Count=0", "01=z", "0=y"}, true},
        {"second line of a key stays", "Count=1\r\n1=a\r\n1=old\r\n", {"b"},
         {"Count=1", "1=b"}, true},
        {"line breaks become blanks", "", {"a\r\nb", "c\rd\ne"}, {"Count=2", "1=a  b", "2=c d e"},
         true},
        {"line breaks become blanks in a written list", "Count=1\r\n1=a\r\n", {"x\ny"},
         {"Count=1", "1=x y"}, true},
        {"an empty list stays as it was", "Count=0\r\n", {}, {"Count=0"}, false},
        {"a count in other letter case", "count=1\r\n1=a\r\n", {"a"}, {"Count=1", "1=a"}, true},
    };
    const std::string path = PathOf("list.ini");
    // A project's logs are held as one text until looked into; the results are the same.
    for (const std::string name : {"L", "Log"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(name + ": " + c.name);
            // The neighbours [A] and [Z] show that replacing the list neither swallows nor adds a
            // section. Without a starting section the file holds just [Other], so the list makes
            // two sections; otherwise there are three.
            WriteText(path, c.section.empty() ? std::string("[Other]\r\nk=v\r\n")
                                              : "[A]\r\na=1\r\n[" + name + "]\r\n" + c.section +
                                                    "[Z]\r\nz=2\r\n");
            TBigIniFile ini(path);
            // The lower-case name must find the existing section, or a second one would be added
            // and the section count below would be wrong.
            ini.WriteNumberedList(LowerCase(name), c.items);
            // Has to be read before UpdateFile, because a successful flush clears the flag.
            EXPECT_EQ(ini.Changed(), c.changed);
            ini.UpdateFile();
            TBigIniFile reread(path);
            TStringList lines;
            reread.ReadSectionValues(name, lines);
            EXPECT_EQ(lines, c.after);
            EXPECT_EQ(reread.ReadSections().size(), c.section.empty() ? 2u : 3u);
        }
    }
}

// Other line ends and blank lines inside a list read the same, and a rewrite gives the usual form.
TEST_F(IniStoreTest, NumberedListOfAnyFormIsRewrittenInTheWrittenForm)
{
    const std::string path = PathOf("project.ini");
    WriteText(path, "[Log]\nCount=2\n1=a\n\n2=b\r[Z]\r\nz=1\r\n");
    {
        TBigIniFile ini(path);
        TStringList items;
        ini.ReadNumberedList("Log", items, "");
        EXPECT_EQ(items, (TStringList{"a", "b"}));
        ini.WriteNumberedList("Log", {"a", "b"});
        EXPECT_FALSE(ini.Changed());
        ini.WriteNumberedList("Log", {"a", "b", "c"});
    }
    EXPECT_EQ(ReadText(path), "[Log]\r\nCount=3\r\n1=a\r\n2=b\r\n3=c\r\n\r\n[Z]\r\nz=1\r\n\r\n");
}

// A store of a text reads it as a file and never writes one.
TEST_F(IniStoreTest, StoreOfATextHasNoFile)
{
    // The text holds a byte-order mark, a loose line, mixed line ends and a repeated section, so
    // it goes through the same clean-up as a file.
    TBigIniFile ini(TBigIniFile::TText{"\xEF\xBB\xBFloose\n[A]\r\nk=v\r[a]\nk=w\n[B]\n"});
    EXPECT_EQ(ini.ReadSections(), (TStringList{"A", "B"}));
    EXPECT_TRUE(ini.Changed());  // the duplicate went
    EXPECT_EQ(ini.SectionText(0), "[A]\r\nk=v\r\n\r\n");
    // B was read with a header but no lines, and such a section gives no text at all, not even its
    // header.
    EXPECT_EQ(ini.SectionText(1), "");
    // Without a file name the flush has nothing to write but still clears the changed flag.
    ini.UpdateFile();
    EXPECT_FALSE(ini.Changed());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// Takes the first list by value so that it can be extended and returned, which lets the expected
// lists below be built in one expression.
TStringList Joined(TStringList first, const TStringList& then)
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// The count decides how many items are read, and their numbers decide the order, not the order of
// the lines. A missing number gives the default, and the first of two lines with the same number
// wins. In Far, the count of 100 gives first, 98 defaults and last; item 101 lies past the count
// and is ignored.
TEST_F(IniStoreTest, ReadNumberedListAppendsItemsWithDefaults)
{
    const std::string path = PathOf("read_list.ini");
    WriteText(path,
              "[Gaps]\r\nCount=3\r\n1=x\r\n[Order]\r\n2=b\r\nCount=2\r\n1=a\r\n1=second a\r\n"
              "[Bad]\r\nCount=-1\r\n1=a\r\n[Log]\r\nCount=2\r\n1=one=1\r\n2=\r\n"
              "[Last]\r\nCount=2\r\n2=b\r\n1=a\r\n"
              // A count no section of its size can hold reads as many items as it has bytes.
              "[Absurd]\r\nCount=999999999\r\n1=a\r\n[Huge]\r\nCount=2147483647\r\n"
              // Keys far apart are all read; one more than a million items beyond the
              // section's bytes is damage.
              "[Far]\r\nCount=100\r\n1=first\r\n100=last\r\n101=beyond\r\n"
              "[Wild]\r\nCount=2147483647\r\n2147483647=z\r\n");
    TBigIniFile ini(path);
    struct TCase {
        const char* section;
        TStringList expected;
    };
    // Huge has one line of 16 characters plus CR LF, hence 18 defaults. Wild adds 2147483647=z
    // with its CR LF, 14 bytes more, hence 32. The limit keeps a damaged count from asking for
    // billions of items.
    const TCase cases[] = {
        {"Gaps", {"kept", "x", "?", "?"}},
        {"order", {"kept", "a", "b"}},
        {"Bad", {"kept"}},
        {"Missing", {"kept"}},
        {"log", {"kept", "one=1", ""}},
        {"Last", {"kept", "a", "b"}},
        // 22 bytes: "Count=999999999" and "1=a", each with its CR LF.
        {"Absurd", Joined({"kept", "a"}, TStringList(21, "?"))},
        {"Huge", Joined({"kept"}, TStringList(18, "?"))},
        {"Far", Joined(Joined({"kept", "first"}, TStringList(98, "?")), {"last"})},
        {"Wild", Joined({"kept"}, TStringList(32, "?"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        // Starts with an entry in each case, so a section that gives no items must leave the list
        // as it was.
        TStringList items{"kept"};
        ini.ReadNumberedList(c.section, items, "?");
        EXPECT_EQ(items, c.expected);
    }
}

// Line breaks in names and values become blanks, one per character, so CR LF gives the two blanks
// in "A  B". Without this, the text [Evil] in the value would start a section of its own on the
// next load.
TEST_F(IniStoreTest, NoWrittenValueChangesTheStructure)
{
    const std::string path = PathOf("inject.ini");
    {
        TBigIniFile ini(path);
        ini.WriteString("A\r\nB", "K\nX", "v\r[Evil]\nInjected=1");
    }
    EXPECT_EQ(ReadText(path), "[A  B]\r\nK X=v [Evil] Injected=1\r\n\r\n");
    TBigIniFile reread(path);
    EXPECT_EQ(reread.ReadSections(), (TStringList{"A  B"}));
    EXPECT_EQ(reread.ReadString("A  B", "K X", ""), "v [Evil] Injected=1");
}

// A flush that fails must lose nothing: the old file stays whole, the error names the path and the
// system's reason, and the flag stays set so that a later flush can try again.
TEST_F(IniStoreTest, FailedFlushKeepsTheOldFileAndTheChangedFlag)
{
    struct TCase {
        const char* name;
        std::string path;
        std::string reason;
        bool needsPermissions;
    };
    // The store's temporary file beside a file whose name has the longest length allowed
    // cannot be created, whoever runs the test.
    const std::string longName = PathOf(std::string(255, 'n'));
    QDir().mkdir(dir.filePath("locked"));
    const TCase cases[] = {
        {"name too long for the temporary file", longName, "File name too long", false},
        {"read-only folder", PathOf("locked/store.ini"), "Permission denied", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsPermissions && geteuid() == 0)
            continue;  // permissions do not stop root
        // The old file has to be written before the folder loses its write permission on the next
        // line.
        WriteText(c.path, "[S]\r\nK=old\r\n\r\n");
        QFile::setPermissions(dir.filePath("locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        {
            TBigIniFile ini(c.path);
            ini.WriteString("S", "K", "new");
            try {
                ini.UpdateFile();
                ADD_FAILURE() << "no error";
            } catch (const TIniIoError& error) {
                EXPECT_EQ(std::string(error.what()), "Cannot write \"" + c.path + "\": " + c.reason);
            }
            EXPECT_TRUE(ini.Changed());
        }  // the release swallows the same failure
        EXPECT_EQ(ReadText(c.path), "[S]\r\nK=old\r\n\r\n");
        // Gives the folder its write permission back; otherwise the temporary folder could not
        // delete the file in it.
        QFile::setPermissions(dir.filePath("locked"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
}

// A file that exists but cannot be read throws from the constructor. Treating it as empty would
// let a later flush replace its content.
TEST_F(IniStoreTest, UnreadableFileIsAnError)
{
    struct TCase {
        const char* name;
        std::string path;
        std::string reason;
        bool needsPermissions;
    };
    const std::string folder = PathOf("folder.ini");
    QDir().mkdir(QString::fromStdString(folder));
    const std::string unreadable = PathOf("unreadable.ini");
    WriteText(unreadable, "[S]\r\nK=v\r\n");
    // Done after the content is written, leaving the owner write permission alone.
    QFile::setPermissions(QString::fromStdString(unreadable), QFileDevice::WriteOwner);
    const TCase cases[] = {
        {"a folder", folder, "Is a directory", false},
        {"no read permission", unreadable, "Permission denied", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsPermissions && geteuid() == 0)
            continue;  // permissions do not stop root
        try {
            TBigIniFile ini(c.path);
            ADD_FAILURE() << "no error";
        } catch (const TIniIoError& error) {
            EXPECT_EQ(std::string(error.what()), "Cannot read \"" + c.path + "\": " + c.reason);
        }
    }
}

// With an empty name the store works in memory: values can be written and read back, and a flush
// clears the flag without creating a file.
TEST_F(IniStoreTest, EmptyFileNameReadsAndWritesNothing)
{
    TBigIniFile ini("");
    ini.WriteString("S", "K", "v");
    EXPECT_EQ(ini.ReadString("S", "K", ""), "v");
    EXPECT_TRUE(ini.Changed());
    ini.UpdateFile();
    EXPECT_FALSE(ini.Changed());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// Exercises the list beneath the store. A lookup starts at the last hit, so while duplicates exist
// the answer depends on the calls before it, and the order of these checks matters.
TEST(SectionList, LooksUpFromTheLastHitAndKeepsTheFirstOfEachName)
{
    TSectionList list;
    for (const char* name : {"a", "B", "A", "b", "c"})
        list.Add(name).lines.push_back(std::string("from ") + name);
    // Leaves the last hit at 4, the end of the list, which forces the next lookup to wrap around
    // to B at 1 before it can reach b at 3.
    EXPECT_EQ(list.IndexOf("C"), 4);
    EXPECT_EQ(list.IndexOf("b"), 1);  // wraps around to the first match after the start
    EXPECT_EQ(list.IndexOf("B"), 1);
    EXPECT_EQ(list.IndexOf("d"), -1);
    // Drops A and b, the later spellings of names already seen, so c moves from index 4 to 2. The
    // result tells whether something was removed, hence false on the second call.
    EXPECT_TRUE(list.RemoveDuplicates());
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list[0].lines, TStringList{"from a"});
    EXPECT_EQ(list[1].lines, TStringList{"from B"});
    EXPECT_EQ(list[2].name, "c");
    EXPECT_FALSE(list.RemoveDuplicates());
    list.Remove(2);
    // A lookup must still work after the list has shrunk.
    EXPECT_EQ(list.IndexOf("a"), 0);
}

} // namespace
} // namespace mivo
