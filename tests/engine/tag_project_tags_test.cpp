#include "engine/tag_project_tags.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "base/text_helpers.h"
#include "engine/tag_scan.h"
#include "project/ini_store.h"
#include "project/project_sections.h"
#include "test_files.h"

namespace mivo {
namespace {

using test::ReadText;
using test::WriteText;

// The custom tags as the expansion finds them: each name with its value, and for each name the
// tag a lookup gives.
std::vector<std::string> Seen(const TProjectTags& tags)
{
    std::vector<std::string> seen;
    for (const TCustomTag& tag : tags.customTags) {
        const int found = tags.FindCustom(tag.upper, TagNameHash(tag.upper));
        seen.push_back(tag.tag + "=" + tag.value + " found as " +
                       (found < 0 ? "nothing" : tags.customTags[std::size_t(found)].tag));
    }
    return seen;
}

class ProjectTagCache : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp_.isValid());
        path_ = tmp_.path().toStdString() + "/p.mgproj";
    }

    QTemporaryDir tmp_;
    std::string path_;
};

// What a tag set through the cache looks like at once must be what reading the saved file
// gives, in every way the list of names and a tag's sections can meet; and the file is not
// touched before the save.
TEST_F(ProjectTagCache, TagsSetAreSeenAtOnceAsTheSavedFileGivesThem)
{
    struct TSet {
        std::string name;
        TStringList lines;
    };
    struct TCase {
        const char* name;
        std::string tags;  // the file's sections after [Properties]
        std::vector<TSet> sets;
        std::vector<std::string> seen;
    };
    const std::string motto = "[MojoTags]\r\nCount=1\r\n1=Motto\r\n\r\n"
                              "[tag_Motto]\r\nTagName=Motto\r\nCount=1\r\n1=old\r\n";
    std::vector<TSet> many;
    std::vector<std::string> manySeen;
    for (int i = 0; i < 40; ++i) {
        const std::string name = "T" + std::to_string(i);
        many.push_back({name, {"v" + std::to_string(i)}});
        manySeen.push_back("#" + name + "#=v" + std::to_string(i) + " found as #" + name + "#");
    }
    const TCase cases[] = {
        {"new tag in a file without tags", "", {{"Motto", {"new"}}},
         {"#Motto#=new found as #Motto#"}},
        {"listed tag, new value", motto, {{"Motto", {"new"}}}, {"#Motto#=new found as #Motto#"}},
        {"listed in another case: one tag", motto, {{"MOTTO", {"new"}}},
         {"#Motto#=new found as #Motto#"}},
        {"listed with # marks: listed again without",
         "[MojoTags]\r\nCount=1\r\n1=#Motto#\r\n\r\n[tag_Motto]\r\nCount=1\r\n1=old\r\n",
         {{"Motto", {"new"}}},
         {"#Motto#=new found as #Motto#", "#Motto#=new found as #Motto#"}},
        {"listed twice", "[MojoTags]\r\nCount=2\r\n1=Motto\r\n2=motto\r\n", {{"Motto", {"x"}}},
         {"#Motto#=x found as #Motto#", "#motto#=x found as #Motto#"}},
        {"blank lines dropped, the rest joined", "", {{"Motto", {"", "one", " ", "two", ""}}},
         {"#Motto#=one\r\ntwo found as #Motto#"}},
        {"set twice: the last stays", motto, {{"Motto", {"first"}}, {"motto", {"second"}}},
         {"#Motto#=second found as #Motto#"}},
        {"no name: nothing to see", motto, {{"", {"x"}}}, {"#Motto#=old found as #Motto#"}},
        {"many new tags", "", many, manySeen},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = "[Properties]\r\nTitle=T\r\n\r\n" + c.tags;
        WriteText(path_, before);
        TProjectTagCache cache;
        cache.Get(path_);
        for (const TSet& set : c.sets)
            cache.SetTag(path_, set.name, set.lines);
        EXPECT_EQ(Seen(cache.Get(path_)), c.seen);
        EXPECT_EQ(ReadText(path_), before);
        EXPECT_TRUE(cache.HasUnsaved());

        cache.Save();
        EXPECT_FALSE(cache.HasUnsaved());
        EXPECT_EQ(Seen(cache.Get(path_)), c.seen);
        TProjectTagCache fresh;
        EXPECT_EQ(Seen(fresh.Get(path_)), c.seen);
    }
}

// Another program writes the file between a tag's setting and the save: the next look takes in
// its change with the tag still set, and the save keeps both.
TEST_F(ProjectTagCache, AnotherProgramsChangeBeforeTheSaveIsKept)
{
    WriteText(path_, "[Properties]\r\nTitle=T\r\n\r\n");
    TProjectTagCache cache;
    cache.SetTag(path_, "Mine", {"set by the run"});
    WriteText(path_, "[Properties]\r\nTitle=T\r\n\r\n[Notes]\r\nCount=1\r\n1=a note\r\n\r\n"
                     "[MojoTags]\r\nCount=1\r\n1=Theirs\r\n\r\n"
                     "[tag_Theirs]\r\nTagName=Theirs\r\nCount=1\r\n1=set by another\r\n");
    cache.LookAgain();
    const std::vector<std::string> both = {"#Theirs#=set by another found as #Theirs#",
                                           "#Mine#=set by the run found as #Mine#"};
    EXPECT_EQ(Seen(cache.Get(path_)), both);
    EXPECT_EQ(cache.Get(path_).notes, "a note");

    // Changed once more, without a look in between.
    WriteText(path_, ReadText(path_) + "\r\n[Extra]\r\nk=v\r\n");
    cache.Save();
    const TProjectFile saved(path_);
    EXPECT_EQ(saved.Store().ReadString("Extra", "k", ""), "v");
    EXPECT_EQ(saved.TagLines("Mine"), TStringList{"set by the run"});
    TProjectTagCache fresh;
    EXPECT_EQ(Seen(fresh.Get(path_)), both);
}

// The file cannot be read for a while (a folder stands in its place): a look and the save
// fail with an error, the tag stays set, and the save once the file is back writes it.
TEST_F(ProjectTagCache, AFileThatCannotBeReadKeepsTheTagForALaterSave)
{
    WriteText(path_, "[Properties]\r\nTitle=T\r\n\r\n");
    TProjectTagCache cache;
    cache.SetTag(path_, "Mine", {"kept"});
    const QString path = QString::fromStdString(path_);
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkdir(path));
    cache.LookAgain();
    EXPECT_THROW(cache.Get(path_), TIniIoError);
    EXPECT_THROW(cache.Save(), TIniIoError);
    EXPECT_TRUE(cache.HasUnsaved());

    ASSERT_TRUE(QDir().rmdir(path));
    WriteText(path_, "[Properties]\r\nTitle=Back\r\n\r\n");
    cache.Save();
    const TProjectFile saved(path_);
    EXPECT_EQ(saved.Store().ReadString("Properties", "Title", ""), "Back");
    EXPECT_EQ(saved.TagLines("Mine"), TStringList{"kept"});
}

} // namespace
} // namespace mivo
