#pragma once

#include <ctime>

// The time of a calendar date in this machine's time zone, as a user here reads it.
std::time_t LocalDate(int year, int month, int day, int hour, int minute, int second);
