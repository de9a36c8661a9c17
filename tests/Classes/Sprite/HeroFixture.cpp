/*
 * Puts the production hero into a running battle among doubles and gives the hero's tests helpers
 * to pose it, step frames and count what came of it. SetUp must run before startHeroBattle, since
 * it stages the skeletons and restores the creator that the battle then uses. The helpers that
 * count read the recorded events and host calls, so their results include whatever earlier steps
 * of the same test left there.
 */
#include "HeroFixture.h"

#include "Dao/RoleDao.h"
#include "GameUI/Layer/Battle/GameLayer.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/RegisterSevice.h"
#include "Service/Game/MapService.h"
#include "Service/Game/SceneManager.h"
#include "Service/Game/SoundService.h"
#include "Sprite/RoleBaseSprite.h"
#include "Trigger/CollisionShape.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"

namespace testsupport {

HeroTargetDouble* HeroTargetDouble::make(float x, float y, float width, float height)
{
    // The anchor at the middle of the bottom edge makes (x, y) the feet: a target 40 wide at x =
    // 100 spans 80 to 120 and rises from y.
    auto* enemy = new HeroTargetDouble();
    enemy->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    enemy->setIgnoreAnchorPointForPosition(false);
    enemy->setContentSize(engine::Size(width, height));
    enemy->setPosition(x, y);
    return enemy;
}

EffectsOn::EffectsOn()
{
    // The service is fetched first, so that whatever its creation does to the switches happens
    // before they are set here.
    SoundService::getInstance();
    SoundService::setSwitches(false, true);
}

EffectsOn::~EffectsOn()
{
    // Turns both switches off instead of restoring earlier values, so of two overlapping objects
    // the first to end silences both.
    SoundService::setSwitches(false, false);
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
    // Mode and level reach the battle through the settings, as init takes only the layer; they
    // must be written before it runs.
    setSetting("gameMode", mode);
    setSetting("gameLevel", level);
    // The first entry for a name wins, so the doubles go in before registerClass, which then fills
    // only the names still free, the real hero's among them.
    registerDoubles(false);
    RegisterSevice::getInstance()->registerClass();
    RoleBaseSprite::loadTex(RoleDao::getInstance()->getUsedRoleId());
    DragonBoneManager* bones = DragonBoneManager::getInstance();
    for (const char* effect : {"yindao", "UI_bhz", "baohuzhao", "beiji", "siwnag"}) {
        const std::string path = std::string("effect/") + effect + "/" + effect;
        bones->loadRes(path.c_str(), effect);
    }
    layer = GameLayer::createInstance();
    // EXPECT is used because ASSERT needs a function that returns void; a failure here is reported
    // but the start goes on.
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
    // A move still running would carry the hero away from the position set next.
    hero->stopAllActions();
    hero->setPosition(x, y);
    hero->setScaleX(scaleX);
    hero->setRoleState(SpriteBase::ROLE_STATE_AIM);
    hero->playAnimation("waitAtt_1_1", "normal", -1.0f, false, -1.0f);
}

void HeroFixture::finishShot(RoleBaseSprite* hero)
{
    // The lock is tested before each frame, so a hero that is not firing costs no frame at all.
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
        // A call without arguments is passed over before its first argument is read.
        if (!call.arguments.empty() && call.arguments.at(0).asInt() == id) ++count;
    }
    return count;
}

std::vector<std::string> HeroFixture::effectsPlayed() const
{
    std::vector<std::string> names;
    for (const engine::EventFields& sound : eventsNamed("sound")) {
        if (field(sound, "kind").asString() == "effect") names.push_back(field(sound, "name").asString());
    }
    return names;
}

// The nodes are borrowed from the map, so a list must be fetched again after frames in which an
// effect may have ended. Without a map the list is empty.
std::vector<engine::Node*> HeroFixture::mapEffects(const std::string& name)
{
    std::vector<engine::Node*> found;
    const engine::Node* map = MapService::getInstance()->getFrontGround();
    if (!map) return found;
    for (engine::Node* child : map->getChildren()) {
        const auto* display = dynamic_cast<const skeleton::ArmatureDisplay*>(child);
        // The map world's own death effect waits hidden under its tag.
        if (child->getTag() == MapService::kDeadArmTag) continue;
        if (display && display->getArmature() && display->getArmature()->getName() == name) found.push_back(child);
    }
    return found;
}

} // namespace testsupport
