#include "project/project_state.h"

#include "base/clock.h"
#include "base/date_format.h"
#include "base/file_read.h"
#include "base/system_info.h"
#include "base/text_helpers.h"

#include <QLocale>

namespace mivo {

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
    // The last-run log takes the very bytes the running log just stored.
    const std::string& stamp = LogStamp();
    const auto add = [&](std::string_view part) {
        TLogList::AppendToBoth(lbLog, lbLast, {stamp, " : ", part});
    };
    if (message.empty())
        add({});
    else
        ForEachLine(message, add);
    project.Dirty = true;
}

void TProjectState::Reset()
{
    Project fresh;
    fresh.Title = Settings.DefaultUser;
    fresh.Author = GetUserNameText();
    fresh.Website = Settings.DefaultWebsite;
    fresh.EMail = Settings.DefaultEmail;
    fresh.Copyright = CopyrightPrefix + Settings.DefaultUser;
    fresh.Mask = DefaultMask;
    fresh.CopyMask = DefaultCopyMask;
    fresh.Created = fresh.Modified = Now();
    fresh.MaintainDirs = Settings.DefaultMatch;
    fresh.Overwrite = Settings.DefaultOverwrite;
    fresh.Recurse = Settings.DefaultRecurse;
    // The window reads the old file name while the caption changes; it goes last.
    fresh.FileName = std::move(project.FileName);
    project = std::move(fresh);
    View().ShowProject();
    lbLog.Clear();
    View().SetCaption("mivoTextGen :: Untitled", "mivoTXTGen");
    project.FileName.clear();
    baseline = {};
    View().SetStopEnabled(false);
}

} // namespace mivo
