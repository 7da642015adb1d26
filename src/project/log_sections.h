// The sections of a project file that hold its logs: the running log and the last run's.
#pragma once

#include <string_view>

#include "base/text_helpers.h"

namespace mivo {

inline constexpr char LogSection[] = "Log";
inline constexpr char LastRunLogSection[] = "Last";

// Whether the section `name` holds one of the logs.
inline bool IsLogSection(std::string_view name)
{
    return SameTextNoCase(name, LogSection) || SameTextNoCase(name, LastRunLogSection);
}

} // namespace mivo
