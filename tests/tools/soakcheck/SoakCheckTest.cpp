/*
 * Feeds hand-written event lines to SoakCheck and compares its verdict with the expected one. The
 * parameterized test replays a stream, then its log, closes the run with finish() and, for a
 * failing case, looks for a text in the first failure. A second test follows one stream through
 * two modes and checks the counters and the report. Both set a warm-up of 200 frames, so a
 * tear-down at frame 100 or 150 normally sets the baseline and one at 600 or 900 is judged against
 * it.
 */
#include "SoakCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A level_memory line: `outside` objects beyond the caches (live minus 100 pooled, 200 rows, 30
// skeleton data sets, 5 spare states, 7 sprite frames and 40 objects of the standing level).
std::string tearDown(long frame, long outside, bool releasePool = true, long rss = 20000)
{
    // 382 is the sum of the fixed counts written below, 100 + 200 + 30 + 5 + 7 + 40. Subtracting
    // them from liveObjects gives `outside` back: 50 is written as 432. Change one count and this
    // sum must change with it.
    return "{\"frame\":" + std::to_string(frame) + ",\"event\":\"level_memory\",\"mode\":1,\"level\":2,\"releasePool\":" +
           (releasePool ? "true" : "false") + ",\"liveObjects\":" + std::to_string(outside + 382) +
           ",\"pool\":100,\"rows\":200,\"skeletons\":30,\"states\":5,\"frames\":7,\"standing\":40,\"rssKiB\":" + std::to_string(rss) + "}";
}

// Streams put this line ahead of tearDown(100, ...) although its frame is 300, so the lines are
// not in frame order.
const std::string kBuilt = "{\"frame\":300,\"event\":\"battle_init\",\"mode\":1,\"level\":1,\"built\":true}";
const std::string kSummary = "{\"frame\":1000,\"event\":\"summary\",\"frames\":1000,\"peakRssKiB\":21000}";

struct StreamCase {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::string> log;
    bool memoryAim;
    bool passes;
    // Passing cases leave it empty, and the test does not read it for them.
    const char* failure; // a text of the first failure, when it fails
};

class SoakCheckStreamTest : public ::testing::TestWithParam<StreamCase> {};

TEST_P(SoakCheckStreamTest, JudgesTheRun)
{
    const StreamCase& c = GetParam();
    SoakCheck::Options options;
    options.warmupFrames = 200; // the first fifth of 1,000 frames
    options.memoryAim = c.memoryAim;
    SoakCheck check(options);
    for (const std::string& line : c.lines) check.readLine(line);
    for (const std::string& line : c.log) check.readLogLine(line);
    // Some verdicts, such as a missing summary line, can only be reached once the whole input is
    // known, so the results are read after this call.
    check.finish();
    EXPECT_EQ(check.passed(), c.passes) << (check.failures().empty() ? "" : check.failures().front());
    // front() needs a non-empty list. A run that passes against expectation has already been
    // reported by the comparison above.
    if (!c.passes && !check.failures().empty()) {
        EXPECT_NE(check.failures().front().find(c.failure), std::string::npos) << check.failures().front();
    }
}

// Several cases work as pairs around a limit. "flat" warms up with 50 and 48 and accepts 50 later,
// so the baseline is not the lowest or latest value; "risesByOne" fails at 51. "sameKind" compares
// 81 with 80, the warm-up value with releasePool false, and not with 50. "climbWithoutAnEnd" may
// lack a tear-down, but adding a level_end makes the same summary fail. With the memory aim on,
// 20000 + 4096 = 24096 KiB still passes and 24097 does not.
INSTANTIATE_TEST_SUITE_P(
    Streams, SoakCheckStreamTest,
    ::testing::Values(
        StreamCase{"flat", {kBuilt, tearDown(100, 50), tearDown(150, 48), tearDown(600, 50), tearDown(900, 49), kSummary},
                   {}, false, true, ""},
        StreamCase{"risesByOne", {kBuilt, tearDown(100, 50), tearDown(600, 50), tearDown(900, 51), kSummary}, {}, false,
                   false, "frame 900: a tear-down leaves 51 objects outside the caches, above the baseline 50"},
        // A rebuild that keeps the pool (a win) shows other screens than the way home: with none in
        // the warm-up it is not compared; with one there, it is.
        StreamCase{"otherKind", {kBuilt, tearDown(100, 50), tearDown(600, 90, false), kSummary}, {}, false, true, ""},
        // A request to the game server under way at a tear-down holds two objects until its reply.
        StreamCase{"requestUnderWay",
                   {kBuilt, tearDown(100, 50), "{\"frame\":600,\"event\":\"net_request\",\"command\":\"time\"}",
                    tearDown(600, 52), "{\"frame\":601,\"event\":\"net_reply\",\"command\":\"time\",\"ok\":false}",
                    tearDown(900, 50), kSummary},
                   {}, false, true, ""},
        StreamCase{"sameKind", {kBuilt, tearDown(100, 50), tearDown(150, 80, false), tearDown(600, 81, false), kSummary},
                   {}, false, false, "frame 600: a tear-down leaves 81 objects"},
        // With no tear-down in the warm-up, the warm-up runs on to the first one.
        StreamCase{"lateFirstTearDown", {kBuilt, tearDown(600, 50), tearDown(900, 51), kSummary}, {}, false, false,
                   "frame 900: a tear-down leaves 51 objects outside the caches, above the baseline 50"},
        StreamCase{"noTearDown", {kBuilt, kSummary}, {}, false, false, "no tear-down in the whole run"},
        StreamCase{"climbWithoutAnEnd",
                   {kBuilt, "{\"frame\":1000,\"event\":\"summary\",\"frames\":1000,\"kills\":30}"}, {}, false,
                   true, ""},
        StreamCase{"levelEndWithoutATearDown",
                   {kBuilt, "{\"frame\":600,\"event\":\"level_end\",\"mode\":2}",
                    "{\"frame\":1000,\"event\":\"summary\",\"frames\":1000,\"kills\":30}"},
                   {}, false, false, "no tear-down in the whole run"},
        StreamCase{"stuck",
                   {kBuilt, tearDown(100, 50),
                    "{\"frame\":700,\"event\":\"autopilot\",\"do\":\"stuck\",\"screen\":\"GoldDialog\",\"reason\":\"no "
                    "button\"}",
                    kSummary},
                   {}, false, false, "frame 700: the autopilot is stuck (no button) on \"GoldDialog\""},
        StreamCase{"notBuilt",
                   {"{\"frame\":300,\"event\":\"battle_init\",\"mode\":1,\"level\":7,\"built\":false}", tearDown(100, 50),
                    kSummary},
                   {}, false, false, "level 7 was not built"},
        StreamCase{"leakReport", {kBuilt, tearDown(100, 50), kSummary},
                   {"==123==ERROR: LeakSanitizer: detected memory leaks"}, false, false, "sanitizer report"},
        StreamCase{"undefinedBehaviour", {kBuilt, tearDown(100, 50), kSummary},
                   {"Foo.cpp:12:5: runtime error: signed integer overflow"}, false, false, "sanitizer report"},
        StreamCase{"noSummary", {kBuilt, tearDown(100, 50)}, {}, false, false, "no summary line"},
        StreamCase{"rssWithinSlack", {kBuilt, tearDown(100, 50, true, 20000), tearDown(600, 50, true, 24096), kSummary}, {},
                   true, true, ""},
        StreamCase{"rssAboveSlack", {kBuilt, tearDown(100, 50, true, 20000), tearDown(600, 50, true, 24097), kSummary}, {},
                   true, false, "resident 24097 KiB, more than 4096 KiB above the warm-up's 20000 KiB"},
        // The sanitized build's quarantine grows by design: no memory aim there.
        StreamCase{"rssWithoutAim", {kBuilt, tearDown(100, 50, true, 20000), tearDown(600, 50, true, 40000), kSummary}, {},
                   false, true, ""},
        StreamCase{"notJson", {kBuilt, tearDown(100, 50), "Segmentation fault", kSummary}, {}, false, false,
                   "not a JSON object"}),
    [](const ::testing::TestParamInfo<StreamCase>& test) { return std::string(test.param.name); });

TEST(SoakCheckTest, CountsLevelsDeathsAndTheFramesOfEachMode)
{
    SoakCheck::Options options;
    options.warmupFrames = 200;
    SoakCheck check(options);
    // The literals are wrapped in std::string so that the braced list has one element type
    // together with kSummary; a bare literal would stop the type from being deduced.
    for (const std::string& line :
         {std::string("{\"frame\":300,\"event\":\"battle_init\",\"mode\":4,\"level\":1,\"built\":true}"),
          std::string("{\"frame\":100,\"event\":\"level_memory\",\"mode\":4,\"level\":1,\"liveObjects\":10}"),
          std::string("{\"frame\":500,\"event\":\"hero_death\",\"mode\":4}"),
          std::string("{\"frame\":500,\"event\":\"level_end\",\"mode\":4,\"result\":\"win\"}"),
          std::string("{\"frame\":520,\"event\":\"battle_init\",\"mode\":1,\"level\":1,\"built\":true}"),
          std::string("{\"frame\":800,\"event\":\"level_end\",\"mode\":1,\"result\":\"dead\"}"), kSummary}) {
        check.readLine(line);
    }
    check.finish();
    EXPECT_TRUE(check.passed());
    EXPECT_EQ(check.levels(), 2);
    // The stream holds both a hero_death and a level_end with the result "dead", yet the count is
    // 1: the two are not added up.
    EXPECT_EQ(check.deaths(), 1);
    // This level_memory line has no cache counts, so nothing is taken off its 10 live objects.
    EXPECT_EQ(check.baseline(), 10);
    EXPECT_EQ(check.peakRssKiB(), 21000);
    // The boot until the first level, then the balloon run, then stage mode after its win.
    const std::map<int, long> expected{{0, 300}, {4, 220}, {1, 480}};
    // Key 0 is the boot. A mode runs from its battle_init to the next one, or to the summary: 520
    // - 300 = 220 for mode 4 and 1000 - 520 = 480 for mode 1.
    EXPECT_EQ(check.framesByMode(), expected);
    // Modes are listed by number, not in the order played, so 1 comes before 4.
    EXPECT_EQ(check.report(),
              "frames by mode: boot 300 1 480 4 220; levels 2, deaths 1; baseline 10 (1 tear-downs, 0 of a kind the "
              "warm-up had none of); peak RSS 21000 KiB");
}

} // namespace
