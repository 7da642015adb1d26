/*
 * Turns a fixed tag's number into the text that replaces it. Property and file tags come back as
 * views into the project or the given paths, or into a caller's buffer when the text has to be
 * made; system tags come back as new strings. Date and time tags go through a clock reading that
 * is taken at the first need and then reused, with each text formatted once per reading. Below
 * that, the texts that depend on the locale are kept across readings and made again only when the
 * locale, the date or the second changes.
 */
#include "engine/tag_values.h"

#include <QLocale>
#include <cstdio>

#include "base/clock.h"
#include "base/date_format.h"
#include "base/paths.h"
#include "base/system_info.h"
#include "base/text_helpers.h"
#include "engine/tag_scan.h"
#include "project/project.h"

namespace mivo {

namespace {

std::string TwoDigits(int n)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", n);
    return buffer;
}

std::string FourDigits(int n)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d", n);
    return buffer;
}

// The last texts the locale made, and what they were made from.
struct TLocaleTexts {
    // Only a starting value: both flags start out false, so the first call makes its texts
    // whatever the locale is.
    QLocale locale{QLocale::c()};
    QDate date;
    std::string shortDate;
    std::string dayName;
    QTime time;
    std::string longTime;
    bool dateValid = false;
    bool timeValid = false;
};

// The result refers to the one static object, whose texts the next call may replace, so callers
// copy what they need. With `needTime` false, `longTime` may be empty or belong to an earlier time
// and must not be read.
TLocaleTexts& LocaleTexts(const QDate& date, const QTime& time, bool needTime)
{
    static TLocaleTexts texts;
    // A default-made QLocale is the application's current default, so a changed default is noticed
    // at the next call and drops both the date and the time texts.
    const QLocale locale;
    if (!(locale == texts.locale)) {
        texts.locale = locale;
        texts.dateValid = texts.timeValid = false;
    }
    if (!texts.dateValid || texts.date != date) {
        texts.date = date;
        texts.shortDate = ShortDateText(date);
        texts.dayName = locale.dayName(date.dayOfWeek(), QLocale::LongFormat).toStdString();
        texts.dateValid = true;
    }
    // Long time texts show whole seconds; milliseconds do not make a new text.
    const QTime second = QTime(time.hour(), time.minute(), time.second());
    if (needTime && (!texts.timeValid || texts.time != second)) {
        texts.time = second;
        texts.longTime = LongTimeText(second);
        texts.timeValid = true;
    }
    return texts;
}

} // namespace

// Tags outside ftStamp to ftDayOfWeek give an empty view. The view points into the text stored in
// this object and must not outlive it.
std::string_view TClockTexts::Value(int fixedTag) const
{
    if (fixedTag < ftStamp || fixedTag > ftDayOfWeek)
        return {};
    // The enum order gives the place: ftStamp is 0, ftDate 3 and ftDayOfWeek 14. A clock tag added
    // between those two needs room in `values_` and a case in Format.
    std::optional<std::string>& value = values_[static_cast<std::size_t>(fixedTag - ftStamp)];
    if (!value)
        value = Format(fixedTag);
    return *value;
}

// Callers that pass the same `clock` share one moment, so "#date#" and "#time#" in one text can't
// fall on two sides of midnight.
const TClockTexts& ClockOf(std::optional<TClockTexts>& clock)
{
    if (!clock) {
        QDate date;
        QTime time;
        NowParts(date, time);
        clock.emplace(date, time);
    }
    return *clock;
}

std::string TClockTexts::Format(int fixedTag) const
{
    const QDate& date = date_;
    const QTime& time = time_;
    switch (fixedTag) {
    case ftStamp: {
        const TLocaleTexts& texts = LocaleTexts(date, time, true);
        std::string stamp = texts.shortDate + " " + texts.longTime;
        // Leaves no path separator or colon in the stamp: a locale text such as "3/14/25 9:05:07"
        // becomes "3-14-25 9-05-07". The space stays.
        for (char& c : stamp)
            if (c == '/' || c == '\\' || c == ':')
                c = '-';
        return stamp;
    }
    case ftDateTime: {
        const TLocaleTexts& texts = LocaleTexts(date, time, true);
        return texts.shortDate + " " + texts.longTime;
    }
    case ftTime:
        return LocaleTexts(date, time, true).longTime;
    case ftDate:
        return LocaleTexts(date, time, false).shortDate;
    case ftDay:
        return TwoDigits(date.day());
    case ftMonth:
        return TwoDigits(date.month());
    case ftYear:
        return FourDigits(date.year());
    case ftDayMonthYear:
    case ftYearMonthDay:  // the same day-month-year digits, as templates have always had them
        // 5 March 2024 gives "05032024" for both tags.
        return TwoDigits(date.day()) + TwoDigits(date.month()) + FourDigits(date.year());
    case ftHour:
        return TwoDigits(time.hour());
    case ftHourMin:
    case ftHourMinute:
        // Hour and minute without a separator: 9:05 gives "0905".
        return TwoDigits(time.hour()) + TwoDigits(time.minute());
    case ftMinute:
        return TwoDigits(time.minute());
    case ftSecond:
        return TwoDigits(time.second());
    case ftDayOfWeek:
        return LocaleTexts(date, time, false).dayName;
    default:
        return {};
    }
}

// The view lives only as long as what it points into: the project, the path arguments or
// `storage`. Values held at the same time therefore need a `storage` each, as a second made text
// would overwrite the first.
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
    // Without a "/" rfind gives npos, and npos + 1 wraps to 0, so the whole path is the file name.
    // For "/a/b.txt" the slash is at 2 and the view starts at 3, "b.txt".
    case ftSourceFilePart: return sourcePath.substr(sourcePath.rfind('/') + 1);
    case ftDestFile: return destPath;
    case ftDestExt: return storage = PathExtension(destPath);
    case ftDestPath: return storage = PathFolder(destPath);
    case ftDestFilePart: return destPath.substr(destPath.rfind('/') + 1);
    case ftMask: return p.Mask;
    // Meant for ftBoilerName, but every number without a case above ends here as well, so callers
    // must pass property and file tags only.
    default: return boilerName;
    }
}

std::string SystemValue(int tag, std::optional<TClockTexts>& clock)
{
    switch (tag) {
    case ftWinDir: return GetWindowsFolder();
    case ftTempDir: return GetTempFolder();
    // Only makes a name, no file. The tick count is read at each call, so a later call can give
    // another name.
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
    // This value is itself a mark. ftHash is the last system tag in the enum, so steps run in that
    // order put it in after the other system tags are done.
    case ftHash: return "#";
    default:
        // The clock tags, and the only case that takes a reading, so a text without them leaves
        // `clock` empty. The view is copied because it belongs to the clock. A tag that is no
        // clock tag gives an empty string.
        return std::string(ClockOf(clock).Value(tag));
    }
}

} // namespace mivo
