#include "project/project_state.h"

#include "base/clock.h"
#include "base/date_format.h"
#include "base/system_info.h"
#include "base/text_helpers.h"

#include <QLocale>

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

namespace {

// The date and time at the front of a log line. A run writes thousands of lines a second;
// formatting the same second again for each of them showed up in profiles, so the text is kept
// until the second (or the locale) changes.
const std::string& LogStamp()
{
    static QDate date;
    static int second = -1;
    static QLocale locale;
    static std::string text;
    QDate today;
    QTime time;
    NowParts(today, time);
    const int now = time.msecsSinceStartOfDay() / 1000;
    if (now != second || today != date || QLocale() != locale) {
        date = today;
        second = now;
        locale = QLocale();
        text = DateTimeText(QDateTime(today, time));
    }
    return text;
}

} // namespace

void TProjectState::AddLog(const std::string& message)
{
    // One log line per line of the message, so no message can add lines that look like others.
    TStringList parts = SplitLines(message);
    if (parts.empty())
        parts.emplace_back();
    for (const auto& part : parts) {
        lbLog.Append(LogStamp() + " : " + part);
        lbLast.Append(LogStamp() + " : " + part);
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
