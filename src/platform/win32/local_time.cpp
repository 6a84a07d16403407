/*
 * Converts a time to local calendar fields, or to nothing when the conversion fails.
 */
#include "platform/platform.h"

namespace platform {

std::optional<std::tm> LocalTime(std::time_t time)
{
    std::tm calendar{};
    if (::localtime_s(&calendar, &time) != 0) {
        return std::nullopt;
    }
    return calendar;
}

} // namespace platform
