// The program's clock. Every "now" of the program (log lines, dates of project files, date and
// time tags) comes from here, so tests can fix the clock.
//
// The time of day is the system's coarse clock: the time at the system's last timer tick (a few
// milliseconds at most behind, never ahead), which costs a fraction of an exact reading; all
// the program shows of it is whole seconds. One clock for every "now" keeps them in order: a
// log line is never stamped before a time it shows, and no reading shows a second that has not
// begun.
#pragma once

#include <QDateTime>
#include <cstdint>
#include <functional>

namespace mivo {

QDateTime Now();

// Today's date and the time of day as Now() gives them, without building a QDateTime (which
// asks the system for its time zone every time): the form for code that reads the clock for
// every line it handles, such as the log and the date and time tags. The local date and time of
// a second are worked out once, when the clock first shows that second.
void NowParts(QDate& date, QTime& time);

// The program's one monotonic clock: nanoseconds since the system started. It never goes back,
// whatever happens to the time of day.
std::int64_t MonotonicNanoseconds();

// The same clock as of the system's last timer tick: a few milliseconds behind at most, never
// ahead, at a fraction of the cost. For code that reads the clock for every line it handles and
// only needs to know whether about a second has gone by.
std::int64_t CoarseMonotonicNanoseconds();

// The same clock in milliseconds (the run's elapsed time, names of temporary files).
std::uint64_t TickCount();

// Replaces the clock; an empty function restores the system clock. For tests.
void SetClockForTesting(std::function<QDateTime()> clock);

} // namespace mivo
