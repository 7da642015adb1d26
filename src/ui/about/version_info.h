// The program's version information. A Windows program carries it as a version resource in its
// file; here the same details are compiled in from the build (cmake/version.cmake), and
// TVersionInfo keeps the resource's questions, so the About dialog and `--version` read them
// the same way.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mivo {

// One (language, code page) pair of the block's translation table.
struct TVersionTranslation {
    std::uint16_t language = 0;
    std::uint16_t codePage = 0;
};

// What a version-information block holds: the fixed record with the file version, the
// translation table and the string entries, each under its path
// ("\StringFileInfo\040904e4\ProductVersion").
struct TVersionBlock {
    std::optional<std::array<std::uint16_t, 4>> fileVersion;  // most significant part first
    std::vector<TVersionTranslation> translations;
    std::vector<std::pair<std::string, std::string>> strings;
};

class TVersionInfo {
public:
    // This program's own version information.
    TVersionInfo();
    // Another block; none stands for a file without version information.
    explicit TVersionInfo(std::optional<TVersionBlock> block);

    bool Loaded() const { return loaded_; }
    // High 32 bits: major << 16 | minor; low 32 bits: patch << 16 | build. 0 without a block.
    std::uint64_t FileVersion() const;
    // "%d.%d.%d.%d" of FileVersion, most significant part first.
    std::string FileVersionString() const;
    int TranslationCount() const { return translationCount_; }
    // The index-th pair, or none.
    std::optional<TVersionTranslation> Translation(int index) const;
    // The text of `key` in the string table of the index-th translation; empty when the pair
    // or the entry is missing.
    std::string GetVersionString(std::string_view key, int translationIndex = 0) const;

private:
    std::optional<TVersionBlock> buffer_;
    bool loaded_ = false;
    const std::array<std::uint16_t, 4>* fixedInfo_ = nullptr;
    const TVersionTranslation* translations_ = nullptr;
    int translationCount_ = 0;
};

// The block this build carries: the CMake project version and the product texts of
// cmake/version.cmake, in one translation (US English, Windows Latin-1).
TVersionBlock ProgramVersionBlock();

// The program's version as the About dialog shows it ("1.0.0.0"); `mivotextgen --version`
// prints it too.
std::string ProgramVersion();

// Addresses fixed at build time (cmake/version.cmake).
std::string MakerSiteAddress();
std::string FeedbackAddress();
std::string DefaultUpdateBaseAddress();

} // namespace mivo
