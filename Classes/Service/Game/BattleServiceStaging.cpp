// The battle controller's queueing of screen armatures for the hero screens and pop-ups.

#include "Service/Game/BattleService.h"

#include "Model/RoleInfo.h"
#include "Service/Game/DragonBoneManager.h"

#include <string>

namespace {

const int kHeroWithoutSharedTextures = 10506;

std::string rolePath(const std::string& name)
{
    return "role/" + name + "/" + name;
}

} // namespace

void BattleService::loadUIRoleRes(RoleInfo* hero)
{
    if (!hero) return;
    DragonBoneManager* skeletons = DragonBoneManager::getInstance();
    const std::string name = hero->getArmatureUIRes();
    skeletons->loadPublicRes(hero->getPubRes(), name.c_str());
    if (hero->getId() != kHeroWithoutSharedTextures) {
        skeletons->loadDragonBonePublicRoleRes(hero->getArmatureRes().c_str(), name.c_str());
    }
    skeletons->loadRes(rolePath(name).c_str(), name.c_str());
    loadUILevelMaxRoleRes(hero);
}

void BattleService::loadUILevelMaxRoleRes(RoleInfo* hero)
{
    if (!hero) return;
    const std::string name = hero->getLevelUpArmatureRes();
    if (name.empty()) return;
    DragonBoneManager::getInstance()->loadRes(rolePath(name).c_str(), name.c_str());
}
