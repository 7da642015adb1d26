// The program's clock. Every "now" of the program (log lines, dates of project files, date and
// time tags) comes from here, so tests can fix the clock.
#pragma once

#include <QDateTime>
#include <cstdint>
#include <functional>

namespace mivo {

QDateTime Now();

// Today's date and the time of day as Now() gives them, without building a QDateTime (which
// asks the system for its time zone every time): the form for code that reads the clock for
// every line it handles, such as the date and time tags.
void NowParts(QDate& date, QTime& time);

// Milliseconds of a monotonic counter (the run's elapsed time).
std::uint64_t TickCount();

// Replaces the clock; an empty function restores the system clock. For tests.
void SetClockForTesting(std::function<QDateTime()> clock);

} // namespace mivo
