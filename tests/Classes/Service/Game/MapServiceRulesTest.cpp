/*
 * Checks the rules that shape a level's enemy queue and answer questions about its collision
 * shapes, by calling MapEnemyRules, MapObjects and MapShapeQueries directly. Helpers build small
 * queues and shape lists with known values; the tests then read entries back or compare returned
 * shape pointers with the ones they added. Pure rules run as plain tests, rewrites that touch
 * settings run on BattleServiceFixture, and shape queries run on a light fixture. Random rules
 * draw from one shared generator, so they are either repeated many times or run from a fixed seed.
 */
#include "BattleServiceFixture.h"

#include "Service/Game/MapEnemyRules.h"
#include "Service/Game/MapObjects.h"
#include "Service/Game/MapShapeQueries.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>

using testsupport::BattleServiceFixture;

namespace {

// The flags start at 0, so a rule that sets one shows up as a non-zero value. To prove that a rule
// leaves a field alone, a test has to put a marker in it first.
engine::Value monster(const char* name, float x, float y, int group)
{
    engine::ValueMap entry;
    entry["name"] = engine::Value(name);
    entry["x"] = engine::Value(x);
    entry["y"] = engine::Value(y);
    entry["group"] = engine::Value(group);
    entry["isBoss"] = engine::Value(0);
    entry["formType"] = engine::Value(0);
    entry["isElite"] = engine::Value(0);
    entry["moveType"] = engine::Value(0);
    entry["isMagicShield"] = engine::Value(0);
    return engine::Value(entry);
}

// Entry i stands at x 100 * i in group i + 1, so entry 2 is at (200, 50) in group 3. All share one
// name, which lets a test recognise a rewritten entry by its name alone.
engine::ValueVector ordinaryQueue(int count)
{
    engine::ValueVector queue;
    for (int i = 0; i < count; ++i) queue.push_back(monster("402111", 100.0f * static_cast<float>(i), 50.0f, i + 1));
    return queue;
}

// The index is cast without a range check here, so callers must pass one from 0 to below the
// queue's size.
std::string text(const engine::ValueVector& queue, int index, const char* key)
{
    return MapObjects::textOf(queue[static_cast<std::size_t>(index)].asValueMap(), key);
}

int number(const engine::ValueVector& queue, int index, const char* key)
{
    return MapObjects::intOf(queue[static_cast<std::size_t>(index)].asValueMap(), key);
}

// With a start of 0, rfind can match only at the beginning, which makes this a prefix test:
// "411113" passes and "402111" does not. The last digit stays open because the festival rule draws
// it.
bool isFestival(const engine::ValueVector& queue, int index)
{
    return text(queue, index, "name").rfind("41111", 0) == 0;
}

// How many numbers the generator has handed out since it was seeded with `seed`: its next number
// is found in the sequence of that seed (-1 when it is not among the first 64).
int drawsMadeSinceSeed(uint32_t seed)
{
    // Reading the next number also uses it up, so a second call would report one draw more. Seed,
    // run the code under test, then call this once.
    const int32_t next = engine::Random::getInstance()->nextInt31();
    std::mt19937 sequence(seed);
    for (int made = 0; made < 64; ++made) {
        // The shift drops one of the 32 bits to match the 31-bit numbers of the generator. If the
        // next number is the third of the sequence, made is 2: two had been handed out before it.
        if (static_cast<int32_t>(sequence() >> 1) == next) return made;
    }
    return -1;
}

// A shape list that owns its shapes; the release pool is drained by the caller's fixture.
struct ShapeList {
    RefVector<CollisionShape> shapes;
    // Hands the shape back so that a test can compare a query's result with it by pointer.
    CollisionShape* add(int id, float x, float y, float width, float height, int group, int useType)
    {
        auto* shape = new CollisionShape(id, x, y, width, height, 0, group, useType);
        shapes.pushBack(shape);
        return shape;
    }
};

// The queries need neither a battle nor settings, so this fixture skips that set-up and only
// drains the autorelease pool after each test.
class MapServiceQueryTest : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::getInstance()->drain(); }
};

} // namespace

// ---- ids, kinds and counts -----------------------------------------------------------------

TEST(MapServiceRules, EnemyIdsAreComposedFromTheChapterTypeAndThreeDigits)
{
    // The id is a 4, the chapter type padded to two digits, then the three digits: type 2 gives
    // 4-02-123 and type 11 gives 4-11-113. Upgraded bosses pad the type the same way between a 5
    // and 17.
    EXPECT_EQ(MapEnemyRules::composeEnemyId(2, 1, 2, 3), "402123");
    EXPECT_EQ(MapEnemyRules::composeEnemyId(11, 1, 1, 3), "411113");
    EXPECT_EQ(MapEnemyRules::upgradedBossId(2), "50217");
    EXPECT_EQ(MapEnemyRules::upgradedBossId(6), "50617");
}

TEST(MapServiceRules, SegmentKindsFollowTheLevelsLimits)
{
    struct Case {
        int count;
        bool stageRule;
        float a;
        float b;
    };
    // The flag matters as much as the count: 100 gives 48 and 29 with the stage rule but 58 and 39
    // without it. Counts 12 and 13 lie on either side of a change in the limits.
    const Case cases[] = {{13, true, 60.0f, 40.0f}, {100, true, 48.0f, 29.0f}, {100, false, 58.0f, 39.0f},
                          {12, true, 50.0f, 30.0f}, {49, true, 60.0f, 40.0f}, {150, false, 57.0f, 38.5f}};
    for (const Case& c : cases) {
        float a = 0.0f;
        float b = 0.0f;
        MapEnemyRules::kindLimits(c.count, c.stageRule, a, b);
        EXPECT_FLOAT_EQ(a, c.a) << c.count;
        EXPECT_FLOAT_EQ(b, c.b) << c.count;
    }
    // Level 13: kind 1 for the draws 1 to 60 and kind 2 for 61 to 100, never kind 3.
    int kinds[4] = {0, 0, 0, 0};
    // The two limits are widths, not end points: kind 2 ends at their sum. Here 60 + 40 covers all
    // 100 draws, so nothing is left for kind 3.
    for (int r = 1; r <= 100; ++r) ++kinds[MapEnemyRules::kindForDraw(r, 60.0f, 40.0f)];
    EXPECT_EQ(kinds[1], 60);
    EXPECT_EQ(kinds[2], 40);
    EXPECT_EQ(kinds[3], 0);
    // Level 100: 48, 29 and 23 of the 100 draws.
    int hundred[4] = {0, 0, 0, 0};
    // 48 + 29 = 77, so draws 78 to 100 fall through to kind 3, which makes 23.
    for (int r = 1; r <= 100; ++r) ++hundred[MapEnemyRules::kindForDraw(r, 48.0f, 29.0f)];
    EXPECT_EQ(hundred[1], 48);
    EXPECT_EQ(hundred[2], 29);
    EXPECT_EQ(hundred[3], 23);
}

TEST(MapServiceRules, EliteAndBossCountsOfALevel)
{
    // The count does not simply grow with the level: it climbs from 1 to 3 over levels 21 to 23,
    // holds at 24 and is back at 1 on level 25.
    const int rewrites[][2] = {{20, 0}, {21, 1}, {22, 2}, {23, 3}, {24, 3}, {25, 1}};
    for (const auto& row : rewrites) EXPECT_EQ(MapEnemyRules::eliteRewriteCount(row[0]), row[1]) << row[0];
    // The pairs 21 and 24, and 49 and 52, pin both ends of a range that shares one count; the
    // level after each, 25 and 53, opens one variant more.
    const int variants[][2] = {{21, 1}, {24, 1}, {25, 2}, {29, 3}, {33, 4}, {41, 5}, {45, 6}, {49, 7}, {52, 7}, {53, 8}};
    for (const auto& row : variants) EXPECT_EQ(MapEnemyRules::eliteVariantCount(row[0]), row[1]) << row[0];
    // The number in the key equals the variant count of that level: 1 for level 21 and 8 for level
    // 53.
    EXPECT_EQ(MapEnemyRules::eliteFirstKey(21), "eliteEnemy1");
    EXPECT_EQ(MapEnemyRules::eliteFirstKey(53), "eliteEnemy8");
    EXPECT_EQ(MapEnemyRules::eliteFirstKey(22), "");
    // The second column is a yes or no flag here, not a count. Level 81 stays ordinary between the
    // upgrading levels 63 and 82, so the rule is not a single threshold.
    const int upgraded[][2] = {{20, 0}, {24, 1}, {44, 1}, {61, 0}, {62, 0}, {63, 1}, {82, 1}, {83, 1}, {81, 0}};
    for (const auto& row : upgraded) EXPECT_EQ(MapEnemyRules::bossUpgraded(row[0]), row[1] != 0) << row[0];
    EXPECT_EQ(MapEnemyRules::bossSeenKey(44), "bossEnemy1");
    EXPECT_EQ(MapEnemyRules::bossSeenKey(96), "");
    EXPECT_EQ(MapEnemyRules::bossSeenKey(40), "");
}

TEST(MapServiceRules, EliteVariantsRewriteTheEnemyItsFormAndItsMove)
{
    struct Case {
        int variant;
        // Variants 2 and 3 keep the name and form and change only the move; 4 to 7 combine a new
        // id and form 2 with move 1 or 2.
        const char* name;
        int formType;
        int moveType;
    };
    // A chapter type above 6 is capped at 6.
    const Case cases[] = {{0, "406114", 2, 9}, {1, "406124", 2, 9}, {2, "402111", 0, 1}, {3, "402111", 0, 2},
                          {4, "406114", 2, 1}, {5, "406114", 2, 2}, {6, "406124", 2, 1}, {7, "406124", 2, 2}};
    for (const Case& c : cases) {
        engine::ValueMap entry = monster("402111", 0.0f, 0.0f, 1).asValueMap();
        // 9 is a marker that no variant writes. Variants 0 and 1 must leave it standing, which
        // shows that they do not touch the move.
        entry["moveType"] = engine::Value(9);
        // Chapter type 8 is passed on purpose: the expected ids carry 06, the capped type, and not
        // 08.
        MapEnemyRules::applyEliteVariant(entry, c.variant, 8);
        EXPECT_EQ(MapObjects::textOf(entry, "name"), c.name) << c.variant;
        EXPECT_EQ(MapObjects::intOf(entry, "formType"), c.formType) << c.variant;
        EXPECT_EQ(MapObjects::intOf(entry, "moveType"), c.variant < 2 ? 9 : c.moveType) << c.variant;
        EXPECT_EQ(MapObjects::intOf(entry, "isElite"), 1) << c.variant;
    }
}

TEST(MapServiceRules, ReloadMovesEachIdentityOnOnePlaceAndDropsTheLast)
{
    // Name and boss flag stay with the identity, while x, y and group belong to the place. A
    // therefore ends at (20, 21) in group 2, B at (30, 31) in group 3, and C has no place left.
    engine::ValueVector queue{monster("A", 10.0f, 11.0f, 1), monster("B", 20.0f, 21.0f, 2), monster("C", 30.0f, 31.0f, 3)};
    queue[0].asValueMap()["isBoss"] = engine::Value(1);
    MapEnemyRules::reloadQueue(queue);
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_EQ(text(queue, 0, "name"), "A");
    EXPECT_EQ(number(queue, 0, "isBoss"), 1);
    EXPECT_FLOAT_EQ(MapObjects::floatOf(queue[0].asValueMap(), "x"), 20.0f);
    EXPECT_EQ(number(queue, 0, "group"), 2);
    EXPECT_EQ(text(queue, 1, "name"), "B");
    EXPECT_EQ(number(queue, 1, "isBoss"), 0);
    EXPECT_FLOAT_EQ(MapObjects::floatOf(queue[1].asValueMap(), "y"), 31.0f);
    // With no entries there is no last one to drop, so the queue must simply stay empty.
    engine::ValueVector empty;
    MapEnemyRules::reloadQueue(empty);
    EXPECT_TRUE(empty.empty());
}

TEST(MapServiceRules, MapNamesFromTablesMustBePlain)
{
    // Letters, digits, underscore and hyphen pass. A slash, dot or space is refused, so a table
    // value can bring neither its own folder nor its own extension.
    for (const char* name : {"front_1_1", "zg-2", "A9"}) EXPECT_TRUE(MapObjects::isPlainMapName(name)) << name;
    for (const char* name : {"", "../Quarrand", "map/front", "front.tmx", "/etc/passwd", "a b"}) {
        EXPECT_FALSE(MapObjects::isPlainMapName(name)) << name;
    }
}

// ---- rewrites that read or write settings --------------------------------------------------

class MapServiceRewriteTest : public BattleServiceFixture {};

TEST_F(MapServiceRewriteTest, TheFirstVisitOfAnEliteLevelOpensItsVariantOnTheFirstEntry)
{
    struct Case {
        int level;
        const char* key;
        const char* name;
        int moveType;
    };
    // A first visit uses the newest variant, one less than the number in the key: level 49 has key
    // 7 and gets variant 6, which is id 402124 with move 1.
    const Case cases[] = {{21, "eliteEnemy1", "402114", 0}, {49, "eliteEnemy7", "402124", 1}, {53, "eliteEnemy8", "402124", 2}};
    for (const Case& c : cases) {
        engine::ValueVector queue = ordinaryQueue(6);
        // The first-visit path depends on the setting still being 0. The call below sets it to 1,
        // so each key can serve only one case.
        ASSERT_EQ(setting(c.key), 0);
        MapEnemyRules::randomElite(queue, c.level, 2);
        EXPECT_EQ(setting(c.key), 1) << c.level;
        EXPECT_EQ(text(queue, 0, "name"), c.name) << c.level;
        EXPECT_EQ(number(queue, 0, "isElite"), 1) << c.level;
        EXPECT_EQ(number(queue, 0, "moveType"), c.moveType) << c.level;
        for (int i = 1; i < 6; ++i) EXPECT_EQ(number(queue, i, "isElite"), 0) << c.level << " entry " << i;
    }
    // Later visits draw the slot from 0 to 5 and the variant from those open (level 21: only 0).
    std::set<int> slots;
    // These count as later visits only because the level 21 case above has already set
    // eliteEnemy1. With six equally likely slots, 60 rounds miss one of them about once in ten
    // thousand runs.
    for (int round = 0; round < 60; ++round) {
        engine::ValueVector queue = ordinaryQueue(6);
        MapEnemyRules::randomElite(queue, 21, 2);
        for (int i = 0; i < 6; ++i) {
            if (number(queue, i, "isElite") == 1) {
                slots.insert(i);
                EXPECT_EQ(text(queue, i, "name"), "402114");
            }
        }
    }
    EXPECT_EQ(slots, (std::set<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(MapServiceRewriteTest, TheBossOfAnUpgradingLevelBecomesTheChaptersUpgradedBoss)
{
    engine::ValueVector queue = ordinaryQueue(6);
    queue[4].asValueMap()["name"] = engine::Value("50211");
    // The last argument is the index of the boss entry, so entry 4 is rewritten in place: chapter
    // type 2 gives 50217.
    MapEnemyRules::randomBoss(queue, 44, 2, 4);
    EXPECT_EQ(text(queue, 4, "name"), "50217");
    EXPECT_EQ(number(queue, 4, "isElite"), 1);
    EXPECT_EQ(number(queue, 4, "formType"), 3);
    EXPECT_EQ(setting("bossEnemy1"), 1);
    // Level 62 does not upgrade, so even the entry named as the boss keeps its ordinary id.
    engine::ValueVector kept = ordinaryQueue(6);
    MapEnemyRules::randomBoss(kept, 62, 2, 4);
    EXPECT_EQ(text(kept, 4, "name"), "402111");
}

TEST_F(MapServiceRewriteTest, FestivalEnemiesByTheParityOfTheStage)
{
    // The entries are drawn at random, so a draw outside the allowed range might show only in some
    // rounds.
    for (int round = 0; round < 30; ++round) {
        engine::ValueVector even = ordinaryQueue(6);
        MapEnemyRules::festival(even, 12, 4);
        int rewritten = 0;
        for (int i = 0; i < 6; ++i) rewritten += isFestival(even, i);
        // An even stage rewrites exactly two different entries, both among the first four because
        // the enemy count is 4. Drawing the same entry twice would leave only one.
        EXPECT_EQ(rewritten, 2);
        EXPECT_FALSE(isFestival(even, 4));
        EXPECT_FALSE(isFestival(even, 5));
        for (int i = 0; i < 4; ++i) {
            if (!isFestival(even, i)) continue;
            EXPECT_EQ(number(even, i, "isElite"), 0);
            EXPECT_EQ(number(even, i, "formType"), 0);
            EXPECT_EQ(number(even, i, "moveType"), 0);
        }
        engine::ValueVector odd = ordinaryQueue(6);
        MapEnemyRules::festival(odd, 11, 4);
        // The check starts at 3, not 4: on an odd stage the last of the four enemies is spared as
        // well. How many of entries 0 to 2 change is left to chance.
        for (int i = 3; i < 6; ++i) EXPECT_FALSE(isFestival(odd, i)) << i;
    }
}

TEST_F(MapServiceRewriteTest, RewritesThatTheQueueCannotHoldAreSkippedWithALogLine)
{
    // The capture has to exist before the calls whose lines it is asked about.
    engine::LogCapture log;
    // One enemy: there is no second entry to draw, so the even-stage draw stops at once.
    engine::ValueVector one = ordinaryQueue(2);
    // The count of 1 is what stops the draw, although the queue itself holds two entries.
    MapEnemyRules::festival(one, 12, 1);
    EXPECT_FALSE(isFestival(one, 0));
    EXPECT_TRUE(log.contains("no two festival enemies"));
    // A queue shorter than the stage's enemies: only the entries it has are rewritten.
    engine::ValueVector shorter = ordinaryQueue(1);
    MapEnemyRules::festival(shorter, 12, 4);
    EXPECT_EQ(shorter.size(), 1u);
    // An absurd enemy count on an odd stage draws once for each entry the queue holds (and once
    // more for the digit of each entry it rewrites), no more.
    engine::Random::getInstance()->seed(7);
    // The generator was seeded just before this, and nothing but the festival call may draw from
    // it until the count is taken.
    engine::ValueVector five = ordinaryQueue(5);
    MapEnemyRules::festival(five, 11, 1000000000);
    ASSERT_EQ(five.size(), 5u);
    int rewritten = 0;
    for (int i = 0; i < 5; ++i) rewritten += isFestival(five, i);
    // If two entries were rewritten, seven numbers were drawn: five for the entries and two for
    // the digits. The largest possible total is 10, well inside the 64 numbers the helper
    // searches.
    EXPECT_EQ(drawsMadeSinceSeed(7), 5 + rewritten);
    engine::ValueVector empty;
    // Level 21 would rewrite entry 0 and level 44 its boss at entry 4. Neither exists here, so
    // both calls must log and return without adding an entry.
    MapEnemyRules::randomElite(empty, 21, 2);
    EXPECT_TRUE(log.contains("no entry 0 to make elite"));
    MapEnemyRules::randomBoss(empty, 44, 2, 4);
    EXPECT_TRUE(log.contains("no boss entry 4"));
    EXPECT_TRUE(empty.empty());
}

// ---- shape queries -------------------------------------------------------------------------

TEST_F(MapServiceQueryTest, LandingAndBulletQueriesTakeTheirGroups)
{
    ShapeList list;
    // All three shapes cover the same area, so the box meets each of them and only group, use type
    // and list order decide the result.
    CollisionShape* low = list.add(1, 0, 0, 100, 20, 3, 1);
    CollisionShape* high = list.add(2, 0, 0, 100, 20, 6, 1);
    CollisionShape* mid = list.add(3, 0, 0, 100, 20, 5, 2);
    const engine::Rect box(10, 10, 5, 5);
    // The group acts as an upper limit: 5 admits the shape of group 3, while a limit of 2 leaves
    // nothing.
    EXPECT_EQ(MapShapeQueries::landing(list.shapes, box, 5), low);
    EXPECT_EQ(MapShapeQueries::landing(list.shapes, box, 2), nullptr);
    // Bullets meet only the groups 4 and 5 for group 5.
    EXPECT_EQ(MapShapeQueries::bullet(list.shapes, box, 5), mid);
    // A bullet of group 7 looks at groups 6 and 7, so it skips the shapes of groups 3 and 5 that
    // come earlier in the list or lie lower in group.
    EXPECT_EQ(MapShapeQueries::bullet(list.shapes, box, 7), high);
    EXPECT_EQ(MapShapeQueries::bullet(list.shapes, box, 3), low);
    // Touching edges meet.
    EXPECT_EQ(MapShapeQueries::landing(list.shapes, engine::Rect(100, 20, 5, 5), 3), low);
    EXPECT_EQ(MapShapeQueries::landing(list.shapes, engine::Rect(100.5f, 20, 5, 5), 3), nullptr);
    EXPECT_TRUE(MapShapeQueries::check(box, mid, 5));
    EXPECT_FALSE(MapShapeQueries::check(box, mid, 4));
    EXPECT_FALSE(MapShapeQueries::check(box, nullptr, 9));
}

TEST_F(MapServiceQueryTest, SideContactsExcludeABoxRestingOnTheTop)
{
    ShapeList list;
    // The wall spans x 100 to 200 and y 0 to 50. A box at y 47 sinks only 3 into the top and
    // counts as resting on it.
    CollisionShape* wall = list.add(1, 100, 0, 100, 50, 1, 1);
    struct Case {
        engine::Rect box;
        bool side;
    };
    const Case cases[] = {
        {engine::Rect(90, 10, 20, 20), true},   // over the left edge
        {engine::Rect(190, 10, 20, 20), true},  // over the right edge
        {engine::Rect(120, 10, 20, 20), false}, // inside: over neither edge
        {engine::Rect(90, 47, 20, 20), false},  // its bottom rests within 4 of the top
        {engine::Rect(90, 45, 20, 20), true},   // 5 below the top: a side contact
        {engine::Rect(90, 60, 20, 20), false},  // above: no contact at all
    };
    for (const Case& c : cases) {
        CollisionShape* found = MapShapeQueries::side(list.shapes, c.box, 1);
        EXPECT_EQ(found == wall, c.side) << c.box.origin.x << "," << c.box.origin.y;
    }
    // This box gave a side contact in the first case, so only the group limit 0, below the wall's
    // group 1, can rule it out.
    EXPECT_EQ(MapShapeQueries::side(list.shapes, engine::Rect(90, 10, 20, 20), 0), nullptr);
}

TEST_F(MapServiceQueryTest, TheWalkEndIsTheLowestEndShapeOfTheGroup)
{
    ShapeList list;
    // Shapes 1 to 3 qualify. Shape 4 is lower but has another use type, and shape 5 is lowest of
    // all but belongs to group 3.
    list.add(1, 0, 50, 10, 10, 2, 2);
    CollisionShape* lowest = list.add(2, 0, 20, 10, 10, 2, 2);
    list.add(3, 0, 20, 10, 10, 2, 2);
    list.add(4, 0, 5, 10, 10, 2, 1);
    list.add(5, 0, 1, 10, 10, 3, 2);
    // Shapes 2 and 3 tie at y 20, and the earlier one in the list wins.
    EXPECT_EQ(MapShapeQueries::walkEnd(list.shapes, 2), lowest);
    EXPECT_EQ(MapShapeQueries::walkEnd(list.shapes, 4), nullptr);
}

TEST_F(MapServiceQueryTest, StandPointsByKind)
{
    engine::Random::getInstance()->seed(3);
    ShapeList list;
    list.add(1, 200, 300, 100, 20, 1, 1);
    const auto one = MapShapeQueries::groupByHeight(list.shapes, 1);
    std::set<float> xs;
    for (int i = 0; i < 40; ++i) {
        engine::Vec2 point;
        ASSERT_TRUE(MapShapeQueries::standPoint(one, 1, true, point));
        xs.insert(point.x);
        EXPECT_FLOAT_EQ(point.y, 319.0f);
    }
    // Stand points sit in the middle of 36-wide columns counted from the shape's left. A width of
    // 100 holds two whole columns: 200 + 18 and 200 + 54. The y is one below the top edge, 300 +
    // 20 - 1.
    EXPECT_EQ(xs, (std::set<float>{218.0f, 254.0f}));
    // The start value is a marker: a call that returns false must leave the point as it was.
    engine::Vec2 none(7, 7);
    // Kind 2 needs a shape between the lowest and the highest; kinds outside 1 to 4 give none.
    EXPECT_FALSE(MapShapeQueries::standPoint(one, 2, true, none));
    EXPECT_FALSE(MapShapeQueries::standPoint(one, 5, true, none));
    EXPECT_FALSE(MapShapeQueries::standPoint({}, 1, true, none));
    EXPECT_EQ(none, engine::Vec2(7, 7));

    // The heights are added out of order, 300, 900, 600, so the kinds below work only if
    // groupByHeight sorts them. A width of 36 leaves one column and makes x certain.
    list.add(2, 0, 900, 36, 20, 1, 1);
    list.add(3, 0, 600, 36, 20, 1, 1);
    const auto three = MapShapeQueries::groupByHeight(list.shapes, 1);
    ASSERT_EQ(three.size(), 3u);
    engine::Vec2 middle;
    ASSERT_TRUE(MapShapeQueries::standPoint(three, 2, true, middle));
    EXPECT_EQ(middle, engine::Vec2(18.0f, 619.0f));
    engine::Vec2 top;
    ASSERT_TRUE(MapShapeQueries::standPoint(three, 3, true, top));
    EXPECT_EQ(top, engine::Vec2(18.0f, 919.0f));
    // Kind 4: a column from the lowest shape's left (5, as 200 / 36) to 18 facing right, above the
    // highest by 143.
    for (int i = 0; i < 30; ++i) {
        engine::Vec2 jump;
        ASSERT_TRUE(MapShapeQueries::standPoint(three, 4, true, jump));
        // Undoes x = column * 36 + 18, so columns 5 to 18 stand for x from 198 to 666.
        const float column = (jump.x - 18.0f) / 36.0f;
        EXPECT_GE(column, 5.0f);
        EXPECT_LE(column, 18.0f);
        EXPECT_FLOAT_EQ(jump.y, 1043.0f);
        ASSERT_TRUE(MapShapeQueries::standPoint(three, 4, false, jump));
        // Facing left, the columns run from 1 to 7 instead, which is x from 54 to 270.
        EXPECT_GE(jump.x, 36.0f + 18.0f);
        EXPECT_LE(jump.x, 36.0f * 7 + 18.0f);
    }
}
