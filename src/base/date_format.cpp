// Date and time texts in the user's regional format. The short date always carries a
// four-digit year, so a date written as text reads back as the same day; the long time drops
// the time zone, which a log line does not need.

#include "base/date_format.h"

#include <QLocale>

#include <algorithm>
#include <vector>

namespace mivo {

namespace {

// Calls visit(start, length) for every run of `letter` outside quoted literal text.
template <typename Visit>
void ForEachRun(const QString& format, QChar letter, Visit visit)
{
    bool quoted = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        if (c == u'\'') {
            quoted = !quoted;
            ++i;
            continue;
        }
        if (!quoted && c == letter) {
            qsizetype j = i;
            while (j < format.size() && format[j] == letter)
                ++j;
            visit(i, j - i);
            i = j;
            continue;
        }
        ++i;
    }
}

QString WidenYear(const QString& format)
{
    QString result = format;
    qsizetype shift = 0;
    ForEachRun(format, u'y', [&](qsizetype start, qsizetype length) {
        if (length == 2) {
            result.replace(start + shift, 2, QStringLiteral("yyyy"));
            shift += 2;
        }
    });
    return result;
}

QString WithoutTimeZone(const QString& format)
{
    QString result = format;
    qsizetype shift = 0;
    ForEachRun(format, u't', [&](qsizetype start, qsizetype length) {
        qsizetype from = start - shift;
        qsizetype count = length;
        // "(t)" and "[t]" go with their brackets.
        if (from > 0 && from + count < result.size()
            && ((result[from - 1] == u'(' && result[from + count] == u')')
                || (result[from - 1] == u'[' && result[from + count] == u']'))) {
            --from;
            count += 2;
        }
        if (from > 0 && result[from - 1] == u' ') {
            --from;
            ++count;
        } else if (from + count < result.size() && result[from + count] == u' ') {
            ++count;
        }
        result.remove(from, count);
        shift += count;
    });
    return result.trimmed();
}

QDate ParseWith(const QString& text, const QString& format)
{
    return QLocale().toDate(text, format);
}

// Day and month with one or two digits: "5/3/2026" as well as "05/03/2026".
QString Lenient(QString format)
{
    format.replace(QStringLiteral("dd"), QStringLiteral("d"));
    format.replace(QStringLiteral("MM"), QStringLiteral("M"));
    return format;
}

// The parts of a date text: its numbers (in any script's digits) and its words.
struct TDateParts {
    std::vector<int> numbers;
    std::vector<int> digits;  // how many digits each number has
    std::vector<QString> words;
};

TDateParts SplitDate(const QString& text)
{
    TDateParts parts;
    for (qsizetype i = 0; i < text.size();) {
        if (text[i].digitValue() >= 0) {
            qint64 value = 0;
            int count = 0;
            for (; i < text.size() && text[i].digitValue() >= 0; ++i, ++count)
                value = std::min<qint64>(value * 10 + text[i].digitValue(), 1000000);
            parts.numbers.push_back(static_cast<int>(value));
            parts.digits.push_back(count);
        } else if (text[i].isLetter()) {
            const qsizetype start = i;
            while (i < text.size() && text[i].isLetter())
                ++i;
            parts.words.push_back(text.mid(start, i - start));
        } else {
            ++i;
        }
    }
    return parts;
}

// The month a word names in the user's language or in English (the C locale's dates); 0 for
// none.
int MonthOf(const QString& word)
{
    for (const QLocale& locale : {QLocale(), QLocale::c()})
        for (int month = 1; month <= 12; ++month)
            for (const QLocale::FormatType type : {QLocale::LongFormat, QLocale::ShortFormat})
                if (word.compare(locale.monthName(month, type), Qt::CaseInsensitive) == 0 ||
                    word.compare(locale.standaloneMonthName(month, type), Qt::CaseInsensitive) == 0)
                    return month;
    return 0;
}

// A date written under another locale's short format: a four-digit year first (year, month,
// day) or last (day and month in the user's order, or day first in a date with dots, when that
// gives a date, else the other order), or a month by name with a day and a four-digit year.
QDate AnyLocaleDate(const QString& text)
{
    const TDateParts parts = SplitDate(text);
    int month = 0;
    for (const QString& word : parts.words)
        if (const int named = MonthOf(word); named != 0) {
            if (month != 0)
                return {};
            month = named;
        }
    const auto& n = parts.numbers;
    const auto year = [&](std::size_t i) { return parts.digits[i] == 4; };
    if (month != 0) {
        if (n.size() != 2 || year(0) == year(1))
            return {};
        return year(0) ? QDate(n[0], month, n[1]) : QDate(n[1], month, n[0]);
    }
    if (n.size() != 3 || year(1))
        return {};
    if (year(0) && !year(2))
        return QDate(n[0], n[1], n[2]);
    if (!year(2) || year(0))
        return {};
    // Dates with dots put the day first wherever they are written; others follow the user.
    const QString format = QLocale().dateFormat(QLocale::ShortFormat);
    const bool dayFirst = text.contains(u'.') || format.indexOf(u'd') < format.indexOf(u'M');
    const QDate preferred = dayFirst ? QDate(n[2], n[1], n[0]) : QDate(n[2], n[0], n[1]);
    return preferred.isValid() ? preferred
                               : (dayFirst ? QDate(n[2], n[0], n[1]) : QDate(n[2], n[1], n[0]));
}

} // namespace

QString ShortDateFormat()
{
    return WidenYear(QLocale().dateFormat(QLocale::ShortFormat));
}

QString LongTimeFormat()
{
    return WithoutTimeZone(QLocale().timeFormat(QLocale::LongFormat));
}

std::string ShortDateText(const QDate& date)
{
    return QLocale().toString(date, ShortDateFormat()).toStdString();
}

std::string LongTimeText(const QTime& time)
{
    return QLocale().toString(time, LongTimeFormat()).toStdString();
}

std::string DateTimeText(const QDateTime& when)
{
    return ShortDateText(when.date()) + " " + LongTimeText(when.time());
}

QDate ParseShortDate(std::string_view text)
{
    const QString input =
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).trimmed();
    if (input.isEmpty())
        return {};
    const QString format = ShortDateFormat();
    for (const QString& candidate : {format, Lenient(format)}) {
        const QDate date = ParseWith(input, candidate);
        if (date.isValid())
            return date;
    }
    // A file written under a format with a two-digit year: read it as this century.
    const QString original = QLocale().dateFormat(QLocale::ShortFormat);
    if (original != format) {
        for (const QString& candidate : {original, Lenient(original)}) {
            QDate date = ParseWith(input, candidate);
            if (date.isValid()) {
                if (date.year() < 2000 && !input.contains(QString::number(date.year())))
                    date = date.addYears(100);
                return date;
            }
        }
    }
    if (const QDate iso = QDate::fromString(input, Qt::ISODate); iso.isValid())
        return iso;
    return AnyLocaleDate(input);
}

} // namespace mivo
