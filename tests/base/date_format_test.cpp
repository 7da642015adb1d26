#include <gtest/gtest.h>

#include <QLocale>

#include <string>
#include <utility>
#include <vector>

#include "base/clock.h"
#include "base/date_format.h"

namespace mivo {
namespace {

// Sets a default locale for one test and brings back the suite's en_GB after it.
class TLocaleGuard {
public:
    // QLocale() copies the default in force, so it has to be saved here, before the body replaces
    // it.
    explicit TLocaleGuard(const QLocale& locale) : saved_(QLocale()) { QLocale::setDefault(locale); }
    ~TLocaleGuard() { QLocale::setDefault(saved_); }

private:
    QLocale saved_;
};

TEST(DateFormat, FourDigitYearAndNoTimeZoneInEveryLocale)
{
    struct TCase {
        QLocale locale;
        const char* dateFormat;
        const char* timeFormat;
        const char* text;
    };
    const TCase cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "dd/MM/yyyy", "HH:mm:ss",
         "15/12/2026 09:07:03"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "M/d/yyyy", "h:mm:ss AP",
         "12/15/2026 9:07:03 AM"},
        {QLocale(QLocale::German, QLocale::Germany), "dd.MM.yyyy", "HH:mm:ss",
         "15.12.2026 09:07:03"},
    };
    // Day 15 cannot pass for a month, and the one-digit hour shows the padding: 09 under HH, 9
    // under h.
    const QDateTime when(QDate(2026, 12, 15), QTime(9, 7, 3));
    // Locales whose time zone stands first ("t HH:mm:ss") or in brackets ("Bh:mm:ss [t]").
    for (const auto& locale : {QLocale("my_MM"), QLocale("zh_TW"), QLocale("ca_ES"), QLocale("nds_DE")}) {
        TLocaleGuard guard(locale);
        const QString format = LongTimeFormat();
        SCOPED_TRACE(locale.timeFormat(QLocale::LongFormat).toStdString() + " -> " +
                     format.toStdString());
        // A bare t in a Qt time format prints the time zone; brackets or outer spaces would be
        // left over if only that letter were cut out.
        EXPECT_FALSE(format.contains(u't') || format.contains(u'[') || format.contains(u'(') ||
                     format.startsWith(u' ') || format.endsWith(u' '));
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        TLocaleGuard guard(c.locale);
        EXPECT_EQ(ShortDateFormat().toStdString(), c.dateFormat);
        EXPECT_EQ(LongTimeFormat().toStdString(), c.timeFormat);
        EXPECT_EQ(DateTimeText(when), c.text);
        // The short date reads back as the same day.
        EXPECT_EQ(ParseShortDate(ShortDateText(when.date())), when.date());
    }
}

TEST(DateFormat, ParseShortDateReadsDatesAndRefusesRubbish)
{
    struct TCase {
        const char* text;
        QDate expected;
    };
    const TCase cases[] = {
        {"15/12/2026", QDate(2026, 12, 15)},
        {"5/3/2026", QDate(2026, 3, 5)},
        {" 05/03/2026 ", QDate(2026, 3, 5)},
        {"2026-03-05", QDate(2026, 3, 5)},
        {"31/02/2026", QDate()},
        {"today", QDate()},
        {"", QDate()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseShortDate(c.text), c.expected);
    }
}

// A project carries its "Created" date from one computer to another: the text one locale wrote
// reads back as that day under each of the others.
TEST(DateFormat, DateWrittenUnderAnyLocaleReadsBackUnderEveryLocale)
{
    const QDate day(2026, 12, 15);
    std::vector<std::pair<std::string, std::string>> written = {{"ISO 8601", "2026-12-15"}};
    for (const char* name : {"C", "en_US", "de_DE", "en_GB", "ja_JP", "ko_KR", "hu_HU", "bg_BG",
                             "ar_EG", "fa_IR", "my_MM", "nl_NL", "fr_FR", "zh_CN"}) {
        TLocaleGuard guard(std::string(name) == "C" ? QLocale::c() : QLocale(name));
        written.emplace_back(name, ShortDateText(day));
    }
    for (const char* reader : {"C", "en_US", "de_DE", "en_GB"}) {
        TLocaleGuard guard(std::string(reader) == "C" ? QLocale::c() : QLocale(reader));
        for (const auto& [writer, text] : written) {
            SCOPED_TRACE(std::string(reader) + " reads " + writer + ": " + text);
            EXPECT_EQ(ParseShortDate(text), day);
        }
        // A day and a month that fit either way are read in the reader's order.
        EXPECT_EQ(ParseShortDate("2/3/2026").month(), std::string(reader) == "en_US" ? 2 : 3);
        for (const char* rubbish : {"31/02/2026", "13/13/2026", "15 Foo 2026", "15/12", "1/2/3/2026"})
            EXPECT_FALSE(ParseShortDate(rubbish).isValid()) << rubbish;
    }
}

TEST(Clock, TestClockReplacesTheSystemClockUntilCleared)
{
    const QDateTime fixed(QDate(2026, 12, 15), QTime(9, 7, 3));
    SetClockForTesting([fixed] { return fixed; });
    EXPECT_EQ(Now(), fixed);
    // An empty function ends the replacement; without this, later tests in the same process would
    // still see the fixed time.
    SetClockForTesting({});
    EXPECT_LE(qAbs(Now().secsTo(QDateTime::currentDateTime())), 5);

    // Both readings may fall into the same tick, so equal values pass.
    const auto first = TickCount();
    EXPECT_GE(TickCount(), first);
}

} // namespace
} // namespace mivo
