// Date and time texts in the user's regional format. The short date always carries a
// four-digit year, so a date written as text reads back as the same day; the long time drops
// the time zone, which a log line does not need.

#include "base/date_format.h"

#include <QLocale>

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
    return QDate::fromString(input, Qt::ISODate);
}

} // namespace mivo
