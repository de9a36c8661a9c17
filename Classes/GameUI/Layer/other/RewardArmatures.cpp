/*
 * Builds skeleton armatures for the interface and hangs their displays into a given parent node.
 * The public add functions differ in resource loading, clock, animation, scale and z-order, and
 * all end in the local addArmature(), which does the building. For heroes, the screen resources
 * are requested before the armature is built by name. Callers may get null and have to check for
 * it.
 */
#include "GameUI/Layer/other/RewardArmatures.h"

#include "Dao/RoleDao.h"
#include "Model/RoleInfo.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"

#include "engine/base/Log.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"
#include "skeleton/event/EventObject.h"

namespace {

// Shared last step of the add functions. Parent and build result are both checked before the
// armature is put on a clock, so a failed call leaves nothing ticking and nothing attached.
skeleton::Armature* addArmature(const std::string& name, DragonBoneManager::EM_CLOCK_TYPE clock,
                                const char* animation, engine::Node* parent, int z, float scaleX, float scaleY)
{
    // A node the layout did not bind has been reported by the framework already.
    if (!parent) return nullptr;
    DragonBoneManager* skeletons = DragonBoneManager::getInstance();
    skeleton::Armature* armature = skeletons->buildArmature(name);
    if (!armature) return nullptr;
    skeletons->addClock(armature, clock);
    // A play count of -1 leaves the number of loops to the animation's own data.
    armature->getAnimation()->play(animation, -1);
    skeleton::ArmatureDisplay* display = skeletons->getDisplay(armature);
    display->setScale(scaleX, scaleY);
    parent->addChild(display, z);
    return armature;
}

} // namespace

skeleton::Armature* RewardArmatures::addGlow(const char* name, engine::Node* parent, int z)
{
    return addArmature(name, DragonBoneManager::CLOCK_UI, "wait_1", parent, z, 1.0f, 1.0f);
}

skeleton::Armature* RewardArmatures::addHero(RoleInfo* hero, engine::Node* parent)
{
    return addHeroPose(hero, parent, DragonBoneManager::CLOCK_ROLE, kHeroScale, kHeroScale, kHeroZOrder);
}

// The clock comes as a plain int, since the header does not include DragonBoneManager; it must be
// a value of EM_CLOCK_TYPE because it is cast without a check.
skeleton::Armature* RewardArmatures::addHeroPose(RoleInfo* hero, engine::Node* parent, int clock, float scaleX,
                                                 float scaleY, int z)
{
    if (!hero) return nullptr;
    // Has to come before addArmature(), which builds the armature from the name of these
    // resources.
    BattleService::getInstance()->loadUIRoleRes(hero);
    return addArmature(hero->getArmatureUIRes(), static_cast<DragonBoneManager::EM_CLOCK_TYPE>(clock), "wait_ui_3",
                       parent, z, scaleX, scaleY);
}

skeleton::Armature* RewardArmatures::addHeroPlaying(RoleInfo* hero, engine::Node* parent, const char* animation,
                                                    float scale)
{
    if (!hero) return nullptr;
    BattleService::getInstance()->loadUIRoleRes(hero);
    return addArmature(hero->getArmatureUIRes(), DragonBoneManager::CLOCK_ROLE, animation, parent, 0, scale, scale);
}

RoleInfo* RewardArmatures::heroRow(int heroId, const char* grant)
{
    RoleInfo* hero = RoleDao::getInstance()->getRoleInfoById(heroId);
    // The caller's `grant` text only labels the log line; the null result is what tells the caller
    // to stop.
    if (!hero) ENGINE_TRACE("%s: no hero %d in RoleInfo, nothing is granted", grant, heroId);
    return hero;
}

void RewardArmatures::loopWaitAfterFirst(skeleton::Armature* armature)
{
    skeleton::ArmatureDisplay* display = DragonBoneManager::getInstance()->getDisplay(armature);
    if (!display) return;
    display->getArmatureEventDispatcher()->setEnabled(true);
    // The listener lives on the display that owns the armature, so it never outlives it.
    display->addEventListener(skeleton::EventObject::COMPLETE, [armature](const skeleton::EventObject&) {
        // The listener stays registered after the first completion, so when "wait_ui_2" itself
        // completes it is started again.
        armature->getAnimation()->play("wait_ui_2", -1);
    });
}
