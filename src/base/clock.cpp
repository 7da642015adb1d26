/*
 * Reads the system clocks and turns them into local dates, times and plain counters. Now and
 * NowParts first look at the function kept in TestClock and turn to the coarse clock only when it
 * is empty; the monotonic readings never look at it. That function is one shared object with no
 * lock, so set it while no other thread reads the time.
 */
#include "base/clock.h"

#include <algorithm>
#include <ctime>

namespace mivo {

namespace {

std::function<QDateTime()>& TestClock()
{
    static std::function<QDateTime()> clock;
    return clock;
}

timespec CoarseTimeOfDay()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return now;
}

} // namespace

QDateTime Now()
{
    const auto& clock = TestClock();
    if (clock)
        return clock();
    const timespec now = CoarseTimeOfDay();
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(now.tv_sec) * 1000 +
                                          now.tv_nsec / 1000000);
}

void NowParts(QDate& date, QTime& time)
{
    const auto& clock = TestClock();
    if (clock) {
        const QDateTime now = clock();
        date = now.date();
        time = now.time();
        return;
    }
    // The second the clock showed last and its local date and time; per thread, so no reader
    // waits for another.
    thread_local time_t second = -1;
    thread_local tm local{};
    const timespec now = CoarseTimeOfDay();
    // Readings at 12.100 s and 12.900 s share one localtime_r call; only the milliseconds are
    // taken fresh each time.
    if (now.tv_sec != second) {
        localtime_r(&now.tv_sec, &local);
        second = now.tv_sec;
    }
    date = QDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    // A leap second shows as the last second of its minute.
    time = QTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59),
                 static_cast<int>(now.tv_nsec / 1000000));
}

std::int64_t MonotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

std::int64_t CoarseMonotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

std::uint64_t TickCount()
{
    // Division drops the remainder: 1,999,999 ns gives 1 ms.
    return static_cast<std::uint64_t>(MonotonicNanoseconds() / 1'000'000);
}

void SetClockForTesting(std::function<QDateTime()> clock)
{
    TestClock() = std::move(clock);
}

} // namespace mivo
