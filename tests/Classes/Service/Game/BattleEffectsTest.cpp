/*
 * Follows hit splashes in a running stage level from the moment their pieces appear until they
 * land, come to rest or are released. A call to showElementMove creates gore pieces, adds them to
 * the battle's list of moving elements and to the map's front ground, and reports a splash event.
 * Running frames then moves the pieces and fires the delayed next-turn call. The battle, map,
 * skeleton factory and drop pool are shared singletons, so the fixture prepares them first and the
 * tests clear whatever would disturb a count.
 */
#include "Classes/Service/Game/BattleServiceFixture.h"

#include "GameUI/Layer/Battle/GameLayer.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/MapService.h"
#include "Service/Game/RegisterSevice.h"
#include "Sprite/DropElementSprite.h"
#include "Sprite/ElementBodySprite.h"
#include "Sprite/ElementShellUISprite.h"
#include "Trigger/BattleLink.h"
#include "Trigger/CollisionShape.h"
#include "Trigger/DropElementVO.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/factory/Factory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

BattleService* battle()
{
    return BattleService::getInstance();
}

// Returns a snapshot of borrowed pointers out of a list that also holds other elements. A piece
// may end while frames run, so a test that uses one afterwards has to retain it.
std::vector<ElementBodySprite*> gorePieces()
{
    std::vector<ElementBodySprite*> pieces;
    for (ElementMoveSprite* element : *battle()->getElementMoveSprites()) {
        if (auto* piece = dynamic_cast<ElementBodySprite*>(element)) pieces.push_back(piece);
    }
    return pieces;
}

// The hit splashes and screen elements of a level of the sample game (stage mode, level 1) with
// the gore skeleton loaded.
class BattleEffectsTest : public testsupport::BattleServiceFixture {
protected:
    void SetUp() override
    {
        BattleServiceFixture::SetUp();
        copySampleFolder("res/armature");
        // The setting is changed in the packaged database before initBattle, so that the level
        // starts with it in place.
        if (hexie)
            changePackaged(DataBaseService::kInfoDataBase,
                           "UPDATE \"NavicatDictionaryInfo\" SET \"value\" = '1' WHERE \"key\" = 'game_hexie_test';");
        initBattle(GAME_MODE_STAGE, 1);
        // The gore piece's name, as the first screen enters it.
        RegisterSevice::getInstance()->registerClass();
        ASSERT_TRUE(battle()->getMapBuilt());
        DragonBoneManager::getInstance()->loadRes("effect/xue/xue", "xue");
        // Each tint kind its own colour, so that a piece shows which kind it was given.
        BattleLink::get().obstacleColor = [](int kind) {
            // Red carries the kind: the 10 expected of a floor splash means kind 1, and the 30 on
            // the moderated display means kind 3.
            return engine::Color3B(static_cast<uint8_t>(kind * 10), 1, 2);
        };
        // Building the level may report events too; clearing them lets a test count just its own.
        events.clear();
    }

    // SetUp reads this flag, so a derived fixture has to set it before calling the base SetUp.
    bool hexie = false;
};

// The last three fields are expectations. The type follows the direction: 1 for direction -1, and
// 2 for directions 0 and 1.
struct SplashCase {
    const char* name;
    int kind;
    int direction;
    int pieces;
    int type;
    engine::Color3B colour;
};

class BattleSplashTest : public BattleEffectsTest, public ::testing::WithParamInterface<SplashCase> {};

TEST_P(BattleSplashTest, ASplashMakesItsKindsPiecesInItsColourTowardsItsDirection)
{
    const SplashCase& c = GetParam();
    const engine::Vec2 at(300.0f, 500.0f);
    battle()->showElementMove(at, c.kind, c.direction);
    const std::vector<ElementBodySprite*> pieces = gorePieces();
    ASSERT_EQ(pieces.size(), static_cast<std::size_t>(c.pieces));
    for (ElementBodySprite* piece : pieces) {
        EXPECT_EQ(piece->getClassName(), "ElementBodySprite_xue");
        // No frame has run yet, so the pieces are still exactly at the point of the hit.
        EXPECT_EQ(piece->getPosition(), at);
        EXPECT_EQ(piece->getElementType(), c.type);
        EXPECT_EQ(piece->getLocalZOrder(), 120);
        EXPECT_EQ(piece->getParent(), MapService::getInstance()->getFrontGround());
        EXPECT_EQ(piece->getDisplayColor(), c.colour);
        EXPECT_EQ(piece->getArmature()->getAnimation()->getLastAnimationName(), "wait_7_1");
    }
    ASSERT_EQ(eventsNamed("splash").size(), 1u);
    const engine::EventFields event = eventsNamed("splash")[0];
    EXPECT_EQ(field(event, "kind").asInt(), c.kind);
    EXPECT_EQ(field(event, "direction").asInt(), c.direction);
    EXPECT_EQ(field(event, "pieces").asInt(), c.pieces);
    EXPECT_FLOAT_EQ(field(event, "point").asValueVector()[0].asFloat(), at.x);
    // Kind and point are remembered even for a splash that makes no pieces.
    EXPECT_EQ(battle()->getSplashKind(), c.kind);
    EXPECT_EQ(battle()->getSplashPoint(), at);
}

// Kind 5 makes no pieces, so its type and colour are placeholders that nothing compares; it checks
// the event and the remembered kind and point.
INSTANTIATE_TEST_SUITE_P(Kinds, BattleSplashTest,
                         ::testing::Values(SplashCase{"headShot", 1, 1, 12, 2, engine::Color3B(255, 0, 0)},
                                           SplashCase{"bodyHit", 2, -1, 8, 1, engine::Color3B(255, 0, 0)},
                                           SplashCase{"floor", 3, 0, 6, 2, engine::Color3B(10, 1, 2)},
                                           SplashCase{"armour", 4, 1, 6, 2, engine::Color3B(64, 64, 62)},
                                           SplashCase{"other", 5, 1, 0, 0, engine::Color3B()}),
                         [](const ::testing::TestParamInfo<SplashCase>& param) {
                             // The name becomes part of the test name, so it has to be unique and
                             // made of letters, digits or underscores.
                             return std::string(param.param.name);
                         });

class BattleHexieTest : public BattleEffectsTest {
protected:
    void SetUp() override
    {
        hexie = true;
        BattleEffectsTest::SetUp();
    }
};

TEST_F(BattleHexieTest, TheModeratedDisplayTintsEveryExplosionPieceInTheMapsColourNeverRed)
{
    battle()->showElementMove(engine::Vec2(300.0f, 500.0f), 1, 1);
    battle()->makeExplosive(3);
    const std::vector<ElementBodySprite*> pieces = gorePieces();
    // The 12 pieces of a kind 1 splash and 3 more after makeExplosive(3). On the ordinary display
    // the same splash is pure red.
    ASSERT_EQ(pieces.size(), 15u);
    for (ElementBodySprite* piece : pieces)
        EXPECT_EQ(piece->getDisplayColor(), engine::Color3B(30, 1, 2));
}

TEST_F(BattleEffectsTest, AFloorSplashShakesTheMapOnceAndEndsTheExchangeAThirdOfASecondLater)
{
    engine::Layer* root = MapService::getInstance()->getRootLayer();
    ASSERT_NE(root, nullptr);
    // Building the level may already have caused calls, so the test compares with this starting
    // count.
    const int calls = battle()->getNextTurnCalls();
    battle()->showElementMove(engine::Vec2(300.0f, 500.0f), 3, -1);
    // A second strike of the same volley asks for the same call.
    battle()->showElementMove(engine::Vec2(320.0f, 500.0f), 3, -1);
    for (ElementBodySprite* piece : gorePieces())
        EXPECT_EQ(piece->getElementType(), 1);
    // Two splashes were shown, yet one action runs: the second does not stack another shake on the
    // first.
    EXPECT_EQ(root->getNumberOfRunningActions(), 1u);
    runFrames(17);
    EXPECT_EQ(battle()->getNextTurnCalls(), calls);
    // The call falls in the 18th or 19th frame, as there is none after 17 and one after 19. The 60
    // frames that follow show that the second splash brings no further call.
    runFrames(2);
    EXPECT_EQ(battle()->getNextTurnCalls(), calls + 1);
    runFrames(60);
    EXPECT_EQ(battle()->getNextTurnCalls(), calls + 1);
    EXPECT_FALSE(
        engine::Director::getInstance()->getScheduler()->isScheduled(BattleService::kSplashNextTurnKey, battle()));
}

TEST_F(BattleEffectsTest, APieceThePoolCannotMakeIsSkipped)
{
    // Without the skeleton data no armature can be built for a piece. The event then has to report
    // the pieces really made, 0, and not the 12 of this kind.
    skeleton::Factory::getInstance()->removeSkeletonData("xue");
    battle()->showElementMove(engine::Vec2(300.0f, 500.0f), 1, 1);
    EXPECT_TRUE(gorePieces().empty());
    ASSERT_EQ(eventsNamed("splash").size(), 1u);
    EXPECT_EQ(field(eventsNamed("splash")[0], "pieces").asInt(), 0);
}

TEST_F(BattleEffectsTest, GoreLandsAndComesToRestOnAPlatformInTheFrameLoop)
{
    // A wide platform of the next section under the splash, and nothing else to land on.
    RefVector<CollisionShape>* shapes = MapService::getInstance()->getCollisionShapeArray();
    shapes->clear();
    const int group = battle()->getGameTurn() + 1;
    // Bottom 300 plus height 40 puts the top of the platform at 340, the height used in the check
    // below. The great width keeps rolling pieces from leaving the edge before they stop.
    shapes->pushBack(new CollisionShape(1, -2000.0f, 300.0f, 5000.0f, 40.0f, 1, group, 0));
    battle()->showElementMove(engine::Vec2(360.0f, 400.0f), 1, 1);
    const std::vector<ElementBodySprite*> pieces = gorePieces();
    ASSERT_EQ(pieces.size(), 12u);
    // The references keep the pieces valid through thousands of frames even if the battle drops
    // them; each is given back in the last loop.
    for (ElementBodySprite* piece : pieces)
        piece->retain();
    runFrames(120);
    for (ElementBodySprite* piece : pieces)
        EXPECT_TRUE(piece->getLanded());
    // Landing and coming to rest are separate stages: the first 120 frames are for the fall, these
    // for the rolling to die out.
    runFrames(2400);
    for (ElementBodySprite* piece : pieces) {
        EXPECT_TRUE(piece->isVisible());
        // The position is the centre of the piece, so at rest it lies half its height above the
        // platform top.
        EXPECT_FLOAT_EQ(piece->getPositionY(), 340.0f + piece->getContentSize().height * 0.5f);
        EXPECT_EQ(piece->getSpeedX(), 0.0f) << "rolled to rest";
        EXPECT_LT(piece->getPositionX(), 360.0f) << "thrown to the left";
        piece->release();
    }
}

TEST_F(BattleEffectsTest, APlayedOutSplashLeavesNoObjectBehind)
{
    // The home hub's hero stage makes particles and shells of its own while frames run.
    if (engine::Node* home = battle()->getBattleLayer()->getChildByName("HomeDialog")) home->removeFromParent();
    MapService::getInstance()->getCollisionShapeArray()->clear();
    // Pooled and autoreleased objects count as live, so the pools are emptied before the baseline
    // is taken. Otherwise the same cleanup at the end would also free older objects and the counts
    // could not match.
    DropElementSprite::releasePool();
    skeleton::Factory::getInstance()->clearObjectPools();
    engine::AutoreleasePool::getInstance()->drain();
    const long before = engine::Ref::getLiveObjectCount();
    battle()->showElementMove(engine::Vec2(360.0f, 400.0f), 2, 1);
    ASSERT_EQ(gorePieces().size(), 8u);
    // With nothing to land on the pieces fall off the screen, where the frame ends them.
    for (int i = 0; i < 600 && !gorePieces().empty(); ++i)
        runFrames(1);
    EXPECT_TRUE(gorePieces().empty());
    runFrames(1);
    // Repeats the cleanup done before the baseline, so that objects kept for reuse are not taken
    // for leaks.
    DropElementSprite::releasePool();
    // The animation states the pieces played wait in the skeleton runtime's pool.
    skeleton::Factory::getInstance()->clearObjectPools();
    engine::AutoreleasePool::getInstance()->drain();
    // Equality works both ways: a higher count is a leak, a lower one an object released too
    // often.
    EXPECT_EQ(engine::Ref::getLiveObjectCount(), before);
}

TEST_F(BattleEffectsTest, TheScreenCasesEndOnRequestAndTheOthersStay)
{
    DragonBoneManager::getInstance()->loadRes("danke_ui/danke_ui", "danke_ui");
    // A layer of their own lets the test tell whether the cases keep their parent.
    engine::Layer* screen = engine::Layer::create();
    MapService::getInstance()->getFrontGround()->addChild(screen);
    std::vector<DropElementSprite*> cases;
    for (int i = 0; i < 2; ++i) {
        DropElementSprite* shell = DropElementSprite::getDropForPool(
            DropElementVO(ElementShellUISprite::CLAZZ, 100.0f, 200.0f, 1, 0, 0, 0, 0.0f, "", false, 0.0f));
        ASSERT_NE(shell, nullptr);
        screen->addChild(shell);
        battle()->getElementMoveSprites()->pushBack(static_cast<ElementMoveSprite*>(shell));
        cases.push_back(shell);
    }
    // Puts gore pieces into the same list as the cases, so destroyUIShell has to pick out the
    // screen cases and leave the rest.
    battle()->showElementMove(engine::Vec2(360.0f, 400.0f), 4, 1);
    battle()->destroyUIShell();
    for (DropElementSprite* shell : cases) {
        EXPECT_FALSE(shell->isVisible());
        EXPECT_EQ(shell->getParent(), screen) << "a screen case stays on its parent";
        // No frame has run since the request: a case is hidden and queued for removal exactly
        // once, but still attached.
        EXPECT_EQ(battle()->getRemoveArray()->count(shell), 1u);
    }
    for (ElementBodySprite* piece : gorePieces())
        EXPECT_TRUE(piece->isVisible());
}

} // namespace
