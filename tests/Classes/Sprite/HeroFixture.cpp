#include "HeroFixture.h"

#include "Dao/RoleDao.h"
#include "GameUI/Layer/Battle/GameLayer.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/RegisterSevice.h"
#include "Service/Game/SceneManager.h"
#include "Sprite/RoleBaseSprite.h"
#include "Trigger/CollisionShape.h"
#include "skeleton/armature/Armature.h"

namespace testsupport {

HeroTargetDouble* HeroTargetDouble::make(float x, float y, float width, float height)
{
    auto* enemy = new HeroTargetDouble();
    enemy->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    enemy->setIgnoreAnchorPointForPosition(false);
    enemy->setContentSize(engine::Size(width, height));
    enemy->setPosition(x, y);
    return enemy;
}

void HeroFixture::SetUp()
{
    BattleServiceFixture::SetUp();
    copySampleFolder("res/armature");
    // Other suites may have cleared the creator the hero sets when the library loads.
    RegisterSevice::setCreator(RegisterSevice::CreatorKind::RoleBaseSprite, &RoleBaseSprite::create);
}

RoleBaseSprite* HeroFixture::startHeroBattle(int mode, int level)
{
    setSetting("gameMode", mode);
    setSetting("gameLevel", level);
    registerDoubles(false);
    RegisterSevice::getInstance()->registerClass();
    RoleBaseSprite::loadTex(RoleDao::getInstance()->getUsedRoleId());
    DragonBoneManager::getInstance()->loadRes("effect/yindao/yindao", "yindao");
    layer = GameLayer::createInstance();
    EXPECT_NE(layer, nullptr) << "the battle layer's layout";
    SceneManager::getInstance()->replaceScene(layer);
    BattleService::getInstance()->init(layer);
    // The battle scene takes over.
    runFrames(1);
    RoleBaseSprite* hero = battleHero();
    EXPECT_NE(hero, nullptr);
    return hero;
}

RoleBaseSprite* HeroFixture::battleHero()
{
    return BattleService::getInstance()->getUserRole();
}

CollisionShape* HeroFixture::shape(float x, float y, float width, float height, int useType, int group)
{
    // The shape puts itself in the release pool.
    return new CollisionShape(0, x, y, width, height, 1, group, useType);
}

void HeroFixture::aimAt(RoleBaseSprite* hero, float x, float y, float scaleX)
{
    hero->stopAllActions();
    hero->setPosition(x, y);
    hero->setScaleX(scaleX);
    hero->setRoleState(SpriteBase::ROLE_STATE_AIM);
    hero->playAnimation("waitAtt_1_1", "normal", -1.0f, false, -1.0f);
}

void HeroFixture::finishShot(RoleBaseSprite* hero)
{
    for (int frame = 0; frame < 120 && hero->getFireLock(); ++frame) runFrames(1);
    ASSERT_FALSE(hero->getFireLock()) << "the shot's animation did not end";
}

int HeroFixture::screensAdded(const std::string& name) const
{
    int count = 0;
    for (const engine::EventFields& fields : eventsNamed("screen_added")) {
        if (field(fields, "name").asString() == name) ++count;
    }
    return count;
}

int HeroFixture::analytics(const std::string& method, int id) const
{
    int count = 0;
    for (const platform::HostCall& call : host.callsTo(method)) {
        if (!call.arguments.empty() && call.arguments.at(0).asInt() == id) ++count;
    }
    return count;
}

} // namespace testsupport
