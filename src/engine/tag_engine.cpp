// The expansion runs its steps in a fixed order; a value inserted by one step is seen by every
// later step and never by an earlier one or by its own. Each step replaces its tag over the
// whole current text with ReplaceAllNoCase. Which steps have anything to do is decided by a
// scan of the text after every change (TTagScan), so a line costs about one pass per tag it
// really holds instead of one per known tag. Most lines of a run hold a few plain tags and
// nothing else: those take TOnePassExpansion, which gives the same text in one pass.

#include "engine/tag_engine.h"

#include <cstring>
#include <optional>

#include "base/text_helpers.h"
#include "engine/directives.h"
#include "engine/run_host.h"
#include "engine/tag_one_pass.h"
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
               std::string_view projectFolder, std::string_view text,
               std::string_view sourcePath, std::string_view destPath,
               std::string_view boilerName, std::optional<TClockTexts>& clock,
               TFieldScope* fields)
        : state_(state),
          host_(host),
          scan_(scan),
          tagCache_(tagCache),
          projectFolder_(projectFolder),
          text_(text),
          sourcePath_(sourcePath),
          destPath_(destPath),
          boilerName_(boilerName),
          clock_(clock),
          fields_(fields)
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

        TDirectiveContext context{state_, host_, projectFolder_, destPath_, fields_};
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
    std::optional<TClockTexts>& clock_;
    TFieldScope* fields_;
};

// Every tag and directive starts with "#": without one a text is already expanded.
bool MayHoldTags(std::string_view text)
{
    return !text.empty()
           && (TTagScan::Disabled() || std::memchr(text.data(), '#', text.size()) != nullptr);
}

bool& OnePassEnabled()
{
    static bool enabled = true;
    return enabled;
}

} // namespace

struct TTagEngine::TImpl {
    TImpl(TProjectState& s, TRunHost& h, std::string folder)
        : state(s), host(h), projectFolder(std::move(folder))
    {
    }

    TProjectState& state;
    TRunHost& host;
    std::string projectFolder;
    TTagScan scan;
    TProjectTagCache tagCache;
    std::string lastSource;  // the source path of the last expansion
    TOnePassExpansion onePass{state, tagCache};
    TFieldScope* fields = nullptr;
    std::string result;  // the in-place expansion's result, swapped with its text
};

TTagEngine::TTagEngine(TProjectState& state, TRunHost& host, std::string projectFolder)
    : impl_(new TImpl(state, host, std::move(projectFolder)))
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

void TTagEngine::SetTag(const std::string& name, const TStringList& lines)
{
    impl_->tagCache.SetTag(impl_->state.project.FileName, name, lines);
}

void TTagEngine::SaveTags()
{
    impl_->tagCache.Save();
}

void TTagEngine::ProjectFileMayHaveChanged()
{
    impl_->tagCache.LookAgain();
}

std::string TTagEngine::ExpandTags(std::string_view text, std::string_view sourcePath,
                                   std::string_view destPath, std::string_view boilerName)
{
    std::string result(text);
    ExpandTagsInPlace(result, sourcePath, destPath, boilerName);
    return result;
}

bool TTagEngine::ExpandTagsInto(std::string_view text, std::string& out,
                                std::string_view sourcePath, std::string_view destPath,
                                std::string_view boilerName,
                                std::optional<TClockTexts>* clock, bool* newBreaks)
{
    bool unused = false;
    bool& breaks = newBreaks ? *newBreaks : unused;
    breaks = false;
    if (!MayHoldTags(text)) {
        out.append(text);
        return false;
    }
    return Expand(text, out, sourcePath, destPath, boilerName, clock, breaks);
}

bool TTagEngine::Expand(std::string_view text, std::string& out, std::string_view sourcePath,
                        std::string_view destPath, std::string_view boilerName,
                        std::optional<TClockTexts>* sharedClock, bool& breaks)
{
    // A clock of the call's own only where none is shared: making one costs more than a line.
    if (!sharedClock) {
        std::optional<TClockTexts> ownClock;
        return Expand(text, out, sourcePath, destPath, boilerName, &ownClock, breaks);
    }
    std::optional<TClockTexts>& clock = *sharedClock;
    // A new source file may come after a program that changed the project file.
    if (sourcePath != impl_->lastSource) {
        impl_->lastSource.assign(sourcePath);
        impl_->tagCache.LookAgain();
    }
    bool marksLeft = true;
    if (OnePassEnabled() && !TTagScan::Disabled()
        && impl_->onePass.Run(text, out, sourcePath, destPath, boilerName, clock, marksLeft)) {
        breaks = impl_->onePass.BroughtLineBreak();
        return marksLeft;
    }
    breaks = true;  // not known without a look
    const std::string expanded = TExpansion(impl_->state, impl_->host, impl_->scan,
                                            impl_->tagCache, impl_->projectFolder, text,
                                            sourcePath, destPath, boilerName, clock,
                                            impl_->fields)
                                     .Run();
    out.append(expanded);
    return std::memchr(expanded.data(), '#', expanded.size()) != nullptr;
}

bool TTagEngine::ExpandTagsInPlace(std::string& text, std::string_view sourcePath,
                                   std::string_view destPath, std::string_view boilerName,
                                   std::optional<TClockTexts>* clock)
{
    if (!MayHoldTags(text))
        return false;
    // The result goes to a buffer the engine keeps, which then changes places with the text:
    // neither needs an allocation of its own from call to call.
    std::string& result = impl_->result;
    result.clear();
    bool breaks = false;
    const bool marksLeft =
        Expand(text, result, sourcePath, destPath, boilerName, clock, breaks);
    text.swap(result);
    return marksLeft;
}

void TTagEngine::SetFieldScope(TFieldScope* scope)
{
    impl_->fields = scope;
}

void TTagEngine::SetOnePassForTesting(bool enabled)
{
    OnePassEnabled() = enabled;
}

} // namespace mivo
