// The expansion runs its steps in a fixed order; a value inserted by one step is seen by every
// later step and never by an earlier one or by its own. Each step replaces its tag over the
// whole current text with ReplaceAllNoCase. Which steps have anything to do is decided by a
// scan of the text after every change (TTagScan), so a line costs about one pass per tag it
// really holds instead of one per known tag.

#include "engine/tag_engine.h"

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

// One call of ExpandTags.
class TExpansion {
public:
    TExpansion(TProjectState& state, TRunHost& host, TTagScan& scan, TProjectTagCache& tagCache,
               const std::function<void(int)>& barrier, std::string_view projectFolder,
               std::string_view text,
               std::string_view sourcePath, std::string_view destPath,
               std::string_view boilerName)
        : state_(state),
          host_(host),
          scan_(scan),
          tagCache_(tagCache),
          barrier_(barrier),
          projectFolder_(projectFolder),
          text_(text),
          sourcePath_(sourcePath),
          destPath_(destPath),
          boilerName_(boilerName)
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
                Replace(FixedTagText(tag), SystemValue(tag));

        TDirectiveContext context{state_, host_, projectFolder_, destPath_};
        for (int kind = 0; kind < dkDirectiveKindCount; ++kind)
            if (scan_.HasDirective(kind)) {
                if (barrier_)
                    barrier_(kind);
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
        const Project& p = state_.project;
        switch (tag) {
        case ftTitle: return p.Title;
        case ftAuthor: return p.Author;
        case ftSubject: return p.Subject;
        case ftEMail: return p.EMail;
        case ftWebsite: return p.Website;
        case ftCopywrite: return p.Copyright;
        case ftTagLine: return p.TagLine;
        case ftCreated: return ShortDateText(p.Created.date());
        case ftModifed: return ShortDateText(p.Modified.date());
        case ftTags: return p.Tags;
        case ftSourceDir: return p.SourceDir;
        case ftDestDir: return p.DestDir;
        case ftSourceFile: return std::string(sourcePath_);
        case ftSourceExt: return PathExtension(sourcePath_);
        case ftSourcePath: return PathFolder(sourcePath_);
        case ftSourceFilePart: return PathFileName(sourcePath_);
        case ftDestFile: return std::string(destPath_);
        case ftDestExt: return PathExtension(destPath_);
        case ftDestPath: return PathFolder(destPath_);
        case ftDestFilePart: return PathFileName(destPath_);
        case ftMask: return p.Mask;
        default: return std::string(boilerName_);
        }
    }

    std::string SystemValue(int tag)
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
            // Date and time: one reading of the clock serves every tag of the call.
            if (!clock_) {
                QDate date;
                QTime time;
                NowParts(date, time);
                clock_.emplace(date, time);
            }
            return clock_->Value(tag);
        }
    }

    TProjectState& state_;
    TRunHost& host_;
    TTagScan& scan_;
    TProjectTagCache& tagCache_;
    const std::function<void(int)>& barrier_;
    std::string_view projectFolder_;
    std::string text_;
    std::string_view sourcePath_;
    std::string_view destPath_;
    std::string_view boilerName_;
    const TProjectTags* tags_ = nullptr;
    std::optional<TClockTexts> clock_;
};

} // namespace

struct TTagEngine::TImpl {
    TProjectState& state;
    TRunHost& host;
    std::string projectFolder;
    TTagScan scan;
    TProjectTagCache tagCache;
    std::function<void(int)> barrier;
    std::string lastSource;  // the source path of the last expansion
};

TTagEngine::TTagEngine(TProjectState& state, TRunHost& host, std::string projectFolder)
    : impl_(new TImpl{state, host, std::move(projectFolder), {}, {}, {}, {}})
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

void TTagEngine::SetDirectiveBarrier(std::function<void(int)> barrier)
{
    impl_->barrier = std::move(barrier);
}

void TTagEngine::ProjectFileWritten()
{
    impl_->tagCache.Invalidate();
}

std::string TTagEngine::ExpandTags(std::string_view text, std::string_view sourcePath,
                                   std::string_view destPath, std::string_view boilerName)
{
    // Every tag and directive starts with "#": without one the text is already expanded.
    if (text.empty()
        || (!TTagScan::Disabled() && std::memchr(text.data(), '#', text.size()) == nullptr))
        return std::string(text);
    // A new source file is where a change of the project file by another program is looked for.
    if (sourcePath != impl_->lastSource) {
        impl_->lastSource.assign(sourcePath);
        impl_->tagCache.NextFile();
    }
    return TExpansion(impl_->state, impl_->host, impl_->scan, impl_->tagCache, impl_->barrier,
                      impl_->projectFolder, text, sourcePath, destPath, boilerName)
        .Run();
}

} // namespace mivo
