/*
 * Credits a reward and prepares its display in one grant call, made before the pop-up enters the
 * scene. The grant writes the label or icon, starts a timeline, stores the reward, plays a sound
 * and, where needed, sets _glowKind. onEnter then reads _glowKind to build the matching glow and
 * registers for timeline ends, and the first end removes the pop-up. Gold and festival currency
 * share creditSetting, while hero grants and pieces go through RoleDao.
 */
#include "GameUI/Layer/other/GetDialog.h"

#include "Dao/DictionaryDao.h"
#include "Dao/RoleDao.h"
#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "GameUI/Layer/other/RewardArmatures.h"
#include "Model/RoleInfo.h"
#include "Service/Game/JniService.h"
#include "Service/Game/SoundService.h"

#include "engine/events/NotificationCenter.h"
#include "engine/layout/TimelineManager.h"

#include <cstdio>

namespace {

const char* const kRewardSound = "ui_reward_1";
const char* const kHeroSound = "ui_reward_2";

void postUpdateUi()
{
    engine::NotificationCenter::getInstance()->postNotification("update_ui");
}

} // namespace

GetDialog* GetDialog::createInstance()
{
    return dynamic_cast<GetDialog*>(
        SceneFactory::getLayer("GetDialog.ccbi", "GetDialog", CCBBaseLoader<GetDialog>::loader()));
}

const CCBMemberTable<GetDialog>& GetDialog::ccbMembers()
{
    static const auto table = CCBMemberTable<GetDialog>()
                                  .member("goldLabel", &GetDialog::goldLabel)
                                  .member("roleNode", &GetDialog::roleNode)
                                  .member("flashNode", &GetDialog::flashNode)
                                  .member("goldSprite", &GetDialog::goldSprite);
    return table;
}

void GetDialog::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    // The default for grants that do not set a glow kind themselves, such as getZongzi.
    _glowKind = kGlowReward;
}

void GetDialog::onEnter()
{
    CCBDialog::onEnter();
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->setDelegate(this);
    // The choice is made once on entry, so a hero grant called after the pop-up is on the scene
    // would keep the reward glow.
    if (_glowKind == kGlowHero) {
        RewardArmatures::addGlow("huode_2", flashNode, 100);
    } else {
        RewardArmatures::addGlow("huode_1", flashNode, 99);
    }
}

void GetDialog::onExit()
{
    // Cleared before the base exit so that no timeline end reaches a pop-up that has left the
    // scene.
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->setDelegate(nullptr);
    CCBDialog::onExit();
}

void GetDialog::completedAnimationSequenceNamed(const std::string&)
{
    removeFromParent();
}

void GetDialog::showAmount(int n)
{
    if (!goldLabel) return;
    char text[32];
    // The longest int takes 11 characters, so with the plus sign and the terminator 13 of the 32
    // bytes are used.
    std::snprintf(text, sizeof(text), "+%d", n);
    goldLabel->setString(text);
}

void GetDialog::runTimeline(const char* name)
{
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->runAnimationsForSequenceNamed(name);
}

void GetDialog::creditSetting(const char* key, int n)
{
    DictionaryDao* settings = DictionaryDao::getInstance();
    // Reads, adds and writes back: a stored 250 with n = 100 becomes 350. A negative n would lower
    // the setting.
    settings->setValue(settings->findIntValue(key) + n, key, true);
}

void GetDialog::getGold(int n)
{
    creditGold(n, true);
}

void GetDialog::getGoldBling(int n)
{
    creditGold(n, false);
}

void GetDialog::creditGold(int n, bool notify)
{
    showAmount(n);
    runTimeline("tlGet_gold");
    creditSetting("moneyNum", n);
    // Posted after the setting is written, so listeners that read "moneyNum" get the new total.
    if (notify) postUpdateUi();
    SoundService::getInstance()->playEffect(kRewardSound, false);
    _glowKind = kGlowReward;
}

void GetDialog::getRoleDebris(int heroId, int n)
{
    showAmount(n);
    if (goldSprite) {
        char frame[48];
        // The picture is chosen by hero id: id 1001 gives "game_suipian_1001.png".
        std::snprintf(frame, sizeof(frame), "game_suipian_%d.png", heroId);
        goldSprite->setSpriteFrame(std::string(frame));
    }
    runTimeline("tlGet_gold");
    SoundService::getInstance()->playEffect(kRewardSound, false);
    _glowKind = kGlowReward;
    // One piece at a time: the hero becomes owned on the piece that completes it.
    for (int i = 0; i < n; ++i)
        RoleDao::getInstance()->addKillRoleNum(heroId, 1);
}

void GetDialog::getZongzi(int n)
{
    showAmount(n);
    runTimeline("tlGet_zongzi");
    creditSetting("yuanbaoNum", n);
    postUpdateUi();
    SoundService::getInstance()->playEffect(kRewardSound, false);
}

void GetDialog::getRole(int heroId)
{
    RoleInfo* hero = RewardArmatures::heroRow(heroId, "GetDialog::getRole");
    // Without a hero row nothing is shown, granted or reported; the pop-up itself is left for the
    // caller to handle.
    if (hero) grantHero(hero, 1, true);
}

void GetDialog::getGuideRole(int heroId)
{
    RoleInfo* hero = RewardArmatures::heroRow(heroId, "GetDialog::getGuideRole");
    if (hero) grantHero(hero, 0, false);
}

void GetDialog::grantHero(RoleInfo* hero, int level, bool report)
{
    RewardArmatures::addHero(hero, roleNode);
    runTimeline("tlGet_role");
    // The hero is added before "update_ui" goes out, so screens that refresh on it can already
    // find the new hero.
    RoleDao::getInstance()->addRole(hero->getId(), level);
    postUpdateUi();
    if (report) {
        // Held in locals so the c_str() pointers stay valid for the whole host call.
        const std::string desc = hero->getDesc();
        const std::string channel = std::to_string(hero->getGetChannel());
        JniService::getInstance()->appLogOnEvent("get_virtual_items", "item_name", desc.c_str(), "get_from",
                                                 channel.c_str(), "", "", "", "", "", "");
    }
    SoundService::getInstance()->playEffect(kHeroSound, false);
    // Takes effect in onEnter, which picks "huode_2" for this kind.
    _glowKind = kGlowHero;
}
