#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "Util/DateString.h"

// Time and date helpers over the engine's simulated clock and its local time zone. Broken-down
// times are returned by value with the year in full (not minus 1900) and the month from 1 to 12;
// every returned value belongs to the caller.
class TimeUtil {
public:
    TimeUtil() = delete;

    // Milliseconds since the epoch, now.
    static int64_t currentTimeMillis();
    // The local time now.
    static std::tm currentTime();
    // The local time of `seconds` since the epoch (used with the network time).
    static std::tm currentNetTime(int64_t seconds);
    // Parses "year/month/day hour:minute:second" as local time and normalises it. Text that does
    // not hold all six numbers gives an all-zero structure (year 0) and a log line.
    static std::tm convert_string_to_tm(const std::string& text);
    // Seconds left until local midnight.
    static int getSecTime();
    // Number of days of the current local month.
    static int timeMonthMaxDay();
    // "MM:SS" of a number of seconds (minutes are not capped at 59).
    static std::string timeFormatToMS(int seconds);
    // "HH:MM:SS" of a number of seconds.
    static std::string timeFormatToHMS(int seconds);

    // Today's local date.
    static DateString currentDate();
    // The local date `days` days before now.
    static DateString computeAgoDate(int days);
    static bool isLeap(int year);
    // Number of days in `month` (1 to 12) of `year`; 0 for a month outside 1 to 12.
    static int daysInMonth(int year, int month);
    // Day of the year, 1 for the first of January; 0 for a month outside 1 to 12.
    static int dayInYear(int year, int month, int day);
    // Absolute number of days between two dates.
    static int daysBetween2Date(int year1, int month1, int day1, int year2, int month2, int day2);
    // Reads "YYYY?MM?DD" (year at 0 to 3, month at 5 and 6, day at 8 and 9) into the three ints;
    // true when the year is not negative, the month is 1 to 12 and the day fits the month.
    // A text shorter than ten characters gives false and leaves the ints unchanged.
    static bool stringToDate(const std::string& text, int& year, int& month, int& day);
    // Day of the week, 1 Monday to 7 Sunday.
    static int dayInWeek(int year, int month, int day);
    // "H:MM:SS" with the hours unpadded.
    static std::string GetTime(int seconds);
    // "%Y-%m-%d %H:%M:%S" of the local time of `epochSeconds`.
    static std::string timeFormatToYYMMDD(int64_t epochSeconds);
    // "%Y%m%d" of the local time of `epochSeconds`.
    static std::string timeFormatToYMD(int64_t epochSeconds);
    // "HH:MM" of the hours and minutes in a number of seconds.
    static std::string timeFormatToHM(int seconds);
    // Remembers the current time for timing code paths; writes nothing.
    static void logDiffTime(const std::string& text, bool flag);

private:
    static std::tm toCallerForm(std::tm local);
    static std::string formatLocal(int64_t epochSeconds, const char* format);
};
