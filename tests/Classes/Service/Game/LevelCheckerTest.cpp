/*
 * Runs the level checker over levels built in memory and over the staged sample levels, and
 * compares the problems it reports. A generated set goes from plain structs through SQL, TMX and
 * skeleton text into packaged files, all of which must be in place before the checker starts. The
 * untouched set has to pass, and each broken variant starts from that same set, so its single
 * expected message can be traced to the one change made. The tests at the end parse maps straight
 * from XML strings to try the climbing and reach rules on known distances.
 */
#include "support/game/LevelChecker.h"

#include "Classes/Trigger/TriggerTestFixture.h"
#include "Dao/CrossDao.h"
#include "Model/EnemyInfo.h"
#include "Model/ObstaclesInfo.h"
#include "Service/DataBase/DataBaseService.h"
#include "support/game/DataBaseFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// An obstacle a fixture map places.
struct ObstaclePlan {
    // Written as the map object's name; the checker looks up the ObstaclesInfo row by it.
    int id;
    int group;
    // Chooses the idle animation the skeleton must have: 0 asks for wait_1_1, 2 asks for wait_2_1.
    int specialWait;
};

// What a fixture map holds: per group the use types of its shapes, some monsters, maybe a role,
// obstacles.
struct MapPlan {
    // Use type 1 is a jump shape and 2 a landing shape. The map is ordered, so shapes are written
    // by rising group number.
    std::map<int, std::vector<int>> groups;
    int monsters = 0;
    bool role = false;
    std::vector<ObstaclePlan> obstacles;
    // The monsters' groups; empty: monster i stands in group i + 1.
    std::vector<int> monsterGroups;
};

// The position follows from the numbers alone: x moves 36 to the right per id while the width is
// 72, so shapes with consecutive ids overlap by half. Id 1 spans 36 to 108 and id 2 spans 72 to
// 144.
std::string shapeXml(int id, int useType, int group)
{
    std::ostringstream out;
    out << "  <object id=\"" << id << "\" type=\"" << useType << "\" x=\"" << 36 * id << "\" y=\"" << 20 * group
        << "\" width=\"72\" height=\"36\"><properties><property name=\"group\" type=\"int\" value=\"" << group
        << "\"/></properties></object>\n";
    return out.str();
}

// Turns a plan into the text of a map file. A layer with nothing in it is left out altogether, so
// an empty plan gives a map element without object groups, which is enough for the middle and
// background maps here.
std::string tmx(const MapPlan& plan)
{
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<map version=\"1.10\" orientation=\"orthogonal\" width=\"20\" height=\"40\" tilewidth=\"36\" "
           "tileheight=\"36\">\n";
    // One counter serves all layers, which keeps object ids unique within the map. It also drives
    // the x of the shapes, so a second group continues to the right of the first: after three
    // shapes it starts with id 4 at x 144.
    int id = 1;
    if (!plan.groups.empty()) {
        out << " <objectgroup id=\"1\" name=\"collisionShape\">\n";
        for (const auto& [group, useTypes] : plan.groups) {
            for (int useType : useTypes) out << shapeXml(id++, useType, group);
        }
        out << " </objectgroup>\n";
    }
    if (plan.monsters > 0) {
        out << " <objectgroup id=\"2\" name=\"monster\">\n";
        for (int i = 0; i < plan.monsters; ++i) {
            // A list that is not empty needs at least `monsters` entries, because the index is not
            // checked. Without a list, three monsters stand in groups 1, 2 and 3.
            const int group = plan.monsterGroups.empty() ? i + 1 : plan.monsterGroups[static_cast<std::size_t>(i)];
            out << "  <object id=\"" << id++ << "\" name=\"0\" x=\"100\" y=\"" << 100 * (i + 1)
                << "\"><properties><property name=\"group\" type=\"int\" value=\"" << group
                << "\"/></properties></object>\n";
        }
        out << " </objectgroup>\n";
    }
    if (!plan.obstacles.empty()) {
        out << " <objectgroup id=\"4\" name=\"obstacles\">\n";
        for (const ObstaclePlan& obstacle : plan.obstacles) {
            // All obstacles share one position; they differ in name, group and special wait.
            out << "  <object id=\"" << id++ << "\" name=\"" << obstacle.id << "\" x=\"72\" y=\"100\"><properties>"
                << "<property name=\"group\" type=\"int\" value=\"" << obstacle.group << "\"/>"
                << "<property name=\"specialWait\" type=\"int\" value=\"" << obstacle.specialWait
                << "\"/></properties></object>\n";
        }
        out << " </objectgroup>\n";
    }
    // The counter is not advanced here, as the role is the last object written.
    if (plan.role) out << " <objectgroup id=\"3\" name=\"role\">\n  <object id=\"" << id << "\" name=\"role\" x=\"126\" y=\"612\"/>\n </objectgroup>\n";
    out << "</map>\n";
    return out.str();
}

// Sections as the sample maps build them: a jump shape each side of a landing shape.
const std::map<int, std::vector<int>> kTwoSections = {{1, {1, 2, 1}}, {2, {1, 2, 1}}};

struct Stage {
    int id;
    int chapterType;
    // The checker wants monsters for one enemy more than this number: 2 calls for 3 and 6 calls
    // for 7.
    int enemyNum;
};

// A small level set that obeys every rule: stage 1 (level 1) and stage 12 (a level of segments),
// the saw and head-shot modes, the balloon mode.
struct LevelSet {
    // Keyed by file name without folder and extension, so a broken case can change or erase one
    // map by name.
    std::map<std::string, MapPlan> maps;
    // Both stages just satisfy the monster count. Stage 1 needs 2 + 1 = 3, which is what map_1_1
    // holds; stage 12 needs 4 + 1 = 5, and six segments with one monster each give 6.
    std::vector<Stage> stages{{1, 1, 2}, {12, 1, 4}};
    // EnemyInfo rows (id, start type); none: no table.
    std::vector<std::pair<int, int>> enemies;
    // ObstaclesInfo rows (id, resource name) and further packaged files (path, text).
    std::vector<std::pair<int, std::string>> obstacleRows{{6001, "obs_a"}, {1001, "obs_b"}};
    // The file path repeats the resource name of the row twice, as folder and as file prefix, so
    // the rows above and these keys have to change together.
    std::map<std::string, std::string> files{{"armature/obstacles/obs_a/obs_a_ske.json", skeleton({"wait_1_1", "wait_1_2"})},
                                             {"armature/obstacles/obs_b/obs_b_ske.json", skeleton({"wait_1_1"})}};

    // A skeleton file of one armature with these animations.
    static std::string skeleton(const std::vector<std::string>& animations)
    {
        // The separator goes before every entry but the first, so two names give two objects with
        // one comma between them and an empty list gives an empty array.
        std::string list;
        for (const std::string& name : animations) list += (list.empty() ? "" : ", ") + ("{\"name\": \"" + name + "\"}");
        return "{\"armature\": [{\"name\": \"probe\", \"animation\": [" + list + "]}]}";
    }

    // The plans are filled by position: groups, monster count, role, obstacles, monster groups.
    // Each broken case changes its own fresh copy, so what is set here must keep every rule by
    // itself; a slip would add a second problem to all of the broken cases.
    LevelSet()
    {
        maps["front_1_1"] = MapPlan{{{0, {1, 2, 1}}}, 0, true, {{1001, 0, 0}}, {}};
        maps["zg_1_1"] = MapPlan{};
        maps["bg_1_1"] = MapPlan{};
        maps["map_1_1"] = MapPlan{kTwoSections, 3, false, {{6001, 2, 1}}, {}};
        maps["base_1_1"] = MapPlan{{{0, {1, 2, 1}}}, 0, true, {}, {}};
        maps["balloon_1_1"] = MapPlan{{}, 0, true, {}, {}};
        for (const char* middle : {"zg_101_1", "bg_101_1", "zg_102_1", "bg_102_1"}) maps[middle] = MapPlan{};
        // Makes 3 prefixes x 3 kinds x 15 variants = 135 segment maps. They share one shape
        // layout, because the checker compares a segment's first climb and top floor with those of
        // add_1_1_1, and each holds the one monster a segment must have at least.
        for (const char* prefix : {"add_1_", "add_101_", "add_102_"}) {
            for (int kind = 1; kind <= 3; ++kind) {
                for (int variant = 1; variant <= 15; ++variant) {
                    maps[prefix + std::to_string(kind) + "_" + std::to_string(variant)] = MapPlan{kTwoSections, 1, false, {}, {}};
                }
            }
        }
    }
};

// Writes both stage tables with one row per stage in each. All stages name the same middle,
// background and front maps, so a fault in front_1_1 concerns both of them.
std::string stageSql(const std::vector<Stage>& stages)
{
    std::ostringstream out;
    out << "CREATE TABLE \"CrossInfo\" (\"id\" INTEGER PRIMARY KEY, \"bcrossId\" INTEGER NOT NULL DEFAULT 0,"
           " \"mcrossId\" INTEGER NOT NULL DEFAULT 0, \"name\" TEXT NOT NULL DEFAULT '',"
           " \"chapterType\" INTEGER NOT NULL DEFAULT 0, \"crossType\" INTEGER NOT NULL DEFAULT 0,"
           " \"enemyType\" INTEGER NOT NULL DEFAULT 0, \"enemyNum\" INTEGER NOT NULL DEFAULT 0,"
           " \"bossId\" INTEGER NOT NULL DEFAULT 0, \"bossHp\" INTEGER NOT NULL DEFAULT 0);"
           "CREATE TABLE \"CrossmapInfo\" (\"id\" INTEGER PRIMARY KEY, \"cross\" INTEGER NOT NULL DEFAULT 0,"
           " \"back_ground\" INTEGER NOT NULL DEFAULT 0, \"front_middle_ground\" TEXT NOT NULL DEFAULT '',"
           " \"back_middle_ground\" TEXT NOT NULL DEFAULT '', \"front_ground\" TEXT NOT NULL DEFAULT '',"
           " \"sound\" TEXT NOT NULL DEFAULT '', \"mapType\" INTEGER NOT NULL DEFAULT 0);";
    for (const Stage& stage : stages) {
        // The values are positional and must follow the column order of the CREATE TABLE text
        // above, with the stage id used again as mcrossId here and as cross in the second table.
        out << "INSERT INTO \"CrossInfo\" VALUES (" << stage.id << ", 1, " << stage.id << ", 'stage', "
            << stage.chapterType << ", 1, 1, " << stage.enemyNum << ", 50111, 900);";
        out << "INSERT INTO \"CrossmapInfo\" VALUES (" << stage.id << ", " << stage.id
            << ", 0, 'zg_1_1', 'bg_1_1', 'front_1_1', 'bgm_1', 1);";
    }
    return out.str();
}

// The table layout is taken from the model class, so it follows the model's columns; only the two
// columns named in the insert get values. The table is created even when there are no rows, unlike
// the one for enemies.
std::string obstacleSql(const std::vector<std::pair<int, std::string>>& rows)
{
    std::string sql = testsupport::tableSqlFor(ObstaclesInfo::CLAZZ) + ";";
    for (const auto& [id, res] : rows) {
        sql += "INSERT INTO \"ObstaclesInfo\" (\"id\", \"resName\") VALUES (" + std::to_string(id) + ", '" + res + "');";
    }
    return sql;
}

std::string enemySql(const std::vector<std::pair<int, int>>& enemies)
{
    // Every set but the one with the in-place enemy takes this way out, so the checker also has to
    // cope with a database that lacks the table.
    if (enemies.empty()) return "";
    std::string sql = testsupport::tableSqlFor(EnemyInfo::CLAZZ) + ";";
    for (const auto& [id, startType] : enemies) {
        sql += "INSERT INTO \"EnemyInfo\" (\"id\", \"startType\") VALUES (" + std::to_string(id) + ", " +
               std::to_string(startType) + ");";
    }
    return sql;
}

class LevelCheckerTest : public testsupport::DataBaseFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes up first and comes down last, with CrossDao reset inside that span
        // on both sides, so that no state of it passes from one test to the next.
        DataBaseFixture::SetUp();
        CrossDao::resetForTest();
    }

    void TearDown() override
    {
        CrossDao::resetForTest();
        DataBaseFixture::TearDown();
    }

    // Ships the set as packaged assets and runs the checker over it.
    void check(const LevelSet& set, testsupport::LevelChecker& checker)
    {
        // The stage, enemy and obstacle tables are made with their own CREATE TABLE statements,
        // appended to the fixture's SQL. That SQL must not create the same tables, or the
        // statements fail.
        installPackaged(testsupport::fixturePlayerSql(),
                        testsupport::fixtureInfoSql() + stageSql(set.stages) + enemySql(set.enemies) +
                            obstacleSql(set.obstacleRows));
        for (const auto& [name, plan] : set.maps) writePackagedFile("map/" + name + ".tmx", tmx(plan));
        for (const auto& [path, text] : set.files) writePackagedFile(path, text);
        // A fatal failure here leaves only this helper: the calling test goes on with a checker
        // that never ran.
        ASSERT_NE(DataBaseService::getInstance(), nullptr);
        checker.checkSampleSet();
    }
};

// The baseline for the broken cases: only because the unchanged set passes can a reported problem
// be put down to the change made to it.
TEST_F(LevelCheckerTest, ASetThatKeepsTheRulesPasses)
{
    testsupport::LevelChecker checker;
    check(LevelSet(), checker);
    EXPECT_TRUE(checker.passed()) << checker.report();
}

// `breakIt` changes a fresh set in place, and `problem` is the full text of the one message that
// must follow. `name` also becomes part of the gtest name, so it has to be unique and made of
// letters and digits.
struct BrokenCase {
    const char* name;
    std::function<void(LevelSet&)> breakIt;
    const char* problem;
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class LevelCheckerBrokenTest : public LevelCheckerTest, public ::testing::WithParamInterface<BrokenCase> {};

// The whole list is compared, so a case fails when the message is missing or differs, and also
// when one change sets off a second message.
TEST_P(LevelCheckerBrokenTest, EachBrokenRuleIsReported)
{
    LevelSet set;
    GetParam().breakIt(set);
    testsupport::LevelChecker checker;
    check(set, checker);
    EXPECT_EQ(checker.problems(), std::vector<std::string>{GetParam().problem}) << checker.report();
}

// Most cases change a single value. Dropping map_1_1 to 2 monsters breaks the need for 2 + 1 = 3,
// and raising stage 12 to 6 asks for 7 where six segments hold 6. A group must keep three shapes
// with both use types, so {1, 1, 1} lacks a landing and {2, 2, 2} a jump, while {1, 2, 2} is
// complete and is reported only for meeting its neighbours differently. Enemy 401121 is named
// once, for add_1_1_1, although the other segments hold the same kind of monster.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelCheckerBrokenTest,
    ::testing::Values(
        BrokenCase{"tooFewMonstersForTheStage", [](LevelSet& s) { s.maps["map_1_1"].monsters = 2; },
                   "map_1_1: 2 monsters for 3 enemies"},
        BrokenCase{"frontMapWithoutRole", [](LevelSet& s) { s.maps["front_1_1"].role = false; },
                   "front_1_1: no role object"},
        BrokenCase{"sectionOfTwoShapes", [](LevelSet& s) { s.maps["add_1_2_7"].groups[1] = {1, 2}; },
                   "add_1_2_7 group 1: 2 shapes, fewer than 3"},
        BrokenCase{"sectionWithoutLanding", [](LevelSet& s) { s.maps["map_1_1"].groups[2] = {1, 1, 1}; },
                   "map_1_1 group 2: no landing shape of use type 2"},
        BrokenCase{"sectionWithoutJump", [](LevelSet& s) { s.maps["base_1_1"].groups[0] = {2, 2, 2}; },
                   "base_1_1 group 0: no jump shape of use type 1"},
        BrokenCase{"stageWithOneEnemy", [](LevelSet& s) { s.stages[0].enemyNum = 1; },
                   "stage 1: enemyNum 1 is below 2"},
        BrokenCase{"segmentMissing", [](LevelSet& s) { s.maps.erase("add_102_3_15"); },
                   "add_102_3_15: missing or unreadable"},
        BrokenCase{"sawSegmentWithoutMonster", [](LevelSet& s) { s.maps["add_101_1_1"].monsters = 0; },
                   "add_101_1_1: 0 monsters, fewer than 1"},
        BrokenCase{"sixSegmentsTooFewForTheStage", [](LevelSet& s) { s.stages[1].enemyNum = 6; },
                   "stage 12: six segments may hold only 6 monsters for 7 enemies"},
        BrokenCase{"inPlaceEnemyDrawnForAWalker",
                   [](LevelSet& s) { s.enemies = {{401121, 4}, {401122, 1}, {400111, 4}, {402121, 4}}; },
                   "add_1_1_1: enemy 401121 of start type 4 may stand on a monster of movement kind 0 (it needs 4 to 8)"},
        BrokenCase{"twoMonstersInOneSection",
                   [](LevelSet& s) {
                       // Groups 1, 2, 2 put the second and third monster into one section. The
                       // count and the list are changed together because the list is read once per
                       // monster.
                       s.maps["add_1_3_4"].monsters = 3;
                       s.maps["add_1_3_4"].monsterGroups = {1, 2, 2};
                   },
                   "add_1_3_4 group 2: 2 monsters; the enemy queue takes one stand point per section"},
        BrokenCase{"segmentThatMeetsItsNeighboursOtherwise",
                   [](LevelSet& s) { s.maps["add_1_2_5"].groups[1] = {1, 2, 2}; },
                   "add_1_2_5: its first climb or its top floor differs from add_1_1_1's: where the two meet, an "
                   "enemy that walks on climbs off the steps"},
        BrokenCase{"segmentWithoutShapes", [](LevelSet& s) { s.maps["add_1_1_3"].groups.clear(); },
                   "add_1_1_3: no collision shapes"},
        BrokenCase{"obstacleWithoutRow", [](LevelSet& s) { s.maps["add_101_2_4"].obstacles = {{7777, 1, 0}}; },
                   "add_101_2_4 obstacle 7777: no ObstaclesInfo row"},
        BrokenCase{"obstacleRowWithoutResource",
                   [](LevelSet& s) {
                       // The row has to exist with an empty name; otherwise the obstacle added
                       // below would be reported as having no row. The obstacle already in the map
                       // stays valid.
                       s.obstacleRows.push_back({6003, ""});
                       s.maps["map_1_1"].obstacles.push_back({6003, 1, 0});
                   },
                   "map_1_1 obstacle 6003: its row names no resource"},
        BrokenCase{"obstacleSkeletonMissing", [](LevelSet& s) { s.files.erase("armature/obstacles/obs_b/obs_b_ske.json"); },
                   "front_1_1 obstacle 1001: armature/obstacles/obs_b/obs_b_ske.json missing or unreadable"},
        BrokenCase{"obstacleWithoutItsSpecialIdle", [](LevelSet& s) { s.maps["map_1_1"].obstacles[0].specialWait = 2; },
                   "map_1_1 obstacle 6001: obs_a has no idle animation wait_2_1"},
        BrokenCase{"obstacleWithoutThePlainIdle",
                   [](LevelSet& s) { s.files["armature/obstacles/obs_b/obs_b_ske.json"] = LevelSet::skeleton({"wait_2_1"}); },
                   "front_1_1 obstacle 1001: obs_b has no idle animation wait_1_1"}),
    [](const ::testing::TestParamInfo<BrokenCase>& caseInfo) { return std::string(caseInfo.param.name); });

} // namespace

#include "Classes/Dao/DaoFixture.h"
#include "engine/files/FileUtils.h"
#include "engine/tilemap/TMXMapInfo.h"
#include "support/engine/TempDir.h"

namespace {

// The shipped sample levels keep every rule the map world relies on.
class SampleLevelSetTest : public testsupport::DaoFixture {};

// Real levels go through the walk check as well, which the generated sets above do not. Both
// checks add to one checker, so a single assertion at the end covers them and its report lists the
// problems of both.
TEST_F(SampleLevelSetTest, TheSampleLevelsKeepTheRules)
{
    // This fixture does not derive from the one that resets CrossDao, so the test does it by hand,
    // here and after the check. Only non-fatal expectations lie between, so the second reset is
    // reached even when a check fails.
    CrossDao::resetForTest();
    // The fixture packages only the databases; the maps are read from the staged sample assets.
    engine::FileUtils::getInstance()->addSearchPath(testsupport::sampleAssetsRoot() + "res");
    testsupport::LevelChecker checker;
    checker.checkSampleSet();
    checker.checkWalks();
    EXPECT_TRUE(checker.passed()) << checker.report();
    CrossDao::resetForTest();
}

// A section whose platform lies 324 above the floor with no steps up to it cannot be climbed.
TEST_F(SampleLevelSetTest, ASectionWithoutStepsUpToItIsReported)
{
    // The y axis of the file points down, so a smaller y lies higher. Group 1 has two platforms at
    // y 600, spanning 36 to 252 and 468 to 684. Group 2 has one at y 276, which is 600 - 276 = 324
    // higher, with a landing shape from 396 to 468 that touches its left end. Nothing lies between
    // the two heights.
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<map version=\"1.10\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"20\" height=\"20\" "
        "tilewidth=\"36\" tileheight=\"36\">\n <objectgroup id=\"1\" name=\"collisionShape\">\n"
        "  <object id=\"1\" type=\"1\" x=\"36\" y=\"600\" width=\"216\" height=\"36\"><properties><property "
        "name=\"group\" type=\"int\" value=\"1\"/></properties></object>\n"
        "  <object id=\"2\" type=\"1\" x=\"468\" y=\"600\" width=\"216\" height=\"36\"><properties><property "
        "name=\"group\" type=\"int\" value=\"1\"/></properties></object>\n"
        "  <object id=\"3\" type=\"1\" x=\"468\" y=\"276\" width=\"216\" height=\"36\"><properties><property "
        "name=\"group\" type=\"int\" value=\"2\"/></properties></object>\n"
        "  <object id=\"4\" type=\"2\" x=\"396\" y=\"276\" width=\"72\" height=\"36\"><properties><property "
        "name=\"group\" type=\"int\" value=\"2\"/></properties></object>\n"
        " </objectgroup>\n</map>\n";
    engine::TMXMapInfo* map = engine::TMXMapInfo::createWithXML(xml, "", "flat");
    ASSERT_NE(map, nullptr);
    testsupport::LevelChecker checker;
    // The name passed here is what each message starts with.
    checker.checkWalk("flat", *map);
    // Fatal on purpose: the next lines index the list and would read past its end if there were
    // fewer problems.
    ASSERT_EQ(checker.problems().size(), 2u) << checker.report();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The wording after the prefix is left open.
    EXPECT_EQ(checker.problems()[0].rfind("flat group 1: no climb from the floor 288 below", 0), 0u) << checker.report();
    EXPECT_EQ(checker.problems()[1].rfind("flat group 2: no climb from the floor 324 below", 0), 0u) << checker.report();
}

} // namespace

namespace {

// Each piece is 108 wide, so two of them side by side make one platform: 468 to 576 and 576 to
// 684. All lie at y 600, with use type 1.
std::string platformXml(int id, float x, int group)
{
    return "  <object id=\"" + std::to_string(id) + "\" type=\"1\" x=\"" + std::to_string(x) +
           "\" y=\"600\" width=\"108\" height=\"36\"><properties><property name=\"group\" type=\"int\" value=\"" +
           std::to_string(group) + "\"/></properties></object>\n";
}

// Uses the same y of 600 as the platforms, so only x decides how near a monster is to an end.
std::string monsterXml(int id, float x, int group)
{
    return "  <object id=\"" + std::to_string(id) + "\" name=\"401111\" x=\"" + std::to_string(x) +
           "\" y=\"600\"><properties><property name=\"group\" type=\"int\" value=\"" + std::to_string(group) +
           "\"/></properties></object>\n";
}

// A right platform (468 to 684) and a left one (36 to 252): the shot from below clears the near
// corner only for an enemy standing close to it.
TEST(LevelCheckerReachTest, OnlyAnEnemyNearThePlatformsNearEndIsReported)
{
    // Monster positions for each side, and the complete list of messages they must give; an empty
    // list means the map passes.
    struct Case {
        std::vector<float> rightMonsters;
        std::vector<float> leftMonsters;
        std::vector<std::string> problems;
    };
    // The near end is the one facing the other platform: 468 on the right, 252 on the left.
    // Monsters at 486 and 234 are both 18 away, within the limit of 36. In the second case the far
    // ones at 630 and 90 do no harm, because one near monster per platform is enough. At 630 the
    // distance is 162. The monster at 306 is 54 past the left platform's end, so it is both too
    // far away and not on the platform.
    const std::vector<Case> cases = {
        {{486.0f}, {234.0f}, {}},
        {{630.0f, 486.0f}, {90.0f, 234.0f}, {}},
        {{630.0f}, {234.0f}, {"reach group 1: no monster within 36 of the platform's near end 468 on the platform (nearest at 630)"}},
        {{486.0f}, {306.0f}, {"reach group 2: no monster within 36 of the platform's near end 252 on the platform (nearest at 306)"}},
    };
    for (const Case& c : cases) {
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.10\" orientation=\"orthogonal\" "
                          "width=\"20\" height=\"20\" tilewidth=\"36\" tileheight=\"36\">\n"
                          " <objectgroup id=\"1\" name=\"collisionShape\">\n" +
                          platformXml(1, 468.0f, 1) + platformXml(2, 576.0f, 1) + platformXml(3, 36.0f, 2) +
                          platformXml(4, 144.0f, 2) + " </objectgroup>\n <objectgroup id=\"2\" name=\"monster\">\n";
        // Starts above the platform ids 1 to 4 and runs on through both loops, so no two objects
        // share an id.
        int id = 10;
        for (float x : c.rightMonsters) xml += monsterXml(id++, x, 1);
        for (float x : c.leftMonsters) xml += monsterXml(id++, x, 2);
        xml += " </objectgroup>\n</map>\n";
        engine::TMXMapInfo* map = engine::TMXMapInfo::createWithXML(xml, "", "reach");
        // A map that fails to parse ends the whole test, so the cases after it are not run.
        ASSERT_NE(map, nullptr);
        // A new checker for each case keeps problems of an earlier one out of the comparison.
        testsupport::LevelChecker checker;
        checker.checkReach("reach", *map);
        EXPECT_EQ(checker.problems(), c.problems) << checker.report();
    }
}

} // namespace
