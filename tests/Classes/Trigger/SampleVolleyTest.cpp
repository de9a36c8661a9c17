/*
 * Runs one hero shot from the sample databases and skeletons through the real trigger, volley and
 * bullet classes. The fire event carries the shot to the trigger service, the resulting bullets
 * reach the fake battle's add-list through the battle link, and a merge makes them live. The test
 * then checks the fan of angles, the actions on a bullet and the damage of a hit. Creators, battle
 * link and hero must be in place before the event is dispatched.
 */
#include "Model/ActionFiredBulletsInfo.h"
#include "Model/BulletInfo.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/RegisterSevice.h"
#include "Sprite/AttackNature.h"
#include "Sprite/BulletBaseSprite.h"
#include "Sprite/BulletCollisionAction.h"
#include "Sprite/BulletFollowAction.h"
#include "Trigger/BulletVO.h"
#include "Trigger/FiredBullets.h"
#include "Trigger/GameEvent.h"
#include "Trigger/Trigger.h"
#include "Trigger/TriggerService.h"
#include "TriggerTestFixture.h"
#include "skeleton/armature/Armature.h"
#include "support/engine/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using testsupport::FakeBattle;
using testsupport::ProbeEnemy;
using testsupport::ProbeHero;

// The sample game's own rows and bullet skeletons.
class SampleVolleyTest : public testsupport::TriggerTestFixture {
protected:
    // The fixture's SetUp calls this override, so the sample databases take the place of the
    // generated tables.
    void installTables() override
    {
        namespace fs = std::filesystem;
        const fs::path sample = fs::path(testsupport::sampleAssetsRoot()) / "res";
        const fs::path packaged = fs::path(assetRoot()) / "res";
        for (const char* name : {DataBaseService::kPlayerDataBase, DataBaseService::kInfoDataBase}) {
            // Without the overwrite option copy_file fails when the target already exists.
            fs::copy_file(sample / name, packaged / name, fs::copy_options::overwrite_existing);
        }
        for (const char* folder : {"bullet", "public"}) {
            // With the target folder made first, the copy below puts the contents of the sample
            // folder straight into it.
            fs::create_directories(packaged / "armature" / folder);
            fs::copy(sample / "armature" / folder, packaged / "armature" / folder, fs::copy_options::recursive);
        }
    }
};

TEST_F(SampleVolleyTest, AHeroShotFiresAFannedVolleyThatHurts)
{
    // Other suites may have swapped the creators behind the start-up names; put the real ones back.
    RegisterSevice::setCreator(RegisterSevice::CreatorKind::BulletBaseSprite, &BulletBaseSprite::create);
    RegisterSevice::setCreator(RegisterSevice::CreatorKind::FiredBullets, &FiredBullets::create);
    // Runs after both setCreator calls, so that registration works with the creators set there.
    RegisterSevice::getInstance()->registerClass();
    FakeBattle battle;
    battle.install();
    ProbeHero* hero = ProbeHero::create(10001);
    // The link reads this member when it is asked, so the hero can be set after install.
    battle.hero = hero;
    FiredBullets::loadStaticTex(1003);

    auto* volley = dynamic_cast<ActionFiredBulletsInfo*>(
        DataBaseService::getInstance()->findUniqueByProperty(ActionFiredBulletsInfo::CLAZZ, "id", 1003, nullptr, true));
    ASSERT_NE(volley, nullptr);
    BulletVO* shot = BulletVO::create(20.0f, engine::Vec2(200.0f, 300.0f), engine::Vec2::ZERO,
                                      AttackNature::create(30.0f, hero), 0, volley);
    GameEvent* event = GameEvent::create(GAME_EVENT_FIRE, hero);
    event->addObjectData("bulletVo", shot);
    TriggerService::getInstance()->dispatchEvent(event);
    // The bullets wait in the add-list until merge; the checks below read the live list.
    runFrames(1);
    battle.merge();
    ASSERT_EQ(battle.bullets.size(), 3u);

    BulletBaseSprite* bullet = battle.bullets[0];
    ASSERT_NE(bullet->getArmature(), nullptr) << "the sample skeleton is built";
    EXPECT_EQ(bullet->getArmature()->getName(), "bullet_1");
    ASSERT_EQ(bullet->getActions().size(), 2u);
    EXPECT_NE(dynamic_cast<BulletFollowAction*>(bullet->getActions()[0]), nullptr);
    EXPECT_NE(dynamic_cast<BulletCollisionAction*>(bullet->getActions()[1]), nullptr);
    // Three bullets ten degrees apart around the shot's angle (each with its -1 or 0 jitter).
    const float first = battle.bullets[0]->getBulletVO()->getR();
    const float last = battle.bullets[2]->getBulletVO()->getR();
    // Without jitter the angles are 30, 20 and 10. With it the outer two are 29 or 30 and 9 or 10,
    // so their difference lies between 19 and 21 and their mean between 19 and 20.
    EXPECT_NEAR(first - last, 20.0f, 1.0f);
    EXPECT_NEAR((first + last) / 2.0f, 20.0f, 1.0f);

    ProbeEnemy* enemy = ProbeEnemy::create(400111);
    // The collision handler is called directly, so the enemy needs no overlap with the bullet. One
    // recorded hit of 30 shows the shot's damage arriving once and unscaled.
    bullet->onCollisionEnemy(enemy, engine::Rect(), bullet->getDisappear(), false);
    EXPECT_EQ(enemy->hits, std::vector<float>{30.0f});
    EXPECT_TRUE(bullet->getReached()) << "30002 vanishes at its first enemy";
}

} // namespace
