// The version information: the program's own block as the build made it, and the answers for
// a block that lacks parts or is missing altogether.
#include <gtest/gtest.h>

#include "ui/about/version_info.h"

namespace mivo {
namespace {

// Tests the version information from two sides. The first test reads the block the build put into
// the program and compares it with the project's version macros. The second hands over blocks made
// by hand, each lacking one part, and expects zeros and empty texts in place of errors.
TEST(VersionInfoTest, TheProgramsOwnBlockCarriesTheProjectVersion)
{
    const TVersionInfo info;
    // Fatal, since the values below would only be the fallbacks for a missing block.
    ASSERT_TRUE(info.Loaded());
    // The CMake project version has three parts; the fourth reads 0.
    EXPECT_EQ(info.FileVersionString(), std::string(MIVO_VERSION) + ".0");
    EXPECT_EQ(ProgramVersion(), info.FileVersionString());
    // The version is one number with the major part from bit 48 upwards, so the shift leaves the
    // major part alone.
    EXPECT_EQ(info.FileVersion() >> 48, std::uint64_t(MIVO_VERSION_MAJOR));
    EXPECT_EQ(info.GetVersionString("ProductVersion"), MIVO_VERSION);
    // Names of strings are found in any letter case.
    EXPECT_EQ(info.GetVersionString("productversion"), MIVO_VERSION);
    for (const char* key : {"FileDescription", "Comments", "LegalCopyright"})
        EXPECT_FALSE(info.GetVersionString(key).empty()) << key;
    // Fatal, because Translation(0) is dereferenced below.
    ASSERT_EQ(info.TranslationCount(), 1);
    EXPECT_EQ(info.Translation(0)->language, 0x0409);
    EXPECT_EQ(info.Translation(0)->codePage, 0x04E4);
}

TEST(VersionInfoTest, MissingPartsGiveZeroAndEmptyTexts)
{
    TVersionBlock full;
    // 65535 is the largest value a 16-bit part can hold; it must be printed unsigned and whole.
    full.fileVersion = std::array<std::uint16_t, 4>{2, 65535, 0, 7};
    full.translations = {{0x0407, 0x04B0}};
    // The key contains the translation's language and code page, four hex digits each: 0x0407 and
    // 0x04B0 give "040704b0".
    full.strings = {{"\\StringFileInfo\\040704b0\\Comments", "Hallo"}};
    // Each variant is a copy of the complete block, so it differs from it in exactly one part.
    TVersionBlock noFixed = full;
    noFixed.fileVersion.reset();
    TVersionBlock noTranslation = full;
    // The strings stay in the block, but without a translation there is nothing to build their key
    // from, so the comment is expected to be empty.
    noTranslation.translations.clear();

    struct TCase {
        const char* name;
        std::optional<TVersionBlock> block;
        std::string version;
        std::string comments;
    } cases[] = {
        {"complete", full, "2.65535.0.7", "Hallo"},
        {"no fixed record", noFixed, "0.0.0.0", "Hallo"},
        {"no translation", noTranslation, "2.65535.0.7", ""},
        {"no block", std::nullopt, "0.0.0.0", ""},
    };
    for (const TCase& c : cases) {
        const TVersionInfo info(c.block);
        EXPECT_EQ(info.FileVersionString(), c.version) << c.name;
        EXPECT_EQ(info.GetVersionString("Comments"), c.comments) << c.name;
        EXPECT_EQ(info.GetVersionString("ProductVersion"), "") << c.name;
        // The complete block has one translation, so index 1 is already past the end.
        EXPECT_EQ(info.GetVersionString("Comments", 1), "") << c.name;
        // A negative index must give nothing, just like one past the end.
        EXPECT_FALSE(info.Translation(-1)) << c.name;
    }
}

} // namespace
} // namespace mivo
