// The tags ExpandTags knows by name, and a one-pass look at which of them a text holds.
//
// Every step of an expansion replaces its tag with ReplaceAllNoCase over the whole text. Most
// steps find nothing, so the expansion first looks at each "#"-delimited piece of the text
// once and then runs only the steps whose tags are there. The look is exact: a piece counts
// as a tag when its upper case (UpperCase, the same folding ReplaceAllNoCase matches with)
// equals the tag's name, so no step that would have changed the text is ever skipped.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mivo {

// Fixed tags in the order the expansion handles them.
enum TFixedTag : int {
    // Property and file tags.
    ftTitle, ftAuthor, ftSubject, ftEMail, ftWebsite, ftCopywrite, ftTagLine, ftCreated,
    ftModifed, ftTags, ftSourceDir, ftDestDir, ftSourceFile, ftSourceExt, ftSourcePath,
    ftSourceFilePart, ftDestFile, ftDestExt, ftDestPath, ftDestFilePart, ftBoilerName, ftMask,
    // Notes.
    ftNotes,
    // Folder, system, date and time tags, then the escapes.
    ftWinDir, ftTempDir, ftTempFile, ftAppData, ftDesktop, ftPersonal, ftStartup, ftFonts,
    ftHistory, ftRecent, ftStartMenu, ftFavorites, ftCache, ftCookies, ftMyMusic, ftMyPictures,
    ftMyVideo, ftPrograms, ftSendTo, ftTemplates, ftSysDrive, ftSd, ftUser, ftComputer, ftStamp,
    ftDateTime, ftTime, ftDate, ftDay, ftMonth, ftYear, ftDayMonthYear, ftYearMonthDay, ftHour,
    ftHourMin, ftHourMinute, ftMinute, ftSecond, ftDayOfWeek, ftComma, ftSemicolon, ftAt,
    ftPerc, ftHash,
    // Variables.
    ftVar0, ftVar1, ftVar2, ftVar3, ftVar4, ftVar5, ftVar6, ftVar7, ftVar8, ftVar9,
    ftFixedTagCount
};

inline constexpr int ftFirstProperty = ftTitle;
inline constexpr int ftLastProperty = ftMask;
inline constexpr int ftFirstSystem = ftWinDir;
inline constexpr int ftLastSystem = ftHash;

// The tag as written, "#" marks included ("#COPYWRITE#", "#windir#").
std::string_view FixedTagText(int tag);

// Directive kinds in the order the expansion handles them.
enum TDirectiveKind : int {
    dkInclude, dkIncludeExt, dkRandom, dkPrompt, dkPromptFile, dkShell, dkSetVar, dkField,
    dkEachRow,
    dkDirectiveKindCount
};

// The hash by which tag names are looked up (FNV-1a over the bytes).
constexpr std::uint32_t TagNameHash(std::string_view name)
{
    std::uint32_t hash = 2166136261u;
    for (const char c : name)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

// The fixed tag whose name (between the "#" marks) upper-cases to `upperName`, or -1.
// `upperName` must already be upper-cased and `hash` be its TagNameHash.
int FindFixedTag(std::string_view upperName, std::uint32_t hash);

// "#INCLUDE=", "#INCLUDEEXT=", ..., "#PROMPTFILE" (no "="), "#SHELL=", "#SETVAR=".
std::string_view DirectiveMarker(int kind);

// True when the marker of `kind` starts at the "#" at `pos`, with the letter case folded as
// FindNoCase folds it.
bool MarkerAt(std::string_view text, std::size_t pos, int kind);

class TTagScan {
public:
    // Looks at every piece of `text` between two neighbouring "#" marks and at what follows
    // every "#". Reuses its buffers, so scanning allocates nothing for plain ASCII lines.
    void Run(std::string_view text);

    bool Has(int fixedTag) const
    {
        return Disabled() || fixed_.test(static_cast<std::size_t>(fixedTag));
    }
    bool HasDirective(int kind) const { return Disabled() || ((directives_ >> kind) & 1u); }
    // True when the text holds at least one piece between two "#" marks.
    bool HasPieces() const { return Disabled() || !pieces_.empty(); }
    // True when a piece, upper-cased, equals `upperName`.
    bool HasPiece(std::string_view upperName) const;

    // For tests: every question above answers yes, so an expansion runs every step over the
    // whole text the plain way, which the scan's answers must never change.
    static void SetDisabledForTesting(bool disabled) { disabled_ = disabled; }
    static bool Disabled() { return disabled_; }

private:
    void AddPiece(std::string_view piece);
    void CheckMarkers(std::string_view after);

    static inline bool disabled_ = false;
    std::bitset<ftFixedTagCount> fixed_;
    unsigned directives_ = 0;
    std::string upper_;                                  // upper-cased pieces, back to back
    std::vector<std::pair<std::size_t, std::size_t>> pieces_;  // offset, length in upper_
};

} // namespace mivo
