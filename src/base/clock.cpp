#include "base/clock.h"

#include <QElapsedTimer>

#include <algorithm>
#include <ctime>

namespace mivo {

namespace {

std::function<QDateTime()>& TestClock()
{
    static std::function<QDateTime()> clock;
    return clock;
}

} // namespace

QDateTime Now()
{
    const auto& clock = TestClock();
    return clock ? clock() : QDateTime::currentDateTime();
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
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    date = QDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    // A leap second shows as the last second of its minute.
    time = QTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59),
                 static_cast<int>(now.tv_nsec / 1000000));
}

std::uint64_t TickCount()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return static_cast<std::uint64_t>(timer.elapsed());
}

void SetClockForTesting(std::function<QDateTime()> clock)
{
    TestClock() = std::move(clock);
}

} // namespace mivo
