/*
 * Changes the hero in the middle of a battle and checks what the new one takes over. One test runs
 * for each mode and shield case: it starts a battle, asks for hero 10206, then asks for the same
 * hero again, which must change nothing.
 */
#include "Classes/Sprite/HeroFixture.h"

#include "Model/RoleInfo.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/MapService.h"
#include "Service/Game/UiService.h"
#include "Sprite/RoleBaseSprite.h"

namespace {

// `scaleX` is the facing expected of the new hero, which depends on the mode: -1 in mode 1 and 1
// in mode 4.
struct ChangeCase {
    int mode;
    bool shield;
    float scaleX;
};

class BattleServiceHeroChangeTest : public testsupport::HeroFixture,
                                    public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(BattleServiceHeroChangeTest, NewHeroStandsAtTheHeroPointWithTheOldShield)
{
    RoleBaseSprite* oldHero = startHeroBattle(GetParam().mode);
    ASSERT_NE(oldHero, nullptr);
    // Given before the change, since the new hero takes the shield over from the old one.
    if (GetParam().shield) oldHero->addShield();
    BattleService* battle = BattleService::getInstance();
    battle->changeRoleById(10206);
    RoleBaseSprite* hero = battle->getUserRole();
    ASSERT_NE(hero, nullptr);
    EXPECT_NE(hero, oldHero);
    EXPECT_EQ(hero->getRoleInfo()->getId(), 10206);
    EXPECT_EQ(hero->getShield(), GetParam().shield);
    EXPECT_FLOAT_EQ(hero->getScaleX(), GetParam().scaleX);
    EXPECT_EQ(hero->getPosition(), battle->getMapService()->getUserPoint());
    EXPECT_NE(hero->getParent(), nullptr);
    EXPECT_EQ(UiService::getInstance()->getNowRoleChannel(), 2) << "hero 10206 comes from channel 2";

    battle->changeRoleById(10206);
    EXPECT_EQ(battle->getUserRole(), hero) << "the hero already in battle stays";
    // The frames run with the new hero in place, so a swap that left the battle unable to go on
    // would show here.
    runFrames(2);
}

INSTANTIATE_TEST_SUITE_P(Modes, BattleServiceHeroChangeTest,
                         ::testing::Values(ChangeCase{1, false, -1.0f}, ChangeCase{1, true, -1.0f},
                                           ChangeCase{4, false, 1.0f}));

} // namespace
