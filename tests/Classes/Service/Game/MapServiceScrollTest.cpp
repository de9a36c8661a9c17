/*
 * Drives MapService through whole battles and checks how the map scrolls, grows, drops shapes,
 * shakes and finds points. A test starts a level, places the hero and often the front layer by
 * hand, runs move() and reads back positions, events or shapes. The layer's y is zero or negative
 * and falls as the view climbs; the scroll aims to keep the hero at screen height 540. The
 * battle's game turn selects the shape group or queue entry in the later tests, and the singletons
 * keep their state, so loops over several levels restart the battle between cases.
 */
#include "BattleServiceFixture.h"
#include "MapServiceTestMaps.h"

#include "GameUI/Layer/Battle/GameLayer.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/MapObjects.h"
#include "Service/Game/MapService.h"
#include "Service/Game/Shake.h"
#include "Sprite/EnemyBaseSprite.h"
#include "support/game/TestEnemyDouble.h"
#include "support/game/TestRoleDouble.h"

#include "engine/scene/Layer.h"
#include "engine/tilemap/TMXTiledMap.h"

#include <cmath>

using testsupport::BattleServiceFixture;
using testsupport::MapServiceTestMaps;

namespace {

BattleService* battle()
{
    return BattleService::getInstance();
}

MapService* mapWorld()
{
    return MapService::getInstance();
}

// Reads the scroll position through the front layer, so a battle must have been started first.
float frontY()
{
    return mapWorld()->getFrontLayer()->getPositionY();
}

} // namespace

class MapServiceScrollTest : public BattleServiceFixture {
protected:
    // A balloon level (no segments) whose front map is `rows` tiles of `tileHeight` high, with
    // the hero standing at `heroY`.
    void balloonLevel(int rows, int tileHeight, float heroY)
    {
        // The map has to be written before initBattle, which starts the level that uses it. The
        // hero's place in the map is replaced below by heroY.
        writeMap("balloon_1_1", MapServiceTestMaps(rows, tileHeight).role(360, 108).xml());
        initBattle(GAME_MODE_BALLOON, 1);
        // A fatal assertion returns from the function it stands in and so needs a void one, which
        // is why this helper returns nothing.
        ASSERT_NE(hero(), nullptr);
        hero()->setPosition(360.0f, heroY);
    }

    // Scroll steps of the layer's y for the frames, recorded after each.
    std::vector<float> trace(int frames, float dt)
    {
        // ys[0] is the position after the first frame, not the starting one. The hero stays put
        // meanwhile, so the target is fixed for the whole trace.
        std::vector<float> ys;
        for (int i = 0; i < frames; ++i) {
            mapWorld()->move(dt);
            ys.push_back(frontY());
        }
        return ys;
    }
};

TEST_F(MapServiceScrollTest, AFrameOfOneSixtiethMovesTheMapTowardTheHeroAtMostThreeUnits)
{
    balloonLevel(120, 36, 1000.0f);
    // From here the layer has 388 units to go, enough to show full speed, slowing down and the
    // final snap within 200 frames.
    ASSERT_FLOAT_EQ(frontY(), -72.0f);
    const std::vector<float> ys = trace(200, 1.0f / 60.0f);
    // The target puts the hero at screen height 540: 540 - 1000.
    const float target = -460.0f;
    EXPECT_FLOAT_EQ(ys[0], -75.0f);
    EXPECT_FLOAT_EQ(ys[1], -78.0f);
    float previous = -72.0f;
    bool slowed = false;
    for (float y : ys) {
        const float distance = std::fabs(target - previous);
        const float step = previous - y;
        // The layer may reach the target but never pass it.
        EXPECT_GE(y, target);
        if (y == target) {
            // A snap: the rest of the way was within one step's travel.
            EXPECT_LE(step, 3.0f + 1e-4f);
        } else if (distance >= 27.0f) {
            EXPECT_NEAR(step, 3.0f, 1e-4f) << "at " << previous;
        } else {
            // The square root of a third of the distance.
            EXPECT_NEAR(step, std::sqrt(distance / 3.0f), 1e-4f) << "at " << previous;
            slowed = true;
        }
        previous = y;
    }
    // Without this the loop could pass with no frame ever in the slowing range.
    EXPECT_TRUE(slowed);
    EXPECT_FLOAT_EQ(ys.back(), target);
    // The middle layers follow at 0.6 and 0.3 of the front.
    EXPECT_FLOAT_EQ(mapWorld()->getFrontMiddleLayer()->getPositionY(), target * 0.6f);
    // With the front at -460 the two middle layers stand at -276 and -138.
    EXPECT_FLOAT_EQ(mapWorld()->getBackMiddleLayer()->getPositionY(), target * 0.3f);
}

TEST_F(MapServiceScrollTest, LongerFramesRunWholeStepsAndAPartOne)
{
    struct Case {
        float dt;
        float firstY;
    };
    // 1/30 s is two steps of 3; 0.025 s a step of 3 and one of half a frame.
    for (const Case& c : {Case{1.0f / 30.0f, -78.0f}, Case{0.025f, -76.5f}}) {
        // Each case needs a fresh battle, because the expected first position counts from the
        // starting -72.
        restartBattle();
        balloonLevel(120, 36, 1000.0f);
        const std::vector<float> ys = trace(120, c.dt);
        EXPECT_NEAR(ys[0], c.firstY, 1e-3f) << c.dt;
        // The second frame moves as far as the first: -72 to -76.5 is 4.5, and 4.5 more gives -81,
        // which is 2 * -76.5 + 72. The half step is taken in its own frame and not saved up.
        EXPECT_NEAR(ys[1], 2 * c.firstY + 72.0f, 1e-3f) << c.dt;
        EXPECT_FLOAT_EQ(ys.back(), -460.0f) << c.dt;
    }
}

TEST_F(MapServiceScrollTest, TheLayerStaysWithinTheTower)
{
    // 50 rows of 40: a front map 2000 high, so y stays between -720 and 0.
    balloonLevel(50, 40, 5000.0f);
    // The hero at 5000 asks for -4460, but the limit is the view height less the map height: 1280
    // - 2000 = -720.
    for (float y : trace(400, 1.0f / 60.0f)) EXPECT_GE(y, -720.0f);
    EXPECT_FLOAT_EQ(frontY(), -720.0f);
    // The target is now 3540, far above the layer. The map does not scroll back down for a falling
    // hero, so y must hold.
    hero()->setPosition(360.0f, -3000.0f);
    for (float y : trace(50, 1.0f / 60.0f)) EXPECT_FLOAT_EQ(y, -720.0f);
    // A snap up past the top of the tower stops at 0.
    hero()->setPosition(360.0f, 5000.0f);
    // A snap depends on the speed left by the previous move, so one frame with a distant target
    // runs before the layer is placed.
    trace(1, 1.0f / 60.0f);
    mapWorld()->getFrontLayer()->setPositionY(-1.0f);
    // The target is 540 - 539 = 1, only 2 above the layer at -1 and so within reach of a snap,
    // which is then held at 0.
    hero()->setPosition(360.0f, 539.0f);
    mapWorld()->move(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(frontY(), 0.0f);
}

TEST_F(MapServiceScrollTest, AHigherTargetIsReachedOnlyWithinOneStepsTravelAtThePreviousSpeed)
{
    balloonLevel(120, 36, 1000.0f);
    trace(20, 1.0f / 60.0f);
    ASSERT_FLOAT_EQ(mapWorld()->getScrollSpeed(), 3.0f);
    // After 20 frames at full speed the layer is 60 lower, at -132. The hero heights below are
    // worked back from this y to give a chosen target.
    const float y = frontY();
    // The hero dropped: the target is 10 above the layer; the layer does not move up.
    hero()->setPosition(360.0f, 540.0f - (y + 10.0f));
    for (float after : trace(5, 1.0f / 60.0f)) EXPECT_FLOAT_EQ(after, y);
    // The speed still follows the distance while the layer stands still, so it drops from 3 to
    // about 1.83.
    EXPECT_NEAR(mapWorld()->getScrollSpeed(), std::sqrt(10.0f / 3.0f), 1e-4f);
    // Within one step's travel at that speed it snaps up to the target.
    hero()->setPosition(360.0f, 540.0f - (y + 1.5f));
    // The target is now 1.5 away, less than the 1.83 left from the frames before. The same target
    // 10 away was out of reach even at speed 3.
    mapWorld()->move(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(frontY(), y + 1.5f);
    EXPECT_FLOAT_EQ(mapWorld()->getScrollSpeed(), 0.0f);
}

TEST_F(MapServiceScrollTest, NoHeroOrADeadHeroStopsTheScroll)
{
    balloonLevel(120, 36, 1000.0f);
    // A living hero at 1000 would pull the layer toward -460, so only his death explains a layer
    // that stays at -72.
    hero()->setDeadth(true);
    trace(10, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(frontY(), -72.0f);
}

TEST_F(MapServiceScrollTest, ASegmentIsAppendedOnceTheTopOfTheFrontMapComesBelow1780)
{
    initBattle(GAME_MODE_STAGE, 12);
    const float height = mapWorld()->getFrontGround()->getContentSize().height;
    // The heights below are worked out from 4824, so a different starting map would make them
    // meaningless.
    ASSERT_FLOAT_EQ(height, 4824.0f);
    // 1824 above the bottom of the view: nothing yet.
    mapWorld()->getFrontLayer()->setPositionY(-3000.0f);
    // The hero's target is 540 - 3540 = -3000, exactly where the layer was put, so move() does not
    // scroll and the distance to the top stays known.
    hero()->setPosition(360.0f, 3540.0f);
    mapWorld()->move(1.0f / 60.0f);
    EXPECT_TRUE(eventsNamed("map_append").empty());
    // 1724: one segment, and only one.
    mapWorld()->getFrontLayer()->setPositionY(-3100.0f);
    // The top is 4824 - 3100 = 1724 above the view's bottom. Once a segment of 684 is added it is
    // 2408, so the second move finds nothing to do.
    hero()->setPosition(360.0f, 3640.0f);
    mapWorld()->move(1.0f / 60.0f);
    mapWorld()->move(1.0f / 60.0f);
    const auto appended = eventsNamed("map_append");
    ASSERT_EQ(appended.size(), 1u);
    EXPECT_EQ(field(appended[0], "file").asString(), mapWorld()->getSegmentPaths().back());
    EXPECT_EQ(field(appended[0], "height").asInt(), 4824 + 684);
    EXPECT_EQ(mapWorld()->getSegmentPaths().size(), 7u);
    EXPECT_FLOAT_EQ(mapWorld()->getFrontGround()->getContentSize().height, 4824.0f + 684.0f);
    // The event reports the whole queue after the append, not just the enemies that the segment
    // added.
    EXPECT_EQ(field(appended[0], "enemies").asInt(), static_cast<int>(mapWorld()->getMonsters().size()));
}

TEST_F(MapServiceScrollTest, TheLevelMapsAndTheBalloonModeNeverAppendButTheSawModeDoes)
{
    struct Case {
        int mode;
        int level;
        bool appends;
        const char* prefix;
    };
    for (const Case& c : {Case{GAME_MODE_STAGE, 11, false, ""}, Case{GAME_MODE_BALLOON, 1, false, ""},
                          Case{GAME_MODE_SAW, 1, true, "map/add_101_"}, Case{GAME_MODE_HEADSHOT, 1, true, "map/add_102_"}}) {
        restartBattle();
        // Events of the earlier cases would otherwise be counted as appends of this one.
        events.clear();
        initBattle(c.mode, c.level);
        const float height = mapWorld()->getFrontGround()->getContentSize().height;
        // The second value is the larger, so the map's top lies 1700 above the bottom of the view.
        // That is under the limit of 1780, so a mode that can append must do so.
        const float y = std::max(1279.0f - height, 1700.0f - height);
        mapWorld()->getFrontLayer()->setPositionY(y);
        hero()->setPosition(360.0f, 540.0f - y);
        mapWorld()->move(1.0f / 60.0f);
        const auto appended = eventsNamed("map_append");
        // Modes that do not append are checked under the same conditions, so their zero is not due
        // to the position.
        ASSERT_EQ(appended.size(), c.appends ? 1u : 0u) << c.mode;
        if (c.appends) {
            EXPECT_EQ(field(appended[0], "file").asString().rfind(c.prefix, 0), 0u) << c.mode;
        }
    }
}

TEST_F(MapServiceScrollTest, ShapesBelowTheScreenAreDroppedOnceTheViewHasClimbed300)
{
    initBattle(GAME_MODE_STAGE, 12);
    ASSERT_EQ(mapWorld()->getCollisionShapeArray()->size(), 14u);
    const std::size_t before = mapWorld()->getCollisionShapeArray()->size();
    // Steps across the mark of 300 one unit on either side. The hero is placed to match each time,
    // so that move() adds no scroll of its own.
    for (float y : {-299.0f, -301.0f}) {
        mapWorld()->getFrontLayer()->setPositionY(y);
        hero()->setPosition(360.0f, 540.0f - y);
        mapWorld()->move(1.0f / 60.0f);
    }
    // The floor (top at 108) is gone; the first platform (top at 432) stays.
    ASSERT_LT(mapWorld()->getCollisionShapeArray()->size(), before - 2);
    // The platform is made of two shapes with the same top edge, hence the count of 2. Nothing of
    // group 0 may be left.
    int platform = 0;
    for (CollisionShape* shape : *mapWorld()->getCollisionShapeArray()) {
        EXPECT_EQ(shape->getGroup(), 1);
        platform += shape->getUseType() == CollisionShape::USE_TYPE_BIG_JUMP && shape->getBoundingBox().getMaxY() == 432.0f;
    }
    EXPECT_EQ(platform, 2);
}

TEST_F(MapServiceScrollTest, TheMiddleCopiesTakeTheSlotsAroundTheirContainer)
{
    initBattle(GAME_MODE_STAGE, 2);
    engine::Layer* container = mapWorld()->getFrontMiddleLayer();
    engine::TMXTiledMap* first = mapWorld()->getFrontMiddleMap(0);
    engine::TMXTiledMap* second = mapWorld()->getFrontMiddleMap(1);
    const float h = first->getContentSize().height;
    struct Case {
        float containerY;
        float heroScale;
        float first;
        float second;
    };
    // At -4.5 heights the view starts inside slot 4, so slots 4 and 5 are needed; at -5.5 it is 5
    // and 6. Facing right, the first copy takes the even slot and the second the odd one; facing
    // left they swap.
    for (const Case& c : {Case{-4.5f * h, 1.0f, 4 * h, 5 * h}, Case{-5.5f * h, 1.0f, 6 * h, 5 * h},
                          Case{-4.5f * h, -1.0f, 5 * h, 4 * h}, Case{-5.5f * h, -1.0f, 5 * h, 6 * h}}) {
        // The container is set directly and updateTMXLayer called without move(), so no scroll
        // step changes the position in between.
        container->setPositionY(c.containerY);
        hero()->setScaleX(c.heroScale);
        mapWorld()->updateTMXLayer();
        EXPECT_FLOAT_EQ(first->getPositionY(), c.first);
        EXPECT_FLOAT_EQ(second->getPositionY(), c.second);
    }
}

TEST_F(MapServiceScrollTest, AShakeMovesTheRootWithinItsStrengthAndEndsWhereItStarted)
{
    EXPECT_EQ(MapService::shakeKind(0).duration, 0.1f);
    EXPECT_EQ(MapService::shakeKind(1).strength, 3.0f);
    EXPECT_EQ(MapService::shakeKind(2).duration, 0.2f);
    EXPECT_EQ(MapService::shakeKind(9).strength, 5.0f);
    // Before a set-up there is nothing to shake.
    mapWorld()->runShakeAction(7);
    EXPECT_EQ(mapWorld()->getRootLayer(), nullptr);

    initBattle(GAME_MODE_STAGE, 2);
    engine::Layer* root = mapWorld()->getRootLayer();
    mapWorld()->runShakeAction(0);
    mapWorld()->runShakeAction(7);
    // The second shake replaces the first. Two at once would each work from their own starting
    // point and could leave the root displaced.
    EXPECT_EQ(root->getNumberOfRunningActions(), 1u);
    bool moved = false;
    // Frames 1 to 14 fall inside the shake. The fifteenth, after the loop, must end it and put the
    // root back.
    for (int frame = 1; frame < 15; ++frame) {
        runFrames(1);
        EXPECT_LE(std::fabs(root->getPositionX()), 5.0f);
        EXPECT_LE(std::fabs(root->getPositionY()), 5.0f);
        moved = moved || root->getPosition() != engine::Vec2::ZERO;
    }
    // A root that never moved would also meet the limits above, so at least one frame has to show
    // a displacement.
    EXPECT_TRUE(moved);
    runFrames(1);
    EXPECT_EQ(root->getPosition(), engine::Vec2::ZERO);
    EXPECT_EQ(root->getNumberOfRunningActions(), 0u);
}

TEST_F(MapServiceScrollTest, AShakeOfOneAxisLeavesTheOtherAndAStopPutsTheTargetBack)
{
    initBattle(GAME_MODE_STAGE, 2);
    engine::Node* node = engine::Node::create();
    // The start is away from the origin, so the check at the end tells a return to the starting
    // place from a reset to zero.
    node->setPosition(100.0f, 200.0f);
    mapWorld()->addChildToMap(node);
    Shake* shake = Shake::create(0.5f, 4.0f, SHAKE_X);
    EXPECT_FLOAT_EQ(shake->clone()->getDuration(), 0.5f);
    EXPECT_FLOAT_EQ(shake->reverse()->getDuration(), 0.5f);
    node->runAction(shake);
    for (int frame = 0; frame < 5; ++frame) {
        runFrames(1);
        EXPECT_FLOAT_EQ(node->getPositionY(), 200.0f);
        EXPECT_LE(std::fabs(node->getPositionX() - 100.0f), 4.0f);
    }
    // The shake is cut off here instead of running out, so putting the node back has to happen on
    // the stop itself.
    node->stopAllActions();
    EXPECT_EQ(node->getPosition(), engine::Vec2(100.0f, 200.0f));
}

TEST_F(MapServiceScrollTest, TheHeroLandsOnlyWhileMovingOnAndEnemiesOnTheNextGroup)
{
    initBattle(GAME_MODE_STAGE, 2);
    TestRoleDouble* role = hero();
    role->setContentSize(engine::Size(40.0f, 60.0f));
    role->setPosition(150.0f, 100.0f); // its box meets the floor's first shape (group 0)
    role->setRoleState(SpriteBase::ROLE_STATE_ATTACK);
    mapWorld()->collisionShapeAddRole(role);
    // The box already touches the floor, so only the attack state holds the landing back; the same
    // call in the move state counts one.
    EXPECT_EQ(role->getJumps(), 0);
    role->setRoleState(SpriteBase::ROLE_STATE_MOVE);
    mapWorld()->collisionShapeAddRole(role);
    EXPECT_EQ(role->getJumps(), 1);
    // The counter adds up and is not reset, so an unchanged 1 means that the floor of group 0 no
    // longer counts on turn 1.
    battle()->setGameTurn(1);
    mapWorld()->collisionShapeAddRole(role);
    EXPECT_EQ(role->getJumps(), 1);

    battle()->setGameTurn(0);
    // The cast is unchecked and relies on the factory handing out test doubles in this fixture.
    auto* enemy = static_cast<TestEnemyDouble*>(EnemyBaseSprite::create(401111, engine::ValueMap()));
    ASSERT_NE(enemy, nullptr);
    enemy->setContentSize(engine::Size(600.0f, 10.0f));
    enemy->setPosition(40.0f, 430.0f); // across the platform of group 1 (396 to 432, two shapes)
    mapWorld()->collisionShapeAddEnemy(enemy);
    // On turn 0 an enemy looks at group 1. The box is 600 wide and meets both shapes of the
    // platform, and each contact adds one.
    EXPECT_EQ(enemy->getJumps(), 2);
    battle()->setGameTurn(1);
    mapWorld()->collisionShapeAddEnemy(enemy);
    EXPECT_EQ(enemy->getJumps(), 2);
    // The enemy goes back to the pool last; it must not be used after this.
    EnemyBaseSprite::putRoleToPool(enemy);
}

TEST_F(MapServiceScrollTest, TheVisibleWindowFollowsTheMap)
{
    initBattle(GAME_MODE_STAGE, 2);
    // The layer is at y = -72: the view shows map y 72 to 1352.
    EXPECT_FALSE(mapWorld()->isInVisibleRange(engine::Rect(10, 50, 5, 5), false));
    // The box ends at y 55, below the view's start at 72, so only the wider range of the true flag
    // accepts it.
    EXPECT_TRUE(mapWorld()->isInVisibleRange(engine::Rect(10, 50, 5, 5), true));
    // The upper edge is 72 + 1280 = 1352 and still counts as visible; one unit higher does not.
    EXPECT_TRUE(mapWorld()->isInVisibleRange(engine::Rect(10, 1352, 5, 5), false));
    EXPECT_FALSE(mapWorld()->isInVisibleRange(engine::Rect(10, 1353, 5, 5), false));
    EXPECT_TRUE(mapWorld()->isInVisibleRange(engine::Rect(-300, 1900, 5, 5), true));
    EXPECT_EQ(mapWorld()->getRealPositionInFrontLayer(engine::Vec2(3, 4)), engine::Vec2(3, 4));
    EXPECT_EQ(mapWorld()->getPositionInFrontGround(engine::Vec2(3, 4)), engine::Vec2(3, 4));
    EXPECT_FLOAT_EQ(mapWorld()->getMaxMapPositionX(), 720.0f);
}

TEST_F(MapServiceScrollTest, TheNextStandPointsComeFromTheQueueEntryOfTheTurn)
{
    initBattle(GAME_MODE_STAGE, 12);
    TestRoleDouble* role = hero();
    EXPECT_EQ(mapWorld()->getNextTurnPoint(), engine::Vec2::ZERO);
    EXPECT_EQ(mapWorld()->getNextTurnEndPoint(), engine::Vec2::ZERO);
    EnemyBaseSprite* target = battle()->getEnemy();
    ASSERT_NE(target, nullptr);
    role->setAttackTarget(target);
    // The entry is looked up from the turn with the target's local group set to 0, so that turn 2
    // leads to queue[1].
    target->setLocalGroup(0);
    engine::ValueVector& queue = mapWorld()->getMonsters();
    ASSERT_GE(queue.size(), 3u);
    engine::ValueMap& second = queue[1].asValueMap();
    second["x"] = engine::Value(100.7f);
    second["y"] = engine::Value(200.9f);
    second["moveByX"] = engine::Value(30.0f);
    battle()->setGameTurn(2);
    // The stand point drops the fractions, 100.7 to 100 and 200.9 to 200. The end point below
    // keeps them and adds moveByX: 100.7 + 30 = 130.7.
    EXPECT_EQ(mapWorld()->getNextTurnPoint(), engine::Vec2(100.0f, 200.0f));
    const engine::Vec2 end = mapWorld()->getNextTurnEndPoint();
    EXPECT_FLOAT_EQ(end.x, 130.7f);
    EXPECT_FLOAT_EQ(end.y, 200.9f);
    // An entry the queue does not have gives no point.
    battle()->setGameTurn(500);
    EXPECT_EQ(mapWorld()->getNextTurnPoint(), engine::Vec2::ZERO);
    // Turn 0 has no entry before it, so the end point is zero even though the queue is filled.
    battle()->setGameTurn(0);
    EXPECT_EQ(mapWorld()->getNextTurnEndPoint(), engine::Vec2::ZERO);
}

TEST_F(MapServiceScrollTest, RandomStandPointsUseTheShapesOfTheNextGroup)
{
    initBattle(GAME_MODE_STAGE, 2);
    // Turn 0: the next group is 1, whose lowest shape is the walk end on the floor (y 72).
    const engine::Vec2 point = mapWorld()->getRandomPosition(1);
    // A stand point lies one unit below the top edge of its shape, here a 36-high one that starts
    // at 72, which gives 107.
    EXPECT_FLOAT_EQ(point.y, 72.0f + 36.0f - 1.0f);
    // Its highest is the platform (y 396).
    EXPECT_FLOAT_EQ(mapWorld()->getRandomPosition(3).y, 396.0f + 36.0f - 1.0f);
    // Kind 5 does not exist and turn 7 asks for a group without shapes; both failures come back as
    // the zero point.
    EXPECT_EQ(mapWorld()->getRandomPosition(5), engine::Vec2::ZERO);
    battle()->setGameTurn(7);
    EXPECT_EQ(mapWorld()->getRandomPosition(1), engine::Vec2::ZERO);
}
