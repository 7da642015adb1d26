// Date and time texts in the user's regional format (QLocale()).
#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <string>
#include <string_view>

namespace mivo {

// The locale's short date format, with a two-digit year widened to four digits.
QString ShortDateFormat();
// The locale's long time format without its time-zone part.
QString LongTimeFormat();

std::string ShortDateText(const QDate& date);
std::string LongTimeText(const QTime& time);
// Short date, a blank, long time: the form of log lines and status texts.
std::string DateTimeText(const QDateTime& when);

// Reads a short-date text: the user's format first, then ISO 8601, then the short format of
// any other locale (numbers in any script's digits, a four-digit year, English month names for
// the C locale). A day and month that fit either order are read in the user's order. An
// invalid QDate when it does not convert.
QDate ParseShortDate(std::string_view text);

} // namespace mivo
