// Values of the file tags and of the date and time tags.
#pragma once

#include <QDateTime>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "base/paths.h"
#include "engine/tag_scan.h"

namespace mivo {

struct Project;

// The date and time tags for one moment, in the locale's formats. The locale's texts are kept
// between expansions (formatting them is the expensive part) and made again when the date,
// the second or the default locale changes. A run's file reads the clock once and shows
// the same moment on all its lines.
class TClockTexts {
public:
    TClockTexts(const QDate& date, const QTime& time) : date_(date), time_(time) {}
    // The value of a date or time tag (ftStamp .. ftDayOfWeek), formatted at its first use.
    std::string_view Value(int fixedTag) const;

private:
    std::string Format(int fixedTag) const;

    QDate date_;
    QTime time_;
    mutable std::array<std::optional<std::string>, ftDayOfWeek - ftStamp + 1> values_;
};

// The moment `clock` holds, read now when it holds none yet.
const TClockTexts& ClockOf(std::optional<TClockTexts>& clock);

// The value of a property or file tag (ftTitle .. ftMask). A value made for the call is kept
// in `storage`; the others are views of the project and the paths.
std::string_view PropertyValueView(const Project& p, int tag, std::string_view sourcePath,
                                   std::string_view destPath, std::string_view boilerName,
                                   std::string& storage);

// The value of a folder, system, date or time tag or an escape (ftWinDir .. ftHash). The clock
// is read at the first date or time tag when `clock` holds none yet, and serves every later one
// that is given the same `clock`.
std::string SystemValue(int tag, std::optional<TClockTexts>& clock);

} // namespace mivo
