/*
 * Turns the engine clock's time and plain second counts into local dates, day counts and display
 * text. Current time flows from currentTimeMillis through floorDiv to whole seconds, then through
 * currentNetTime, which ends in toCallerForm. formatLocal leaves that last step out because
 * strftime expects the standard tm fields. Date differences rest on daysFromCivil, which gives
 * each date a serial day number to subtract.
 */
#include "Util/TimeUtil.h"

#include <cstdio>
#include <cstdlib>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"

namespace {

// The moment remembered by logDiffTime.
int64_t g_lastDiffMillis = 0;

// Rounds towards minus infinity, where C++ division rounds towards zero: -1 / 1000 is 0, but the
// remainder and the differing signs make it -1 here. Times before 1970 and months below 1 depend
// on this.
int64_t floorDiv(int64_t value, int64_t divisor)
{
    const int64_t quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

// Days since 1970-01-01 of a proleptic Gregorian date; months outside 1 to 12 roll into years.
int64_t daysFromCivil(int64_t year, int64_t month, int64_t day)
{
    // The year moves first because this line needs the raw month: month 13 of 2023 adds one year,
    // then becomes month 1 of 2024.
    year += floorDiv(month - 1, 12);
    month = (month - 1) - floorDiv(month - 1, 12) * 12 + 1;
    // Years run from March here, so a leap day is the last day of its year and needs no special
    // case.
    if (month <= 2) year -= 1;
    const int64_t era = floorDiv(year, 400);
    const int64_t yearOfEra = year - era * 400;
    const int64_t shiftedMonth = month > 2 ? month - 3 : month + 9;
    // The fraction counts the days before a month, starting from March: 0 for March, 31 for April,
    // 61 for May.
    const int64_t dayOfYear = (153 * shiftedMonth + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

std::string formatTwoFields(const char* format, int first, int second)
{
    char text[64];
    std::snprintf(text, sizeof(text), format, first, second);
    return text;
}

} // namespace

// Apply this once per value, since a second pass would add 1900 again. The result no longer suits
// strftime.
std::tm TimeUtil::toCallerForm(std::tm local)
{
    local.tm_year += 1900;
    local.tm_mon += 1;
    return local;
}

std::string TimeUtil::formatLocal(int64_t epochSeconds, const char* format)
{
    const std::tm local = engine::Clock::getInstance()->localTime(epochSeconds);
    char text[64];
    // strftime returns 0 when the text does not fit, and the buffer is then unspecified; building
    // the string from the length gives an empty one.
    const size_t length = std::strftime(text, sizeof(text), format, &local);
    return std::string(text, length);
}

int64_t TimeUtil::currentTimeMillis() { return engine::Clock::getInstance()->nowMillis(); }

std::tm TimeUtil::currentTime() { return currentNetTime(floorDiv(currentTimeMillis(), 1000)); }

std::tm TimeUtil::currentNetTime(int64_t seconds)
{
    return toCallerForm(engine::Clock::getInstance()->localTime(seconds));
}

std::tm TimeUtil::convert_string_to_tm(const std::string& text)
{
    std::tm local{};
    int year = 0;
    int month = 0;
    const int fields = std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d", &year, &month, &local.tm_mday, &local.tm_hour,
                                   &local.tm_min, &local.tm_sec);
    if (fields != 6) {
        ENGINE_TRACE("convert_string_to_tm: \"%s\" is not a year/month/day hour:minute:second time", text.c_str());
        // Returned without toCallerForm, so the year stays 0 and not 1900.
        return std::tm{};
    }
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    // A negative flag means that it is not known whether daylight saving time applies.
    local.tm_isdst = -1;
    engine::Clock::getInstance()->fromLocalTime(local);
    return toCallerForm(local);
}

int TimeUtil::getSecTime()
{
    const std::tm now = currentTime();
    // Ranges from 86400 at 00:00:00 down to 1 at 23:59:59, so it does not reach 0.
    return 86400 - now.tm_hour * 3600 - now.tm_min * 60 - now.tm_sec;
}

int TimeUtil::timeMonthMaxDay()
{
    const std::tm now = currentTime();
    return daysInMonth(now.tm_year, now.tm_mon);
}

std::string TimeUtil::timeFormatToMS(int seconds) { return formatTwoFields("%.2d:%.2d", seconds / 60, seconds % 60); }

std::string TimeUtil::timeFormatToHMS(int seconds)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%.2d:%.2d:%.2d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
    return text;
}

DateString TimeUtil::currentDate()
{
    const std::tm now = currentTime();
    return DateString(now.tm_year, now.tm_mon, now.tm_mday);
}

DateString TimeUtil::computeAgoDate(int days)
{
    // The cast widens before multiplying; as int the product would overflow beyond 24855 days.
    const int64_t seconds = floorDiv(currentTimeMillis(), 1000) - static_cast<int64_t>(days) * 86400;
    const std::tm then = currentNetTime(seconds);
    return DateString(then.tm_year, then.tm_mon, then.tm_mday);
}

bool TimeUtil::isLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int TimeUtil::daysInMonth(int year, int month)
{
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && isLeap(year) ? 29 : kDays[month - 1];
}

int TimeUtil::dayInYear(int year, int month, int day)
{
    if (month < 1 || month > 12) return 0;
    return static_cast<int>(daysFromCivil(year, month, day) - daysFromCivil(year, 1, 1)) + 1;
}

int TimeUtil::daysBetween2Date(int year1, int month1, int day1, int year2, int month2, int day2)
{
    const int64_t difference = daysFromCivil(year1, month1, day1) - daysFromCivil(year2, month2, day2);
    return static_cast<int>(difference < 0 ? -difference : difference);
}

bool TimeUtil::stringToDate(const std::string& text, int& year, int& month, int& day)
{
    if (text.size() < 10) return false;
    year = std::atoi(text.substr(0, 4).c_str());
    month = std::atoi(text.substr(5, 2).c_str());
    day = std::atoi(text.substr(8, 2).c_str());
    // By now the three ints are overwritten, even when the answer is false: "2023-02-29" leaves
    // 2023, 2 and 29. The separators are not checked.
    return year >= 0 && month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

int TimeUtil::dayInWeek(int year, int month, int day)
{
    // Zeller's congruence: January and February count as months 13 and 14 of the year before.
    if (month < 3) {
        month += 12;
        year -= 1;
    }
    const int yearOfCentury = year % 100;
    const int century = year / 100;
    // For 1 March 2024 the sum is 1 + 10 + 24 + 6 + 5 + 100 = 146, remainder 6, which the last
    // line turns into 5, Friday.
    const int sum = day + 13 * (month + 1) / 5 + yearOfCentury + yearOfCentury / 4 + century / 4 + 5 * century;
    const int zeller = (sum % 7 + 7) % 7;
    // Zeller counts 0 Saturday, 1 Sunday, 2 Monday; shift to 1 Monday ... 7 Sunday.
    return (zeller + 5) % 7 + 1;
}

std::string TimeUtil::GetTime(int seconds)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%d:%.2d:%.2d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
    return text;
}

std::string TimeUtil::timeFormatToYYMMDD(int64_t epochSeconds)
{
    return formatLocal(epochSeconds, "%Y-%m-%d %H:%M:%S");
}

std::string TimeUtil::timeFormatToYMD(int64_t epochSeconds) { return formatLocal(epochSeconds, "%Y%m%d"); }

std::string TimeUtil::timeFormatToHM(int seconds)
{
    return formatTwoFields("%.2d:%.2d", seconds / 3600, seconds % 3600 / 60);
}

void TimeUtil::logDiffTime(const std::string& text, bool flag) { g_lastDiffMillis = currentTimeMillis(); }
