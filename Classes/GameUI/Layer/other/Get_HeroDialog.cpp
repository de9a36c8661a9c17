/*
 * Grants a hero and then lets the player use it at once or just close the pop-up. getRole and
 * getHolidayRole look up the hero row, remember its id in _roleId, build the glow and the hero
 * armature, add the hero through RoleDao and report it. onUse relies on that _roleId to switch the
 * battle to the hero and refresh the role screens. Both buttons end in closeDialog, which can
 * start the next map before removing the pop-up.
 */
#include "GameUI/Layer/other/Get_HeroDialog.h"

#include "Dao/RoleDao.h"
#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "GameUI/Layer/other/RewardArmatures.h"
#include "Model/RoleInfo.h"
#include "Model/UserRole.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/JniService.h"
#include "Service/Game/SoundService.h"
#include "Sprite/RoleBaseSprite.h"
#include "Util/NotificationPayload.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/layout/TimelineManager.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"

namespace {

const char* const kHeroSound = "ui_reward_2";
const int kHeroEvent = 15000;

// The first event goes out for both kinds of grant; getHolidayRole passes false and so skips the
// second one, which carries the hero's channel.
void reportHero(RoleInfo* hero, bool secondChannel)
{
    const std::string desc = hero->getDesc();
    JniService* host = JniService::getInstance();
    host->onEventOneByOne(kHeroEvent, "GetHero", desc.c_str(), "", "");
    if (!secondChannel) return;
    const std::string channel = std::to_string(hero->getGetChannel());
    host->appLogOnEvent("get_virtual_items", "item_name", desc.c_str(), "get_from", channel.c_str(), "", "", "", "",
                        "", "");
}

} // namespace

Get_HeroDialog* Get_HeroDialog::createInstance()
{
    return dynamic_cast<Get_HeroDialog*>(
        SceneFactory::getLayer("Get_HeroDialog.ccbi", "Get_HeroDialog", CCBBaseLoader<Get_HeroDialog>::loader()));
}

const CCBMemberTable<Get_HeroDialog>& Get_HeroDialog::ccbMembers()
{
    static const auto table = CCBMemberTable<Get_HeroDialog>()
                                  .member("useS9Sprite", &Get_HeroDialog::useS9Sprite)
                                  .member("roleNode", &Get_HeroDialog::roleNode)
                                  .member("flashNode", &Get_HeroDialog::flashNode)
                                  .handler("onUse", &Get_HeroDialog::onUse)
                                  .handler("onNothanks", &Get_HeroDialog::onNothanks);
    return table;
}

void Get_HeroDialog::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    if (useS9Sprite) useS9Sprite->setCapInsets(engine::Rect(0.0f, 0.0f, 0.0f, 0.0f));
    // Put back to a known state on load; the grant that follows fills in the armature.
    _heroArmature = nullptr;
    _closeWithNextCross = false;
}

void Get_HeroDialog::getRole(int heroId)
{
    RoleInfo* hero = RewardArmatures::heroRow(heroId, "Get_HeroDialog::getRole");
    // Returning here leaves _roleId untouched and adds no hero.
    if (!hero) return;
    _roleId = heroId;
    showGlow("huode_2");
    showHero(hero);
    // The comparison is inclusive, so a game level equal to kEarlyGameLevel still gets
    // kEarlyHeroLevel; one level higher the hero starts at 1.
    const int level = BattleService::getInstance()->getGameLevel() <= kEarlyGameLevel ? kEarlyHeroLevel : 1;
    RoleDao::getInstance()->addRole(heroId, level);
    SoundService::getInstance()->playEffect(kHeroSound, false);
    reportHero(hero, true);
}

void Get_HeroDialog::getHolidayRole(int heroId)
{
    RoleInfo* hero = RewardArmatures::heroRow(heroId, "Get_HeroDialog::getHolidayRole");
    if (!hero) return;
    _roleId = heroId;
    // This grant picks its timeline by name; getRole starts none and leaves the layout as loaded.
    if (engine::TimelineManager* manager = getCCBAnimationManager())
        manager->runAnimationsForSequenceNamed("tlGet_Hero_Halloween");
    showGlow("huode_3");
    showHero(hero);
    RoleDao::getInstance()->addRole(heroId, 1);
    SoundService::getInstance()->playEffect(kHeroSound, false);
    reportHero(hero, false);
}

void Get_HeroDialog::showGlow(const char* name)
{
    _glowArmature = RewardArmatures::addGlow(name, flashNode, RewardArmatures::kHeroZOrder);
    // Without a glow there is nothing to switch, so no delayed action is scheduled.
    if (!_glowArmature) return;
    // The glow belongs to this pop-up, so the switch runs on it and goes with it.
    runAction(engine::Sequence::create(engine::DelayTime::create(kGlowSwitchSeconds), engine::CallFunc::create([this] {
        if (_glowArmature) _glowArmature->getAnimation()->play("wait_2", -1);
    })));
}

void Get_HeroDialog::showHero(RoleInfo* hero)
{
    _heroArmature = RewardArmatures::addHero(hero, roleNode);
}

void Get_HeroDialog::onUse(engine::Ref*, engine::Control::EventType)
{
    // The armature comes off the clock before removeAllChildren can free its display, so the clock
    // does not go on advancing it. Clearing the pointer keeps a second tap from removing it again.
    if (_heroArmature) DragonBoneManager::getInstance()->removeClock(_heroArmature);
    _heroArmature = nullptr;
    if (roleNode) roleNode->removeAllChildren();
    // Textures are loaded before the battle changes hero. The grant has already added this hero,
    // so setUsedRole refers to one the player owns.
    RoleBaseSprite::loadTex(_roleId);
    RoleDao::getInstance()->setUsedRole(_roleId);
    BattleService::getInstance()->changeRoleById(_roleId);
    // The notifications carry the id of the user's row, not the hero id used above, so the row has
    // to be looked up. Without a row they are skipped and the pop-up still closes.
    if (UserRole* row = RoleDao::getInstance()->getUserRoleByRoleId(_roleId)) {
        const int rowId = row->getID();
        NotificationPayload::post("update_role_layer_animation", rowId);
        NotificationPayload::post("update_role_layer", rowId);
    }
    closeDialog();
}

void Get_HeroDialog::onNothanks(engine::Ref*, engine::Control::EventType)
{
    // Declining affects just the switch: the hero was added during the grant and stays owned.
    closeDialog();
}

void Get_HeroDialog::closeDialog()
{
    // The flag is cleared on load, so by default closing leaves the current map running.
    if (_closeWithNextCross) BattleService::getInstance()->initWithNextCrossMap(false);
    // Last: the scene's reference may be the pop-up's last one.
    removeFromParent();
}
