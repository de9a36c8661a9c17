#include "GameUI/Layer/other/RewardArmatures.h"

#include "Dao/RoleDao.h"
#include "Model/RoleInfo.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"

#include "engine/base/Log.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"

namespace {

skeleton::Armature* addArmature(const std::string& name, DragonBoneManager::EM_CLOCK_TYPE clock,
                                const char* animation, engine::Node* parent, int z, float scale)
{
    // A node the layout did not bind has been reported by the framework already.
    if (!parent) return nullptr;
    DragonBoneManager* skeletons = DragonBoneManager::getInstance();
    skeleton::Armature* armature = skeletons->buildArmature(name);
    if (!armature) return nullptr;
    skeletons->addClock(armature, clock);
    armature->getAnimation()->play(animation, -1);
    skeleton::ArmatureDisplay* display = skeletons->getDisplay(armature);
    display->setScale(scale);
    parent->addChild(display, z);
    return armature;
}

} // namespace

skeleton::Armature* RewardArmatures::addGlow(const char* name, engine::Node* parent, int z)
{
    return addArmature(name, DragonBoneManager::CLOCK_UI, "wait_1", parent, z, 1.0f);
}

skeleton::Armature* RewardArmatures::addHero(RoleInfo* hero, engine::Node* parent)
{
    BattleService::getInstance()->loadUIRoleRes(hero);
    return addArmature(hero->getArmatureUIRes(), DragonBoneManager::CLOCK_ROLE, "wait_ui_3", parent, kHeroZOrder,
                       kHeroScale);
}

RoleInfo* RewardArmatures::heroRow(int heroId, const char* grant)
{
    RoleInfo* hero = RoleDao::getInstance()->getRoleInfoById(heroId);
    if (!hero) ENGINE_TRACE("%s: no hero %d in RoleInfo, nothing is granted", grant, heroId);
    return hero;
}
