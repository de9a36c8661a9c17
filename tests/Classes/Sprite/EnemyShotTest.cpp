#include "EnemyFixture.h"

#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/MapService.h"
#include "Service/Game/RegisterSevice.h"
#include "Sprite/EnemyBaseSprite.h"
#include "support/game/ProbeSkeleton.h"
#include "support/game/TestRoleDouble.h"

#include "engine/scene/Node.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using testsupport::EnemyFixture;

class EnemyShotTest : public EnemyFixture {};

std::size_t indexOf(const std::vector<std::pair<std::string, engine::EventFields>>& events, const std::string& name)
{
    const auto found = std::find_if(events.begin(), events.end(), [&](const auto& e) { return e.first == name; });
    return static_cast<std::size_t>(found - events.begin());
}

TEST_F(EnemyShotTest, ASampleEnemysShotReachesTheHeroThroughTheTriggerAndTheBullets)
{
    // The bullets' names; the hero double and the real enemies keep theirs (the first one wins).
    RegisterSevice::getInstance()->registerClass();
    initBattle(1, 1);
    ASSERT_TRUE(BattleService::getInstance()->getMapBuilt());
    const auto placed = eventsNamed("enemy_placed");
    ASSERT_EQ(placed.size(), 1u);
    EnemyBaseSprite* enemy = BattleService::getInstance()->getEnemy();
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(field(placed[0], "target").asString(), enemy->getClassName());
    EXPECT_EQ(field(placed[0], "hp").asInt(), enemy->getHP());

    TestRoleDouble* hero = this->hero();
    ASSERT_NE(hero, nullptr);
    testsupport::loadProbeSkeleton();
    ASSERT_TRUE(testsupport::dressWithProbe(hero));
    // The hero's box is its body box, so the aim point lies on the body.
    hero->setIgnoreAnchorPointForPosition(false);
    hero->setAnchorPoint(engine::Vec2::ZERO);
    hero->setContentSize(engine::Size(30.0f, 20.0f));
    hero->setScaleX(1.0f);
    // Right of the hero, facing it, a little above: the shot goes down the line to the body.
    const engine::Vec2 at = hero->getPosition();
    enemy->setPosition(at.x + 200.0f, at.y + 60.0f);
    enemy->setScaleX(-1.0f);
    runFrames(2);

    events.clear();
    enemy->setStartMoveEnd(true);
    enemy->noticeAttack();
    runUntil([&] { return !eventsNamed("bullet_hit").empty(); }, 240);
    const auto hits = eventsNamed("bullet_hit");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(field(hits[0], "target").asString(), "role_10001");
    EXPECT_EQ(hero->getHits(), 1);
    ASSERT_EQ(eventsNamed("enemy_shot").size(), 1u);
    EXPECT_LT(indexOf(events, "enemy_shot"), indexOf(events, "shot"));
    EXPECT_EQ(field(eventsNamed("shot")[0], "volley").asInt(), 2001);

    // The volley over, the controller's answer follows one second after the shot.
    runFrames(90);
    EXPECT_EQ(eventsNamed("bullet_hit").size(), 1u);
    EXPECT_EQ(hero->getHits(), 2);
    EXPECT_TRUE(BattleService::getInstance()->getBullets()->empty());
    // A short effect at the enemy's feet, on the map for 1.5 s.
    engine::Node* map = MapService::getInstance()->getFrontGround();
    ASSERT_NE(map, nullptr);
    const std::size_t before = map->getChildrenCount();
    enemy->addArmToMap("shanxian_1");
    ASSERT_EQ(map->getChildrenCount(), before + 1);
    const skeleton::ArmatureDisplay* effect = nullptr;
    for (engine::Node* child : map->getChildren()) {
        const auto* display = dynamic_cast<skeleton::ArmatureDisplay*>(child);
        if (display && display->getArmature()->getName() == "shanxian_1") effect = display;
    }
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getLocalZOrder(), 2000);
    EXPECT_EQ(effect->getPosition(), enemy->getPosition());
    EXPECT_EQ(DragonBoneManager::getInstance()->getArmatureKind(effect->getArmature()), DragonBoneManager::CLOCK_ROLE);
    runFrames(85);
    EXPECT_EQ(map->getChildrenCount(), before + 1);
    runFrames(10);
    EXPECT_EQ(map->getChildrenCount(), before);

    // Back to the pool and the pool emptied: the fixture finds every object gone at its end.
    enemy->destroy(0.0f);
    runFrames(1);
    EXPECT_FALSE(BattleService::getInstance()->getEnemys()->contains(enemy));
    SpriteBase::releasePool();
}

} // namespace
