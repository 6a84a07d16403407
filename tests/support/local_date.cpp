/*
 * Converts calendar fields to a time with mktime, which reads them in the local time zone.
 */
#include "local_date.h"

std::time_t LocalDate(int year, int month, int day, int hour, int minute, int second)
{
    std::tm calendar{};
    // tm counts years from 1900 and months from 0: March 2024 becomes 124 and 2.
    calendar.tm_year = year - 1900;
    calendar.tm_mon = month - 1;
    calendar.tm_mday = day;
    calendar.tm_hour = hour;
    calendar.tm_min = minute;
    calendar.tm_sec = second;
    // A negative value leaves it to mktime to work out whether daylight saving time applies.
    calendar.tm_isdst = -1;
    return std::mktime(&calendar);
}
