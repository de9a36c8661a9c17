#include "HeroFixture.h"

#include "GameUI/Layer/Battle/GameLayer.h"
#include "Model/RoleInfo.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/MapService.h"
#include "Sprite/ObstaclesBase.h"
#include "Sprite/RoleBaseSprite.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/armature/Bone.h"

#include <gtest/gtest.h>

namespace {

using testsupport::HeroFixture;

constexpr float kPi = 3.14159265f;

// The sample maps walked by the real hero: the first tap starts the climb to the first section;
// every later exchange is opened as the battle opens one after a kill (a shot, then the next turn,
// the hero sent on and the map's next shapes and obstacles brought in).
class RoleBaseSpriteWalkTest : public HeroFixture, public ::testing::WithParamInterface<int> {
protected:
    // Runs frames until the hero aims again; false after 20 s.
    bool climb(RoleBaseSprite* hero)
    {
        for (int frame = 0; frame < 1200; ++frame) {
            runFrames(1);
            if (hero->getRoleState() == SpriteBase::ROLE_STATE_AIM) return true;
        }
        return false;
    }
    void shootAndOpenTheNextExchange(RoleBaseSprite* hero)
    {
        hero->getArmature()->getBone("gun")->setGlobalRotation(-40.0f * kPi / 180.0f);
        hero->attack();
        finishShot(hero);
        BattleService* battle = BattleService::getInstance();
        hero->setAttackTarget(nullptr);
        battle->setGameTurn(battle->getGameTurn() + 1);
        hero->setRoleState(SpriteBase::ROLE_STATE_MOVE);
        hero->setMoveSpeed(hero->getRoleInfo()->getMoveSpeed());
        MapService::getInstance()->addObstaclesWithMap();
        MapService::getInstance()->addCollisionShapeWithMap();
    }
};

TEST_P(RoleBaseSpriteWalkTest, EachExchangeClimbsToTheNextSection)
{
    const int mode = GetParam();
    RoleBaseSprite* hero = startHeroBattle(mode, 1);
    // The climb, not the chase: the saw waits far below, where it cannot cut the hero.
    if (ObstaclesBase* saw = BattleService::getInstance()->getSawObs()) saw->setPosition(-10000.0f, -10000.0f);
    ASSERT_TRUE(layer->onTouchBegan(nullptr, nullptr));
    EXPECT_EQ(hero->getRoleState(), SpriteBase::ROLE_STATE_MOVE);
    EXPECT_EQ(BattleService::getInstance()->getGameTurn(), 1);
    // Mode 1 at level 1: the front map's section and the five of its level map; modes 2 and 3
    // climb until the map has appended a segment as it scrolls, and two sections into it.
    const int exchanges = mode == GAME_MODE_STAGE ? 6 : 24;
    float floor = hero->getPositionY();
    int afterAppend = 0;
    for (int exchange = 1; exchange <= exchanges && afterAppend < 3; ++exchange) {
        if (!eventsNamed("map_append").empty()) ++afterAppend;
        if (exchange > 1) shootAndOpenTheNextExchange(hero);
        ASSERT_TRUE(climb(hero)) << "exchange " << exchange << " from y " << floor;
        EXPECT_GE(hero->getPositionY(), floor + 288.0f) << "exchange " << exchange;
        EXPECT_FALSE(hero->getJumping());
        floor = hero->getPositionY();
    }
    EXPECT_EQ(eventsNamed("hero_jump").size() - eventsNamed("hero_land").size(), 0u);
    if (mode != GAME_MODE_STAGE) {
        EXPECT_FALSE(eventsNamed("map_append").empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, RoleBaseSpriteWalkTest,
                         ::testing::Values(GAME_MODE_STAGE, GAME_MODE_SAW, GAME_MODE_HEADSHOT));

} // namespace
