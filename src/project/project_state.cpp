#include "project/project_state.h"

#include "base/clock.h"
#include "base/date_format.h"
#include "base/system_info.h"
#include "base/text_helpers.h"

namespace mivo {

TProjectState::TProjectState()
{
    StopRequested = false;
    Unattended = false;
    FirstShow = true;
}

void TProjectState::SetView(TProjectView* view)
{
    view_ = view ? view : &defaultView_;
}

void TProjectState::AddLog(const std::string& message)
{
    // One log line per line of the message, so no message can add lines that look like others.
    TStringList parts = SplitLines(message);
    if (parts.empty())
        parts.emplace_back();
    for (const auto& part : parts) {
        lbLog.Append(DateTimeText(Now()) + " : " + part);
        lbLast.Append(DateTimeText(Now()) + " : " + part);
        project.Dirty = true;
    }
}

void TProjectState::Reset()
{
    Project& p = project;
    p.Dirty = false;
    p.Title = Settings.DefaultUser;
    p.Author = GetUserNameText();
    p.Website = Settings.DefaultWebsite;
    p.EMail = Settings.DefaultEmail;
    p.Subject.clear();
    p.Tags.clear();
    p.TagLine.clear();
    p.Copyright = "Copyright \xC2\xA9 2023, " + Settings.DefaultUser;
    p.Mask = "*.txt;*.html;*.htm;*.tex";
    p.CopyMask = "*.jpg;*.jpeg;*.webp;*.png";
    const QDateTime now = Now();
    p.Created = now;
    p.Modified = now;
    p.DestDir.clear();
    p.SourceDir.clear();
    p.MaintainDirs = Settings.DefaultMatch;
    p.Overwrite = Settings.DefaultOverwrite;
    p.Recurse = Settings.DefaultRecurse;
    p.TempFileOutExt = ".txt";
    View().ShowProject();
    lbLog.Clear();
    View().SetCaption("mivoTextGen :: Untitled", "mivoTXTGen");
    p.FileName.clear();
    View().SetStopEnabled(false);
}

} // namespace mivo
