// The expansion runs its steps in a fixed order; a value inserted by one step is seen by every
// later step and never by an earlier one or by its own. Each step replaces its tag over the
// whole current text with ReplaceAllNoCase. Which steps have anything to do is decided by a
// scan of the text after every change (TTagScan), so a line costs about one pass per tag it
// really holds instead of one per known tag.

#include "engine/tag_engine.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

#include "base/clock.h"
#include "base/date_format.h"
#include "base/system_info.h"
#include "base/text_helpers.h"
#include "engine/directives.h"
#include "engine/run_host.h"
#include "engine/tag_project_tags.h"
#include "engine/tag_scan.h"
#include "engine/tag_values.h"
#include "project/project_state.h"

namespace mivo {

namespace {

// The value of a property or file tag (ftTitle .. ftMask). A value made for the call is kept
// in `storage`; the others are views of the project and the paths.
std::string_view PropertyValueView(const Project& p, int tag, std::string_view sourcePath,
                                   std::string_view destPath, std::string_view boilerName,
                                   std::string& storage)
{
    switch (tag) {
    case ftTitle: return p.Title;
    case ftAuthor: return p.Author;
    case ftSubject: return p.Subject;
    case ftEMail: return p.EMail;
    case ftWebsite: return p.Website;
    case ftCopywrite: return p.Copyright;
    case ftTagLine: return p.TagLine;
    case ftCreated: return storage = ShortDateText(p.Created.date());
    case ftModifed: return storage = ShortDateText(p.Modified.date());
    case ftTags: return p.Tags;
    case ftSourceDir: return p.SourceDir;
    case ftDestDir: return p.DestDir;
    case ftSourceFile: return sourcePath;
    case ftSourceExt: return storage = PathExtension(sourcePath);
    case ftSourcePath: return storage = PathFolder(sourcePath);
    case ftSourceFilePart: return sourcePath.substr(sourcePath.rfind('/') + 1);
    case ftDestFile: return destPath;
    case ftDestExt: return storage = PathExtension(destPath);
    case ftDestPath: return storage = PathFolder(destPath);
    case ftDestFilePart: return destPath.substr(destPath.rfind('/') + 1);
    case ftMask: return p.Mask;
    default: return boilerName;
    }
}

// The value of a folder, system, date or time tag or an escape (ftWinDir .. ftHash). The clock
// is read once, at the first date or time tag, and serves every later one of the call.
std::string SystemValue(int tag, std::optional<TClockTexts>& clock)
{
    switch (tag) {
    case ftWinDir: return GetWindowsFolder();
    case ftTempDir: return GetTempFolder();
    case ftTempFile: return GetTempFolder() + std::to_string(TickCount()) + ".tmp";
    case ftAppData: return ShellFolder("AppData");
    case ftDesktop: return ShellFolder("Desktop");
    case ftPersonal: return ShellFolder("Personal");
    case ftStartup: return ShellFolder("Startup");
    case ftFonts: return ShellFolder("Fonts");
    case ftHistory: return ShellFolder("History");
    case ftRecent: return ShellFolder("Recent");
    case ftStartMenu: return ShellFolder("Start Menu");
    case ftFavorites: return ShellFolder("Favorites");
    case ftCache: return ShellFolder("Cache");
    case ftCookies: return ShellFolder("Cookies");
    case ftMyMusic: return ShellFolder("My Music");
    case ftMyPictures: return ShellFolder("My Pictures");
    case ftMyVideo: return ShellFolder("My Video");
    case ftPrograms: return ShellFolder("Programs");
    case ftSendTo: return ShellFolder("SendTo");
    case ftTemplates: return ShellFolder("Templates");
    // The root is the only drive there is.
    case ftSysDrive:
    case ftSd: return "/";
    case ftUser: return GetUserNameText();
    case ftComputer: return GetComputerNameText();
    case ftComma: return ",";
    case ftSemicolon: return ";";
    case ftAt: return "@";
    case ftPerc: return "%";
    case ftHash: return "#";
    default:
        if (!clock) {
            QDate date;
            QTime time;
            NowParts(date, time);
            clock.emplace(date, time);
        }
        return clock->Value(tag);
    }
}

// One call of ExpandTags.
class TExpansion {
public:
    TExpansion(TProjectState& state, TRunHost& host, TTagScan& scan, TProjectTagCache& tagCache,
               std::string_view projectFolder, std::string_view text,
               std::string_view sourcePath, std::string_view destPath,
               std::string_view boilerName, std::optional<TClockTexts> clock)
        : state_(state),
          host_(host),
          scan_(scan),
          tagCache_(tagCache),
          projectFolder_(projectFolder),
          text_(text),
          sourcePath_(sourcePath),
          destPath_(destPath),
          boilerName_(boilerName),
          clock_(std::move(clock))
    {
    }

    std::string Run()
    {
        scan_.Run(text_);
        for (int tag = ftFirstProperty; tag <= ftLastProperty; ++tag)
            if (scan_.Has(tag))
                Replace(FixedTagText(tag), PropertyValue(tag));

        if (scan_.Has(ftNotes))
            Replace(FixedTagText(ftNotes), Tags().notes);

        // Custom tags can only be where two "#" marks enclose something; without such a
        // piece the project file is not even looked at.
        if (scan_.HasPieces())
            for (const TCustomTag& custom : Tags().customTags)
                if (scan_.HasPiece(custom.upper))
                    Replace(custom.tag, custom.value);

        for (int tag = ftFirstSystem; tag <= ftLastSystem; ++tag)
            if (scan_.Has(tag))
                Replace(FixedTagText(tag), SystemValue(tag, clock_));

        TDirectiveContext context{state_, host_, projectFolder_, destPath_};
        for (int kind = 0; kind < dkDirectiveKindCount; ++kind)
            if (scan_.HasDirective(kind)) {
                RunDirectiveKind(kind, text_, context);
                scan_.Run(text_);
            }

        for (int k = 0; k < 10; ++k)
            if (scan_.Has(ftVar0 + k))
                Replace(FixedTagText(ftVar0 + k), state_.Vars[static_cast<std::size_t>(k)]);
        return std::move(text_);
    }

private:
    void Replace(std::string_view tag, std::string_view value)
    {
        text_ = ReplaceAllNoCase(text_, tag, value);
        // A replacement can also make a tag: "#DA#TITLE#E#" with the title "T" holds "#DATE#".
        scan_.Run(text_);
    }

    const TProjectTags& Tags()
    {
        if (!tags_)
            tags_ = &tagCache_.Get(state_.project.FileName);
        return *tags_;
    }

    std::string PropertyValue(int tag) const
    {
        std::string storage;
        return std::string(PropertyValueView(state_.project, tag, sourcePath_, destPath_,
                                             boilerName_, storage));
    }

    TProjectState& state_;
    TRunHost& host_;
    TTagScan& scan_;
    TProjectTagCache& tagCache_;
    std::string_view projectFolder_;
    std::string text_;
    std::string_view sourcePath_;
    std::string_view destPath_;
    std::string_view boilerName_;
    const TProjectTags* tags_ = nullptr;
    std::optional<TClockTexts> clock_;
};

// The expansion of the common line in one pass over the text. Each tag of such a line is
// replaced by its value right where it stands, which gives exactly what the steps one after the
// other give as long as no step can see the work of another:
// - every "#" belongs to a tag: the marks pair up first with second, third with fourth, ...,
//   and each pair encloses a known tag (a property, file, notes, custom or system tag);
// - the text between two tags is no tag itself, and no value holds a "#", so no replacement
//   makes a tag, a directive or a variable that was not there;
// - no tag is replaced while tags of later steps stand on both of its sides, which would join
//   the text around it into a new piece between two "#" marks.
// Every other text (directives, variables, unknown tags, a lone "#", values with "#",
// non-ASCII names) goes through TExpansion, the steps one after the other.
class TOnePassExpansion {
public:
    // Most "#" marks a line may hold for this path.
    static constexpr std::size_t MaxMarks = 32;

    // One for the life of an engine: its buffers serve every call.
    TOnePassExpansion(TProjectState& state, TProjectTagCache& tagCache)
        : state_(state), tagCache_(tagCache)
    {
    }

    // Expands `text` in place and returns true, or returns false, the text untouched, when it
    // needs the steps. A clock reading made on the way is left in `clock` for the steps.
    bool Run(std::string& text, std::string_view sourcePath, std::string_view destPath,
             std::string_view boilerName, std::optional<TClockTexts>& clock)
    {
        const std::string_view source(text);
        std::size_t count = 0;
        const char* data = text.data();
        for (const void* hit = std::memchr(data, '#', text.size()); hit;) {
            if (count == MaxMarks)
                return false;
            const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(hit) - data);
            marks_[count++] = at;
            hit = std::memchr(data + at + 1, '#', text.size() - at - 1);
        }
        if (count == 1) {
            // No piece, so no tag: only a directive could change the text.
            for (int kind = 0; kind < dkDirectiveKindCount; ++kind)
                if (MarkerAt(text, marks_[0], kind))
                    return false;
            return true;
        }
        if (count % 2 != 0)
            return false;

        const std::size_t pairs = count / 2;
        bool needTags = false;
        for (std::size_t k = 0; k < pairs; ++k) {
            TPair& pair = pairs_[k];
            const std::size_t open = marks_[2 * k];
            pair.name = source.substr(open + 1, marks_[2 * k + 1] - open - 1);
            if (!UpperAscii(pair.name, pair.upper, sizeof pair.upper))
                return false;
            pair.hash = TagNameHash(std::string_view(pair.upper, pair.name.size()));
            pair.fixed = FindFixedTag(std::string_view(pair.upper, pair.name.size()), pair.hash);
            if (pair.fixed >= ftFirstProperty && pair.fixed <= ftNotes) {
                pair.rank = pair.fixed;
                needTags = needTags || pair.fixed == ftNotes;
            } else {
                pair.rank = -1;  // a custom or system tag: decided once the custom tags are known
                needTags = true;
            }
        }
        // Between two tags: text that must be no fixed tag.
        for (std::size_t k = 0; k + 1 < pairs; ++k) {
            const std::string_view between = Between(text, k);
            if (!IsNoTag(between, LongestFixedName, [](std::string_view upper) {
                    return FindFixedTag(upper, TagNameHash(upper)) >= 0;
                }))
                return false;
        }

        const TProjectTags* tags = nullptr;
        if (needTags) {
            // A project file that cannot be read is left to the steps, which may not need it.
            try {
                tags = &tagCache_.Get(state_.project.FileName);
            } catch (...) {
                return false;
            }
            for (std::size_t k = 0; k < pairs; ++k) {
                TPair& pair = pairs_[k];
                if (pair.rank >= 0)
                    continue;
                const std::string_view upper(pair.upper, pair.name.size());
                const int custom = tags->FindCustom(upper, pair.hash);
                if (custom >= 0)
                    pair.rank = RankCustom + custom;
                else if (pair.fixed >= ftFirstSystem && pair.fixed <= ftLastSystem)
                    pair.rank = RankSystem + pair.fixed;
                else
                    return false;  // a variable or an unknown tag
            }
            for (std::size_t k = 0; k + 1 < pairs; ++k)
                if (!IsNoTag(Between(text, k), tags->longestName, [tags](std::string_view upper) {
                        return tags->FindCustom(upper, TagNameHash(upper)) >= 0;
                    }))
                    return false;
        }

        if (pairs > 2 && !NoTagBetweenLaterOnes(pairs))
            return false;

        // Values, one per step as the steps make them; system values last, so that a clock
        // reading is only made for a line this path finishes.
        std::size_t grown = text.size();
        for (int round = 0; round < 2; ++round)
            for (std::size_t k = 0; k < pairs; ++k) {
                TPair& pair = pairs_[k];
                const bool system = pair.rank >= RankSystem;
                if (system != (round == 1))
                    continue;
                if (!ValueOf(k, tags, sourcePath, destPath, boilerName, clock))
                    return false;
                grown += pair.value.size();
            }

        out_.clear();
        out_.reserve(grown);
        std::size_t from = 0;
        for (std::size_t k = 0; k < pairs; ++k) {
            out_.append(source.substr(from, marks_[2 * k] - from));
            out_.append(pairs_[k].value);
            from = marks_[2 * k + 1] + 1;
        }
        out_.append(source.substr(from));
        // The text takes the result's buffer and leaves its own for the next call.
        text.swap(out_);
        return true;
    }

private:
    // The order of the steps: property and file tags, notes, custom tags, system tags.
    static constexpr std::int64_t RankCustom = std::int64_t{1} << 8;
    static constexpr std::int64_t RankSystem = std::int64_t{1} << 40;
    static constexpr std::size_t LongestFixedName = 14;
    static constexpr std::size_t MaxNameBytes = 64;

    struct TPair {
        std::string_view name;
        char upper[MaxNameBytes];
        std::uint32_t hash;
        int fixed;
        std::int64_t rank;
        std::string_view value;
    };

    // ASCII upper case of `name` into `upper`; false for a name that is empty, longer than
    // `size` or not ASCII.
    static bool UpperAscii(std::string_view name, char* upper, std::size_t size)
    {
        if (name.empty() || name.size() > size)
            return false;
        for (std::size_t i = 0; i < name.size(); ++i) {
            const auto c = static_cast<unsigned char>(name[i]);
            if (c & 0x80)
                return false;
            upper[i] = static_cast<char>((c >= 'a' && c <= 'z') ? c - 32 : c);
        }
        return true;
    }

    std::string_view Between(std::string_view text, std::size_t k) const
    {
        const std::size_t after = marks_[2 * k + 1] + 1;
        return text.substr(after, marks_[2 * k + 2] - after);
    }

    // True when `piece` is surely none of the names `isTag` knows, the longest of which has
    // `longest` bytes (upper-cased or not). A non-ASCII piece short enough to be one of them,
    // through letters whose upper case is ASCII, is left to the steps.
    template <typename IsTag>
    static bool IsNoTag(std::string_view piece, std::size_t longest, IsTag isTag)
    {
        if (piece.empty())
            return true;
        for (const char c : piece)
            if (static_cast<unsigned char>(c) & 0x80)
                return piece.size() / 4 > longest;  // a code point has at most 4 bytes
        if (piece.size() > longest)
            return true;
        char upper[MaxNameBytes];
        if (!UpperAscii(piece, upper, MaxNameBytes))
            return false;
        return !isTag(std::string_view(upper, piece.size()));
    }

    // False when a tag stands between a tag of a later step on its left and one on its right:
    // replacing it first would join the text around it into a new piece. Two tags never do.
    bool NoTagBetweenLaterOnes(std::size_t pairs) const
    {
        std::array<std::int64_t, MaxMarks / 2> laterOnRight{};
        std::int64_t most = -1;
        for (std::size_t k = pairs; k-- > 0;) {
            laterOnRight[k] = most;
            most = std::max(most, pairs_[k].rank);
        }
        std::int64_t mostOnLeft = -1;
        for (std::size_t k = 0; k < pairs; ++k) {
            const std::int64_t rank = pairs_[k].rank;
            if (mostOnLeft > rank && laterOnRight[k] > rank)
                return false;
            mostOnLeft = std::max(mostOnLeft, rank);
        }
        return true;
    }

    bool ValueOf(std::size_t k, const TProjectTags* tags, std::string_view sourcePath,
                 std::string_view destPath, std::string_view boilerName,
                 std::optional<TClockTexts>& clock)
    {
        TPair& pair = pairs_[k];
        // A step makes its value once and puts it in every place of its tag.
        for (std::size_t j = 0; j < k; ++j)
            if (pairs_[j].rank == pair.rank) {
                pair.value = pairs_[j].value;
                return true;
            }
        std::string& storage = storage_[k];
        if (pair.rank == ftNotes)
            pair.value = tags->notes;
        else if (pair.rank < RankCustom)
            pair.value = PropertyValueView(state_.project, pair.fixed, sourcePath, destPath,
                                           boilerName, storage);
        else if (pair.rank < RankSystem)
            pair.value = tags->customTags[static_cast<std::size_t>(pair.rank - RankCustom)].value;
        else
            pair.value = storage = SystemValue(pair.fixed, clock);
        return pair.value.find('#') == std::string_view::npos;
    }

    TProjectState& state_;
    TProjectTagCache& tagCache_;
    std::array<std::size_t, MaxMarks> marks_;
    std::array<TPair, MaxMarks / 2> pairs_;
    std::array<std::string, MaxMarks / 2> storage_;  // values made for the call
    std::string out_;                                 // the result, swapped with the text
};

bool& OnePassEnabled()
{
    static bool enabled = true;
    return enabled;
}

} // namespace

struct TTagEngine::TImpl {
    TProjectState& state;
    TRunHost& host;
    std::string projectFolder;
    TTagScan scan;
    TProjectTagCache tagCache;
    std::string lastSource;  // the source path of the last expansion
    TOnePassExpansion onePass{state, tagCache};
};

TTagEngine::TTagEngine(TProjectState& state, TRunHost& host, std::string projectFolder)
    : impl_(new TImpl{state, host, std::move(projectFolder), {}, {}, {}})
{
}

TTagEngine::~TTagEngine()
{
    delete impl_;
}

const std::string& TTagEngine::ProjectFolder() const
{
    return impl_->projectFolder;
}

void TTagEngine::ProjectFileWritten()
{
    impl_->tagCache.Invalidate();
}

std::string TTagEngine::ExpandTags(std::string_view text, std::string_view sourcePath,
                                   std::string_view destPath, std::string_view boilerName)
{
    std::string result(text);
    ExpandTagsInPlace(result, sourcePath, destPath, boilerName);
    return result;
}

void TTagEngine::ExpandTagsInPlace(std::string& text, std::string_view sourcePath,
                                   std::string_view destPath, std::string_view boilerName)
{
    // Every tag and directive starts with "#": without one the text is already expanded.
    if (text.empty()
        || (!TTagScan::Disabled() && std::memchr(text.data(), '#', text.size()) == nullptr))
        return;
    // A new source file is where a change of the project file by another program is looked for.
    if (sourcePath != impl_->lastSource) {
        impl_->lastSource.assign(sourcePath);
        impl_->tagCache.NextFile();
    }
    std::optional<TClockTexts> clock;
    if (OnePassEnabled() && !TTagScan::Disabled()
        && impl_->onePass.Run(text, sourcePath, destPath, boilerName, clock))
        return;
    text = TExpansion(impl_->state, impl_->host, impl_->scan, impl_->tagCache,
                      impl_->projectFolder, text, sourcePath, destPath, boilerName,
                      std::move(clock))
               .Run();
}

void TTagEngine::SetOnePassForTesting(bool enabled)
{
    OnePassEnabled() = enabled;
}

} // namespace mivo
