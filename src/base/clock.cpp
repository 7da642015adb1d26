#include "base/clock.h"

#include <QElapsedTimer>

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
