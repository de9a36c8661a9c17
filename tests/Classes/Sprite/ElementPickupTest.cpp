/*
 * Follows the pick-ups through their whole life: thrown, bouncing to rest, flying to the hero,
 * paying and going back to the pool. A test drops a piece through the pool and moves it with step,
 * while runFrames is used where a delayed end has to arrive. Contact is arranged by placing the
 * hero double so that its centre meets the piece. Payment is checked in the dictionary or the
 * battle service, in the notifications counted in posts, and in the recorded events.
 */
#include "EnemyFixture.h"

#include "Dao/DictionaryDao.h"
#include "GameUI/Layer/Battle/GameLayer.h"
#include "Reflect/ClassFactory.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/RegisterSevice.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/MapService.h"
#include "Sprite/ElementBulletSprite.h"
#include "Sprite/ElementEnemyDebrisSprite.h"
#include "Sprite/ElementGoldSprite.h"
#include "Sprite/ElementKeySprite.h"
#include "Sprite/ElementNanguaDebrisSprite.h"
#include "Trigger/CollisionShape.h"
#include "Trigger/DropElementVO.h"
#include "engine/events/NotificationCenter.h"
#include "support/game/TestRoleDouble.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// The step length matters to the timer loops below: 78 such frames make up the 1.3 s fly delay.
constexpr float kFrame = 1.0f / 60.0f;

// The pick-ups over the sample skeletons, dropped as the enemies drop them; the hero double stands
// far away unless a test moves it. One platform of the next section (group 1) at y 0..100.
class ElementPickupTest : public testsupport::EnemyFixture {
protected:
    void SetUp() override
    {
        EnemyFixture::SetUp();
        DragonBoneManager* bones = DragonBoneManager::getInstance();
        bones->loadRes("drop/gold/gold", "gold");
        bones->loadRes("bullet/bullet/bullet", "bullet");
        bones->loadRes("drop/yaoshi/yaoshi", "yaoshi");
        bones->loadRes("debris/UI_yb/UI_yb", "UI_yb");
        bones->loadRes("debris/enemy_debris_10602/enemy_debris_10602", "enemy_debris_10602");
        // The pieces are named by the start-up registration, whose creators the classes set.
        ClassFactory* factory = ClassFactory::getInstance();
        factory->registClass("ElementEnemyDebrisSprite_enemy_debris_10602",
                             RegisterSevice::getCreator(RegisterSevice::CreatorKind::ElementEnemyDebrisSprite));
        factory->registClass("ElementNanguaDebrisSprite_UI_yb",
                             RegisterSevice::getCreator(RegisterSevice::CreatorKind::ElementNanguaDebrisSprite));
        hero = addHero(engine::Vec2(2000.0f, 2000.0f));
        ASSERT_NE(hero, nullptr);
        auto* floor = new CollisionShape(1, -1000.0f, 0.0f, 3000.0f, 100.0f, 1, 1, 1);
        MapService::getInstance()->getCollisionShapeArray()->pushBack(floor);
        engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
        for (const char* name : {"update_gamelayer_gold", "reload_bullet"}) {
            // The observers have no target object, so the name is the only handle for removing
            // them. The first post of a name creates its counter at zero and then counts it.
            center->addObserver(nullptr, [this, name](engine::Ref*) { ++posts[name]; }, name);
        }
    }

    void TearDown() override
    {
        // The callbacks capture this fixture, so they must be gone before it is; a later post
        // would otherwise write into a destroyed object.
        for (const char* name : {"update_gamelayer_gold", "reload_bullet"})
            engine::NotificationCenter::getInstance()->removeObserver(nullptr, name);
        EnemyFixture::TearDown();
    }

    // Takes a piece from the pool and puts it on the element list and the layer, as the battle
    // would hold it. The fixed 90 degrees in the description do not steer the pick-up: the throw
    // test finds 120 for type 1 and 60 for types 2 and 3.
    template <typename T = ElementPickupSprite>
    T* drop(const std::string& key, float x, float y, int type = 2, bool head = false)
    {
        DropElementSprite* element =
            DropElementSprite::getDropForPool(DropElementVO(key, x, y, type, 1, 20, 8, 90, "wait_1_1", head, 0));
        auto* typed = dynamic_cast<T*>(element);
        EXPECT_NE(typed, nullptr) << key;
        // EXPECT_NE reports the failure but lets the function go on, so null has to be stopped
        // here before it reaches the list.
        if (!typed) return nullptr;
        BattleService::getInstance()->getElementMoveSprites()->pushBack(typed);
        if (!typed->getParent()) layer->addChild(typed);
        return typed;
    }

    // Moves just this piece. A delayed end started by a pick-up does not come due here and needs
    // runFrames.
    void step(ElementPickupSprite* element, int frames = 1)
    {
        for (int i = 0; i < frames; ++i) element->move(kFrame);
    }

    int pickups() const { return static_cast<int>(eventsNamed("pickup").size()); }

    TestRoleDouble* hero = nullptr;
    std::map<std::string, int> posts;
};

// A head shot multiplies the sideways speed by 1.5: the gold range 6..9.9 becomes 9..14.85 and the
// bullet range 3..4.9 becomes 4.5..7.35. The upward speed stays within 10..10.9 in all cases.
TEST_F(ElementPickupTest, TheThrowFollowsTheDescription)
{
    struct Case {
        const char* key;
        int type;
        bool head;
        float angle;
        float minSpeed;
        float maxSpeed;
    };
    const Case cases[] = {
        {"ElementGoldSprite", 1, false, 120.0f, 6.0f, 9.9f},
        {"ElementGoldSprite", 2, false, 60.0f, 6.0f, 9.9f},
        {"ElementGoldSprite", 2, true, 60.0f, 9.0f, 14.85f},
        {"ElementBulletSprite", 1, false, 120.0f, 3.0f, 4.9f},
        {"ElementBulletSprite", 3, true, 60.0f, 4.5f, 7.35f},
    };
    BattleService::getInstance()->setGameTurn(4);
    for (const Case& c : cases) {
        // Speeds vary from throw to throw, so each case is drawn twenty times. The small margins
        // only absorb float rounding at the ends of the ranges.
        for (int i = 0; i < 20; ++i) {
            ElementPickupSprite* element = drop(c.key, 0.0f, 500.0f, c.type, c.head);
            ASSERT_NE(element, nullptr);
            EXPECT_EQ(element->getMoveAngle(), c.angle) << c.key;
            EXPECT_GE(element->getMoveSpeed(), c.minSpeed - 1e-4f) << c.key;
            EXPECT_LE(element->getMoveSpeed(), c.maxSpeed + 1e-4f) << c.key;
            EXPECT_GE(element->getSpeedY(), 10.0f);
            EXPECT_LE(element->getSpeedY(), 10.9f + 1e-4f);
            // The group is the turn at the drop plus one: turn 4 gives 5.
            EXPECT_EQ(element->getGroup(), 5);
            EXPECT_EQ(element->getIsGold(), std::string(c.key) == "ElementGoldSprite");
            EXPECT_TRUE(element->isVisible());
            element->destroy(SpriteBase::kTearDownReason);
        }
    }
    // The first step goes up and to the side of the throw.
    ElementPickupSprite* left = drop("ElementGoldSprite", 0.0f, 500.0f, 1);
    step(left);
    EXPECT_LT(left->getPositionX(), 0.0f);
    EXPECT_GT(left->getPositionY(), 500.0f);
}

TEST_F(ElementPickupTest, TheFallIsClampedBeforeGravity)
{
    // From 5000 the coin has a free fall well above the platform. The 70 steps last about 1.17 s,
    // so the flight to the hero, due after 1.3 s, does not disturb the reading.
    ElementPickupSprite* coin = drop("ElementGoldSprite", 0.0f, 5000.0f);
    float lowest = 0.0f;
    for (int i = 0; i < 70; ++i) {
        step(coin);
        lowest = std::min(lowest, coin->getSpeedY());
    }
    // The limit is applied first and gravity afterwards, so a step can end below the limit by one
    // step's gravity. Swapping the two would change this lowest value.
    EXPECT_NEAR(lowest, -10.3f, 1e-4f);
}

// Each bounce puts the piece one unit above the platform top at 100, and the last landing leaves
// it one unit below that, both measured from its half height. Gold rests on its fourth landing,
// bullets on their third.
TEST_F(ElementPickupTest, PickUpsRestAfterTheirBounceLimitOneUnitIntoTheTop)
{
    struct Case {
        const char* key;
        int restingLanding;
    };
    for (const Case& c : {Case{"ElementGoldSprite", 4}, Case{"ElementBulletSprite", 3}}) {
        ElementPickupSprite* element = drop(c.key, 0.0f, 130.0f);
        const float half = element->getContentSize().height * 0.5f;
        int landings = 0;
        // The time limit matters because flying to the hero also ends the bouncing. Without it, a
        // piece that had started to fly could pass for one at rest.
        while (element->getBouncing() && element->getTimer() + kFrame <= 1.3f) {
            step(element);
            // The bounce counter tells in which step a landing happened, so the height is checked
            // only right after contact.
            if (element->getBounces() > landings) {
                landings = element->getBounces();
                if (element->getBouncing()) {
                    EXPECT_FLOAT_EQ(element->getPositionY(), 100.0f + half + 1.0f) << c.key;
                }
            }
        }
        EXPECT_FALSE(element->getBouncing()) << c.key;
        EXPECT_EQ(landings, c.restingLanding) << c.key;
        EXPECT_FLOAT_EQ(element->getPositionY(), 100.0f + half - 1.0f) << c.key;
        // It rests there until the fly delay has passed.
        const float x = element->getPositionX();
        while (element->getTimer() + kFrame <= 1.3f) step(element);
        EXPECT_FLOAT_EQ(element->getPositionY(), 100.0f + half - 1.0f) << c.key;
        EXPECT_FLOAT_EQ(element->getPositionX(), x) << c.key;
        element->destroy(SpriteBase::kTearDownReason);
    }
}

TEST_F(ElementPickupTest, AfterTheFlyDelayAPickUpFliesToTheHerosCentre)
{
    // The hero is off to the side and far below the coin, so the direction of flight has both a
    // horizontal and a vertical part.
    hero->setPosition(engine::Vec2(900.0f, 2000.0f));
    ElementPickupSprite* coin = drop("ElementGoldSprite", 0.0f, 5000.0f);
    int frames = 0;
    // Summing 1/60 in floats may land slightly beside 1.3, so the small allowance keeps the step
    // that reaches the delay inside the loop. The next step is then the first one in flight.
    while (coin->getTimer() + kFrame <= 1.3f + 1e-6f) {
        step(coin);
        ++frames;
    }
    EXPECT_TRUE(coin->getBouncing());
    const engine::Vec2 before = coin->getPosition();
    step(coin);
    EXPECT_FALSE(coin->getBouncing());
    const engine::Vec2 moved = coin->getPosition() - before;
    // The flight covers 35 units in a step, whatever the distance to the hero.
    EXPECT_NEAR(std::hypot(moved.x, moved.y), 35.0f, 1e-3f);
    // The target is the hero's centre, 40 above its position: 2000 + 40 = 2040.
    const float towards = std::atan2(2040.0f - before.y, 900.0f - before.x) * 180.0f / 3.1415927f;
    EXPECT_NEAR(coin->getFlyAngle(), towards, 1e-3f);
}

TEST_F(ElementPickupTest, TwoCoinsCollectedInOneFramePayEachAtOnce)
{
    DictionaryDao::getInstance()->setValue(10, "moneyNum", true);
    // Setting the starting amount may record events of its own, so they are dropped before the
    // coins are counted.
    events.clear();
    // The hero's centre is 40 above its position, so y = 460 brings it to 500, level with both
    // coins.
    hero->setPosition(engine::Vec2(0.0f, 460.0f));
    ElementPickupSprite* first = drop("ElementGoldSprite", 0.0f, 500.0f);
    ElementPickupSprite* second = drop("ElementGoldSprite", 5.0f, 500.0f);
    step(first);
    step(second);
    // Each coin pays 3 on its own: 10 becomes 13 and then 16. A coin that worked from the old
    // amount would leave 13.
    EXPECT_EQ(DictionaryDao::getInstance()->findIntValue("moneyNum"), 16);
    EXPECT_EQ(posts["update_gamelayer_gold"], 2);
    const auto settings = eventsNamed("setting");
    ASSERT_EQ(settings.size(), 2u);
    EXPECT_EQ(field(settings[1], "value").asString(), "16");
    EXPECT_TRUE(field(settings[1], "immediate").asBool());
    const auto paid = eventsNamed("pickup");
    ASSERT_EQ(paid.size(), 2u);
    EXPECT_EQ(field(paid[0], "key").asString(), "ElementGoldSprite");
    // The event carries the total after payment, 10 + 3 = 13, and not the 3 that were added.
    EXPECT_EQ(field(paid[0], "value").asInt(), 13);
    // Touching again in its last 0.05 s pays nothing more.
    step(first);
    EXPECT_EQ(DictionaryDao::getInstance()->findIntValue("moneyNum"), 16);
    EXPECT_TRUE(first->getCollected());
    EXPECT_FALSE(first->isOutOfPlay());
    // Four frames last about 0.067 s and so pass the 0.05 s end, while three would fall right on
    // it.
    runFrames(4);
    EXPECT_TRUE(first->isOutOfPlay());
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(BattleService::getInstance()->getRemoveArray()->contains(first));
}

// Each piece is stepped right after its drop and the earlier ones are not stepped again, so the
// counts belong to single contacts.
TEST_F(ElementPickupTest, EachKindPaysItsOwnReward)
{
    BattleService* battle = BattleService::getInstance();
    hero->setPosition(engine::Vec2(0.0f, 460.0f));

    battle->setBulletNum(5);
    // With 5 bullets the number does not rise, but the reload notice is still posted. From 2 it
    // goes up to 3.
    step(drop("ElementBulletSprite", 0.0f, 500.0f));
    EXPECT_EQ(battle->getBulletNum(), 5);
    EXPECT_EQ(posts["reload_bullet"], 1);
    battle->setBulletNum(2);
    step(drop("ElementBulletSprite", 0.0f, 500.0f));
    EXPECT_EQ(battle->getBulletNum(), 3);

    auto* piece = drop<ElementEnemyDebrisSprite>("ElementEnemyDebrisSprite_enemy_debris_10602", 0.0f, 500.0f);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->getClassName(), "ElementEnemyDebrisSprite_enemy_debris_10602");
    EXPECT_EQ(piece->getContentSize().width, 24.0f);
    // The role is set after the drop because the description does not carry it. It then serves
    // both as the key of the debris count and as the value of the event.
    piece->setRoleId(10602);
    step(piece);
    EXPECT_EQ(battle->getDebrisNums()[10602], 1);

    // The amount is read first and a rise of one is expected, so the test does not depend on what
    // was stored before.
    const int zongzi = DictionaryDao::getInstance()->findIntValue("yuanbaoNum");
    step(drop("ElementNanguaDebrisSprite_UI_yb", 0.0f, 500.0f));
    EXPECT_EQ(DictionaryDao::getInstance()->findIntValue("yuanbaoNum"), zongzi + 1);

    // The key has no once-flag: every contact step sets the next mode again.
    auto* key = drop<ElementKeySprite>("ElementKeySprite", 0.0f, 500.0f);
    ASSERT_NE(key, nullptr);
    key->setNextTurnNum(3);
    step(key);
    // Clearing the mode between two contacts makes the second one prove itself: without a fresh
    // write it would stay 0.
    battle->setNextGameMode(0);
    step(key);
    EXPECT_EQ(battle->getNextGameMode(), 3);
    const auto paid = eventsNamed("pickup");
    // Two bullets, one enemy debris, one UI_yb piece and two key contacts make six events, so
    // index 2 is the debris and index 5 the second key contact.
    ASSERT_EQ(paid.size(), 6u);
    EXPECT_EQ(field(paid[2], "value").asInt(), 10602);
    EXPECT_EQ(field(paid[5], "value").asInt(), 3);
}

// Covers two ways in which pooling could go wrong: one object filed twice, and a delayed end from
// the first life striking the second. The coin is collected, destroyed several times, filed once
// and then dropped again.
TEST_F(ElementPickupTest, ACollectedCoinDestroyedByTheFrameIsFiledOnceAndItsNextLifeRunsWhole)
{
    hero->setPosition(engine::Vec2(0.0f, 460.0f));
    ElementPickupSprite* coin = drop("ElementGoldSprite", 0.0f, 500.0f);
    step(coin);
    ASSERT_TRUE(coin->getCollected());
    // The frame finds it off the screen before its own delayed end has come.
    coin->destroy(0.0f);
    coin->destroy(0.0f);
    RefVector<SpriteBase>* removal = BattleService::getInstance()->getRemoveArray();
    EXPECT_EQ(removal->size(), 1u);
    // While it waits in the removal array the coin must not be idle in the pool, or a new drop
    // could take an object that is still due for removal.
    EXPECT_FALSE(SpriteBase::_objecPool->isIdle(coin));
    // Reason 7 files at once; a sprite already out of play ignores it.
    coin->destroy(SpriteBase::kTearDownReason);
    EXPECT_FALSE(SpriteBase::_objecPool->isIdle(coin));
    // Filing comes before the clearing, so the pool has the coin by the time the array lets go of
    // it. The idle count of 1 shows that the repeated destroy calls filed it just once.
    SpriteBase::fileIfAwaiting(coin);
    removal->clear();
    EXPECT_EQ(SpriteBase::_objecPool->getIdleCount("ElementGoldSprite"), 1u);

    // The hero is moved away first, since the new coin would otherwise be collected again on
    // contact.
    hero->setPosition(engine::Vec2(2000.0f, 2000.0f));
    ElementPickupSprite* again = drop("ElementGoldSprite", 0.0f, 500.0f);
    ASSERT_EQ(again, coin);
    EXPECT_FALSE(again->getCollected());
    // Ten frames are about 0.17 s, well past the 0.05 s end begun in the first life. If that end
    // were still pending, it would take the new coin out of play here.
    runFrames(10);
    EXPECT_FALSE(again->isOutOfPlay());
    EXPECT_TRUE(again->isVisible());
    EXPECT_TRUE(removal->empty());
}

} // namespace
