/*
 * Builds a version block from macros set by the build and answers questions about it. TVersionInfo
 * keeps the block in buffer_ and points fixedInfo_ and translations_ into it, so the block has to
 * stay unchanged after construction. The number comes from four 16-bit parts, the texts from a
 * list searched by path. TranslationKey forms that path both when entries are stored and when they
 * are looked up, which keeps the two in step.
 */
#include "ui/about/version_info.h"

#include <cstdio>

#include "base/text_helpers.h"

// cmake/version.cmake gives this file the program's details.
#if !defined(MIVO_FILE_VERSION_MAJOR) || !defined(MIVO_COPYRIGHT)
#error "The program's details are missing: CMakeLists.txt must include cmake/version.cmake"
#endif

namespace mivo {

namespace {

constexpr TVersionTranslation kProgramTranslation{0x0409, 0x04E4};

std::string TranslationKey(const TVersionTranslation& pair)
{
    char key[16];
    // Each half is a 16-bit value padded to four hex digits, so the key has eight characters:
    // 0x0409 and 0x04E4 give "040904e4".
    std::snprintf(key, sizeof key, "%.4x%.4x", unsigned(pair.language), unsigned(pair.codePage));
    return key;
}

} // namespace

TVersionBlock ProgramVersionBlock()
{
    TVersionBlock block;
    block.fileVersion = std::array<std::uint16_t, 4>{
        MIVO_FILE_VERSION_MAJOR, MIVO_FILE_VERSION_MINOR, MIVO_FILE_VERSION_PATCH,
        MIVO_FILE_VERSION_BUILD};
    block.translations.push_back(kProgramTranslation);
    const std::string table = "\\StringFileInfo\\" + TranslationKey(kProgramTranslation) + "\\";
    const std::pair<const char*, const char*> entries[] = {
        {"CompanyName", "the mivoTextGen developers"},
        {"FileDescription", MIVO_FILE_DESCRIPTION},
        {"FileVersion", MIVO_PRODUCT_VERSION},
        {"InternalName", "mivotextgen"},
        {"LegalCopyright", MIVO_COPYRIGHT},
        {"OriginalFilename", "mivotextgen"},
        {"ProductName", MIVO_PRODUCT_NAME},
        {"ProductVersion", MIVO_PRODUCT_VERSION},
        {"Comments", MIVO_COMMENTS},
    };
    for (const auto& [key, value] : entries)
        block.strings.emplace_back(table + key, value);
    return block;
}

TVersionInfo::TVersionInfo() : TVersionInfo(ProgramVersionBlock()) {}

TVersionInfo::TVersionInfo(std::optional<TVersionBlock> block) : buffer_(std::move(block))
{
    if (!buffer_)
        return;
    // A block counts as loaded even without a version record or translations; fixedInfo_ then
    // stays null or the count 0, and the questions below answer 0 or none.
    loaded_ = true;
    if (buffer_->fileVersion)
        fixedInfo_ = &*buffer_->fileVersion;
    if (!buffer_->translations.empty()) {
        translations_ = buffer_->translations.data();
        translationCount_ = static_cast<int>(buffer_->translations.size());
    }
}

std::uint64_t TVersionInfo::FileVersion() const
{
    if (!loaded_ || !fixedInfo_)
        return 0;
    const auto& v = *fixedInfo_;
    const std::uint64_t high = (std::uint64_t(v[0]) << 16) | v[1];
    const std::uint64_t low = (std::uint64_t(v[2]) << 16) | v[3];
    return (high << 32) | low;
}

std::string TVersionInfo::FileVersionString() const
{
    const std::uint64_t version = FileVersion();
    char text[32];
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", int((version >> 48) & 0xFFFF),
                  int((version >> 32) & 0xFFFF), int((version >> 16) & 0xFFFF),
                  int(version & 0xFFFF));
    return text;
}

std::optional<TVersionTranslation> TVersionInfo::Translation(int index) const
{
    // Also guards the pointer: while translations_ is null the count is 0, so every index is
    // refused.
    if (!loaded_ || index < 0 || index >= translationCount_)
        return std::nullopt;
    return translations_[index];
}

std::string TVersionInfo::GetVersionString(std::string_view key, int translationIndex) const
{
    const std::optional<TVersionTranslation> pair = Translation(translationIndex);
    if (!pair)
        return {};
    // The resource's lookup ignores letter case.
    const std::string path =
        "\\StringFileInfo\\" + TranslationKey(*pair) + "\\" + std::string(key);
    // Searched in order, so the first entry wins if two paths differ only in letter case.
    for (const auto& [entry, value] : buffer_->strings)
        if (SameTextNoCase(entry, path))
            return value;
    return {};
}

std::string ProgramVersion()
{
    // Made from the four numeric parts, not from the "FileVersion" text, which comes from a
    // separate macro.
    return TVersionInfo().FileVersionString();
}

std::string MakerSiteAddress()
{
    return MIVO_MAKER_SITE;
}

std::string FeedbackAddress()
{
    return MIVO_FEEDBACK_ADDRESS;
}

std::string DefaultUpdateBaseAddress()
{
    return MIVO_UPDATE_BASE_ADDRESS;
}

} // namespace mivo
