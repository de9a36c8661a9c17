/*
 * Checks the time and date helpers against fixed moments on a simulated clock, so the expected
 * values are plain numbers. Tests that depend on the present set a zone and an epoch moment on the
 * shared engine clock, then compare what the helper returns; the duration, calendar and date-text
 * tests pass their input straight in. The clock is a single shared instance, so the fixtures that
 * change it reset it when a test ends. Tables of cases feed the parameterised tests, and a PrintTo
 * beside each case type lets a failure name its input.
 */
#include "Util/TimeUtil.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"

namespace {

// POSIX zone strings count hours west of UTC, so the minus sign means eight hours ahead: 15:59:30
// UTC reads as 23:59:30 here.
constexpr const char* kChinaZone = "CST-8";
// One hour ahead of UTC, with summer time from the last Sunday of March to the last Sunday of
// October, where it ends at 03:00.
constexpr const char* kCentralEuropeZone = "CET-1CEST,M3.5.0,M10.5.0/3";
// Half a minute before local midnight, which gives the seconds-to-midnight cases a small, easily
// checked starting value of 30.
constexpr int64_t kSat2019Jan05At235930China = 1546703970; // 2019-01-05 15:59:30 UTC
// The same instant is 1 March in China but still 28 February in UTC, so a result that ignores the
// zone is wrong in day, month and month length.
constexpr int64_t kFri2019Mar01At0030China = 1551371400;   // 2019-02-28 16:30:00 UTC

// The clock is reset on both sides of a test, so neither a time nor a zone set elsewhere can leak
// in or out.
class TimeUtilTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Clock::getInstance()->resetForTest(); }
    void TearDown() override { engine::Clock::getInstance()->resetForTest(); }

    // Places the clock at a whole second in the given zone. The 64-bit parameter matters:
    // 1546703970 * 1000 does not fit in 32 bits.
    static void setNow(int64_t epochSeconds, const char* zone)
    {
        engine::Clock::getInstance()->setTimeZone(zone);
        engine::Clock::getInstance()->setEpochMillis(epochSeconds * 1000);
    }
};

// The two steps add 500 and 250 ms to a start that ends in 123, giving 873. Both fractions are
// exact in binary, so the comparison can be exact too.
TEST_F(TimeUtilTest, MillisComeFromTheSimulatedClock)
{
    engine::Clock::getInstance()->setEpochMillis(1546703970123);
    EXPECT_EQ(TimeUtil::currentTimeMillis(), 1546703970123);
    engine::Clock::getInstance()->advance(0.5);
    engine::Clock::getInstance()->advance(0.25);
    EXPECT_EQ(TimeUtil::currentTimeMillis(), 1546703970873);
}

// The returned std::tm departs from the C convention: the year is 2019 rather than 119, and
// January is 1 rather than 0. Code that hands such a value to mktime or strftime has to convert it
// first.
TEST_F(TimeUtilTest, CurrentTimeIsLocalWithFullYearAndOneBasedMonth)
{
    setNow(kSat2019Jan05At235930China, kChinaZone);
    const std::tm now = TimeUtil::currentTime();
    EXPECT_EQ(now.tm_year, 2019);
    EXPECT_EQ(now.tm_mon, 1);
    EXPECT_EQ(now.tm_mday, 5);
    EXPECT_EQ(now.tm_hour, 23);
    EXPECT_EQ(now.tm_min, 59);
    EXPECT_EQ(now.tm_sec, 30);

    // Changing the zone alone moves the same epoch second from 23:59 back to 15:59. currentNetTime
    // gets its moment as an argument, in seconds.
    engine::Clock::getInstance()->setTimeZone("UTC");
    const std::tm utc = TimeUtil::currentNetTime(kSat2019Jan05At235930China);
    EXPECT_EQ(utc.tm_year, 2019);
    EXPECT_EQ(utc.tm_mon, 1);
    EXPECT_EQ(utc.tm_hour, 15);
}

struct SecondsLeftCase {
    double advanceSeconds;
    int expected;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of the
// case type. Without it a failing case would be shown as raw bytes.
void PrintTo(const SecondsLeftCase& c, std::ostream* os)
{
    *os << "after " << c.advanceSeconds << " s";
}

class TimeUtilSecondsToMidnight : public ::testing::TestWithParam<SecondsLeftCase> {
protected:
    void TearDown() override { engine::Clock::getInstance()->resetForTest(); }
};

// The count runs to the next local midnight, starting from 23:59:30 plus the advance.
TEST_P(TimeUtilSecondsToMidnight, CountsFromLocalTime)
{
    engine::Clock::getInstance()->setTimeZone(kChinaZone);
    engine::Clock::getInstance()->setEpochMillis(kSat2019Jan05At235930China * 1000);
    engine::Clock::getInstance()->advance(GetParam().advanceSeconds);
    EXPECT_EQ(TimeUtil::getSecTime(), GetParam().expected);
}

// After 31 s it is 00:00:01 of the next day, so 86400 - 1 = 86399 remain. After 30 + 43200 s it is
// noon, with 43200 left.
INSTANTIATE_TEST_SUITE_P(Cases, TimeUtilSecondsToMidnight,
                         ::testing::Values(SecondsLeftCase{0.0, 30}, SecondsLeftCase{20.0, 10},
                                           SecondsLeftCase{31.0, 86399}, SecondsLeftCase{30.0 + 43200.0, 43200}));

// February 2020 has 29 days. The later pair keeps one instant and changes just the zone: March in
// China gives 31, February 2019 in UTC gives 28.
TEST_F(TimeUtilTest, MonthLengthFollowsTheCurrentLocalMonth)
{
    setNow(1581307200, kChinaZone); // 2020-02-10 12:00 local
    EXPECT_EQ(TimeUtil::timeMonthMaxDay(), 29);
    setNow(kFri2019Mar01At0030China, kChinaZone);
    EXPECT_EQ(TimeUtil::timeMonthMaxDay(), 31);
    setNow(kFri2019Mar01At0030China, "UTC"); // still 2019-02-28 in UTC
    EXPECT_EQ(TimeUtil::timeMonthMaxDay(), 28);
}

// Holds a pointer to the formatter under test, so one test body serves several functions that
// share the signature string(int).
struct FormatCase {
    std::string (*format)(int);
    int seconds;
    std::string expected;
};

// Turns the pointer back into a readable name by comparing addresses. A formatter added to the
// table but not here still runs, but its failures are labelled "format".
const char* formatName(std::string (*format)(int))
{
    if (format == &TimeUtil::timeFormatToMS) return "timeFormatToMS";
    if (format == &TimeUtil::timeFormatToHMS) return "timeFormatToHMS";
    if (format == &TimeUtil::GetTime) return "GetTime";
    if (format == &TimeUtil::timeFormatToHM) return "timeFormatToHM";
    return "format";
}

void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << formatName(c.format) << "(" << c.seconds << ")";
}

class TimeUtilFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(TimeUtilFormat, FormatsDurations) { EXPECT_EQ(GetParam().format(GetParam().seconds), GetParam().expected); }

// The table fixes where the formats differ. timeFormatToMS lets minutes pass 59, so 3725 s is
// 62:05; timeFormatToHMS splits it into 01:02:05; GetTime leaves the hour unpadded, 1:02:05;
// timeFormatToHM drops the 5 seconds.
INSTANTIATE_TEST_SUITE_P(Cases, TimeUtilFormat,
                         ::testing::Values(FormatCase{&TimeUtil::timeFormatToMS, 125, "02:05"},
                                           FormatCase{&TimeUtil::timeFormatToMS, 0, "00:00"},
                                           FormatCase{&TimeUtil::timeFormatToMS, 3725, "62:05"},
                                           FormatCase{&TimeUtil::timeFormatToHMS, 3725, "01:02:05"},
                                           FormatCase{&TimeUtil::timeFormatToHMS, 86399, "23:59:59"},
                                           FormatCase{&TimeUtil::GetTime, 3725, "1:02:05"},
                                           FormatCase{&TimeUtil::GetTime, 36000, "10:00:00"},
                                           FormatCase{&TimeUtil::timeFormatToHM, 3725, "01:02"},
                                           FormatCase{&TimeUtil::timeFormatToHM, 45000, "12:30"}));

struct ParseCase {
    std::string zone;
    std::string text;
    int year, month, day, hour, minute, second;
};

void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << '"' << c.text << "\" in " << c.zone;
}

class TimeUtilParse : public ::testing::TestWithParam<ParseCase> {
protected:
    void TearDown() override { engine::Clock::getInstance()->resetForTest(); }
};

// The parsed fields use a full year and a one-based month, like currentTime, so they can be
// compared with the written text directly.
TEST_P(TimeUtilParse, ReadsAndNormalisesLocalTime)
{
    const ParseCase& c = GetParam();
    engine::Clock::getInstance()->setTimeZone(c.zone);
    const std::tm parsed = TimeUtil::convert_string_to_tm(c.text);
    EXPECT_EQ(parsed.tm_year, c.year);
    EXPECT_EQ(parsed.tm_mon, c.month);
    EXPECT_EQ(parsed.tm_mday, c.day);
    EXPECT_EQ(parsed.tm_hour, c.hour);
    EXPECT_EQ(parsed.tm_min, c.minute);
    EXPECT_EQ(parsed.tm_sec, c.second);
}

// In the rollover case February 2019 ends on the 28th, so day 30 becomes 2 March, and 25 hours
// carry it to 3 March at 01:00. The two Central European dates lie on either side of the summer
// time change.
INSTANTIATE_TEST_SUITE_P(Cases, TimeUtilParse,
                         ::testing::Values(ParseCase{"UTC", "2019/1/5 8:3:0", 2019, 1, 5, 8, 3, 0},
                                           ParseCase{kChinaZone, "2019/12/31 23:59:59", 2019, 12, 31, 23, 59, 59},
                                           // out-of-range fields roll over: 30 February 2019 plus 25 hours
                                           ParseCase{"UTC", "2019/2/30 25:0:0", 2019, 3, 3, 1, 0, 0},
                                           // summer time decided by the C library keeps the written hour
                                           ParseCase{kCentralEuropeZone, "2019/7/1 12:0:0", 2019, 7, 1, 12, 0, 0},
                                           ParseCase{kCentralEuropeZone, "2019/1/1 12:0:0", 2019, 1, 1, 12, 0, 0}));

// The text has a date but no time part, which counts as unreadable. Zero is no valid one-based
// month or day, so callers can tell this result from a real date.
TEST_F(TimeUtilTest, UnreadableStampGivesZeroYearAndALogLine)
{
    // Created before the call, so the line logged during parsing falls within the capture.
    engine::LogCapture log;
    const std::tm parsed = TimeUtil::convert_string_to_tm("2019/1/5");
    EXPECT_EQ(parsed.tm_year, 0);
    EXPECT_EQ(parsed.tm_mon, 0);
    EXPECT_EQ(parsed.tm_mday, 0);
    EXPECT_TRUE(log.contains("convert_string_to_tm"));
}

// Counting back from 1 March 2019, 28 February is 1 day ago, 31 January is 29 and 31 December is
// 60. A negative count goes forward, so -1 is tomorrow.
TEST_F(TimeUtilTest, TodayAndDaysAgoAreLocalDates)
{
    setNow(kFri2019Mar01At0030China, kChinaZone);
    const DateString today = TimeUtil::currentDate();
    EXPECT_EQ(today.getText(), "20190301");
    EXPECT_EQ(today.getYear(), 2019);
    EXPECT_EQ(today.getMonth(), 3);
    EXPECT_EQ(today.getDay(), 1);
    EXPECT_EQ(TimeUtil::computeAgoDate(1).getText(), "20190228");
    EXPECT_EQ(TimeUtil::computeAgoDate(60).getText(), "20181231");
    EXPECT_EQ(TimeUtil::computeAgoDate(-1).getText(), "20190302");
}

// The moments are arguments, so just the clock's zone is set. Despite its name, timeFormatToYYMMDD
// writes a four-digit year and the time of day as well.
TEST_F(TimeUtilTest, FormatsMomentsInTheLocalZone)
{
    engine::Clock::getInstance()->setTimeZone(kChinaZone);
    EXPECT_EQ(TimeUtil::timeFormatToYYMMDD(kFri2019Mar01At0030China), "2019-03-01 00:30:00");
    EXPECT_EQ(TimeUtil::timeFormatToYMD(kFri2019Mar01At0030China), "20190301");
    engine::Clock::getInstance()->setTimeZone("UTC");
    EXPECT_EQ(TimeUtil::timeFormatToYMD(kFri2019Mar01At0030China), "20190228");
}

struct LeapCase {
    int year;
    bool leap;
};

void PrintTo(const LeapCase& c, std::ostream* os)
{
    *os << c.year;
}

class TimeUtilLeap : public ::testing::TestWithParam<LeapCase> {};

TEST_P(TimeUtilLeap, FollowsTheGregorianRule) { EXPECT_EQ(TimeUtil::isLeap(GetParam().year), GetParam().leap); }

// 1900 and 2100 divide by 100 but not by 400 and are common years; 2000 and 2400 divide by 400 and
// are leap years.
INSTANTIATE_TEST_SUITE_P(Cases, TimeUtilLeap,
                         ::testing::Values(LeapCase{1900, false}, LeapCase{2000, true}, LeapCase{2019, false},
                                           LeapCase{2020, true}, LeapCase{2100, false}, LeapCase{2400, true}));

// The day of the year starts at 1 for 1 January, and Sunday is 7, not 0 as in std::tm.
struct CalendarCase {
    int year, month, day;
    int dayOfYear;
    int weekday; // 1 Monday ... 7 Sunday
};

void PrintTo(const CalendarCase& c, std::ostream* os)
{
    *os << c.year << '-' << c.month << '-' << c.day;
}

class TimeUtilCalendar : public ::testing::TestWithParam<CalendarCase> {};

TEST_P(TimeUtilCalendar, GivesDayOfYearAndWeekday)
{
    const CalendarCase& c = GetParam();
    EXPECT_EQ(TimeUtil::dayInYear(c.year, c.month, c.day), c.dayOfYear);
    EXPECT_EQ(TimeUtil::dayInWeek(c.year, c.month, c.day), c.weekday);
}

// 1 March is day 31 + 28 + 1 = 60 in 2019 and 61 in 2020, so the leap day must be counted from
// March on. 31 December 2020 reaches 366.
INSTANTIATE_TEST_SUITE_P(Cases, TimeUtilCalendar,
                         ::testing::Values(CalendarCase{1970, 1, 1, 1, 4}, CalendarCase{2000, 1, 1, 1, 6},
                                           CalendarCase{2019, 1, 5, 5, 6}, CalendarCase{2019, 3, 1, 60, 5},
                                           CalendarCase{2020, 3, 1, 61, 7}, CalendarCase{2023, 1, 1, 1, 7},
                                           CalendarCase{2024, 2, 29, 60, 4}, CalendarCase{2020, 12, 31, 366, 4},
                                           CalendarCase{2024, 7, 15, 197, 1}));

struct BetweenCase {
    int y1, m1, d1, y2, m2, d2;
    int days;
};

void PrintTo(const BetweenCase& c, std::ostream* os)
{
    *os << c.y1 << '-' << c.m1 << '-' << c.d1 << " to " << c.y2 << '-' << c.m2 << '-' << c.d2;
}

class TimeUtilBetween : public ::testing::TestWithParam<BetweenCase> {};

// Swapping the dates must give the same count, so the result is a distance without a sign.
TEST_P(TimeUtilBetween, CountsDaysEitherWay)
{
    const BetweenCase& c = GetParam();
    EXPECT_EQ(TimeUtil::daysBetween2Date(c.y1, c.m1, c.d1, c.y2, c.m2, c.d2), c.days);
    EXPECT_EQ(TimeUtil::daysBetween2Date(c.y2, c.m2, c.d2, c.y1, c.m1, c.d1), c.days);
}

// The first date is not counted: equal dates give 0, and 28 February to 1 March 2020 gives 2. From
// 31 December 1999 it is 1 + 31 + 29 = 61 days to 1 March 2000.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeUtilBetween,
    ::testing::Values(BetweenCase{2019, 1, 1, 2019, 1, 1, 0}, BetweenCase{2019, 1, 1, 2020, 1, 1, 365},
                      BetweenCase{2020, 1, 1, 2021, 1, 1, 366}, BetweenCase{2020, 2, 28, 2020, 3, 1, 2},
                      BetweenCase{1999, 12, 31, 2000, 3, 1, 61}, BetweenCase{1970, 1, 1, 2019, 1, 5, 17901}));

struct DateTextCase {
    std::string text;
    bool valid;
    int year, month, day;
};

void PrintTo(const DateTextCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class TimeUtilStringToDate : public ::testing::TestWithParam<DateTextCase> {};

// The outputs start at -7, a value no case's text contains, so a field that was never written can
// be told from one that was read.
TEST_P(TimeUtilStringToDate, ReadsFixedPositions)
{
    const DateTextCase& c = GetParam();
    int year = -7, month = -7, day = -7;
    EXPECT_EQ(TimeUtil::stringToDate(c.text, year, month, day), c.valid) << c.text;
    EXPECT_EQ(year, c.year);
    EXPECT_EQ(month, c.month);
    EXPECT_EQ(day, c.day);
}

// Year, month and day are taken from columns 0-3, 5-6 and 8-9, and text after them is ignored. An
// impossible date such as 2019-02-29 returns false yet still fills the outputs, so callers must
// check the result before using them.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeUtilStringToDate,
    ::testing::Values(DateTextCase{"2019-01-05", true, 2019, 1, 5}, DateTextCase{"2020/02/29 10:00", true, 2020, 2, 29},
                      DateTextCase{"2019-02-29", false, 2019, 2, 29}, DateTextCase{"2019-13-01", false, 2019, 13, 1},
                      DateTextCase{"2019-04-31", false, 2019, 4, 31}, DateTextCase{"2019-04-00", false, 2019, 4, 0},
                      DateTextCase{"-001-01-01", false, -1, 1, 1},
                      // too short to hold a day: nothing is read
                      DateTextCase{"2019-1-5", false, -7, -7, -7}));

// The year is padded to four digits, 987 becoming 0987, which keeps the text eight characters long
// and lets dates sort as text.
TEST(DateStringTest, PadsToEightDigits)
{
    EXPECT_EQ(DateString(2019, 1, 5).getText(), "20190105");
    EXPECT_EQ(DateString(987, 12, 31).getText(), "09871231");
}

} // namespace
