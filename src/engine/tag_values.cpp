#include "engine/tag_values.h"

#include <QLocale>
#include <cstdio>

#include "base/date_format.h"
#include "base/text_helpers.h"
#include "engine/tag_scan.h"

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
    QLocale locale{QLocale::c()};
    QDate date;
    std::string shortDate;
    std::string dayName;
    QTime time;
    std::string longTime;
    bool dateValid = false;
    bool timeValid = false;
};

TLocaleTexts& LocaleTexts(const QDate& date, const QTime& time, bool needTime)
{
    static TLocaleTexts texts;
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

std::string PathExtension(std::string_view path)
{
    const std::string_view name = path.substr(path.rfind('/') + 1);
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string() : LowerCase(name.substr(dot));
}

std::string PathFolder(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string PathFileName(std::string_view path)
{
    return std::string(path.substr(path.rfind('/') + 1));
}

std::string TClockTexts::Value(int fixedTag) const
{
    const QDate& date = date_;
    const QTime& time = time_;
    switch (fixedTag) {
    case ftStamp: {
        const TLocaleTexts& texts = LocaleTexts(date, time, true);
        std::string stamp = texts.shortDate + " " + texts.longTime;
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
        return TwoDigits(date.day()) + TwoDigits(date.month()) + FourDigits(date.year());
    case ftHour:
        return TwoDigits(time.hour());
    case ftHourMin:
    case ftHourMinute:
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

} // namespace mivo
