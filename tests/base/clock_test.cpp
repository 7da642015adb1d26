// The program's clock against the system's exact one.
#include "base/clock.h"

#include <QDateTime>
#include <gtest/gtest.h>

#include <ctime>

namespace mivo {
namespace {

// The local date and time of `seconds` since the epoch, to the second.
QDateTime LocalSecond(time_t seconds)
{
    tm local{};
    localtime_r(&seconds, &local);
    return QDateTime(QDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday),
                     QTime(local.tm_hour, local.tm_min, local.tm_sec));
}

timespec Exact()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now;
}

// Read until the second changes: every reading lies between an exact reading before it (less
// what the coarse clock may lag) and one after it, so it never shows a second that has not
// begun; it never goes back; and it shows the date and time of its own second, also once the
// second has changed.
TEST(Clock, FollowsTheSystemClockSecondBySecondAndNeverRunsAhead)
{
    constexpr long kMostLag = 50'000'000;  // nanoseconds; a tick is a few milliseconds
    const time_t started = Exact().tv_sec;
    QDateTime last;
    bool changed = false;
    while (!changed && Exact().tv_sec - started < 3) {
        const timespec before = Exact();
        QDate date;
        QTime time;
        NowParts(date, time);
        const QDateTime now = Now();
        const timespec after = Exact();

        const QDateTime parts(date, QTime(time.hour(), time.minute(), time.second()));
        const time_t earliest = before.tv_nsec >= kMostLag ? before.tv_sec : before.tv_sec - 1;
        ASSERT_GE(parts, LocalSecond(earliest));
        ASSERT_LE(parts, LocalSecond(after.tv_sec));
        ASSERT_GE(now.toMSecsSinceEpoch(), QDateTime(parts).toMSecsSinceEpoch());
        ASSERT_LE(now.toSecsSinceEpoch(), static_cast<qint64>(after.tv_sec));
        if (last.isValid()) {
            ASSERT_GE(parts, last);
            changed = parts != last;
        }
        last = parts;
    }
    EXPECT_TRUE(changed);
}

} // namespace
} // namespace mivo
