/*
 * Runs a daily sign-in that pays gold by day and a hero on the last day. onEnter settles whether
 * today's reward is offered, which day it is, the timeline and the gold; the buttons then act on
 * those values. onClaim pays the gold at once and onVideo pays double after a watched ad, both
 * through payGold, which also stores the day. onOk closes the dialog and grants the hero when it
 * is due.
 */
#include "GameUI/Layer/other/ChristmasDialog.h"

#include "Dao/DictionaryDao.h"
#include "Dao/RoleDao.h"
#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "GameUI/Layer/other/GetDialog.h"
#include "GameUI/Layer/other/Get_HeroDialog.h"
#include "GameUI/Layer/other/PromptDialog.h"
#include "GameUI/Layer/other/RewardArmatures.h"
#include "GameUI/Layer/other/ScreenVideo.h"
#include "Model/UserRole.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/JniService.h"
#include "Service/Game/SceneManager.h"
#include "Service/Game/UiService.h"

#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/layout/TimelineManager.h"

#include <string>

namespace {
// Names this dialog both in the ad request and in the reports of its result.
const char* const kPlace = "ChristmasDialog";
constexpr float kHeroScale = 1.5f;
constexpr int kHeroZOrder = 100;
} // namespace

ChristmasDialog* ChristmasDialog::createInstance()
{
    return dynamic_cast<ChristmasDialog*>(
        SceneFactory::getLayer("ChristmasDialog.ccbi", "ChristmasDialog", CCBBaseLoader<ChristmasDialog>::loader()));
}

const CCBMemberTable<ChristmasDialog>& ChristmasDialog::ccbMembers()
{
    static const auto table = CCBMemberTable<ChristmasDialog>()
                                  .member("roleNode", &ChristmasDialog::roleNode)
                                  .member("day_1Node", &ChristmasDialog::day_1Node)
                                  .member("day_2Node", &ChristmasDialog::day_2Node)
                                  .member("day_3Node", &ChristmasDialog::day_3Node)
                                  .member("day_4Node", &ChristmasDialog::day_4Node)
                                  .member("day_5Node", &ChristmasDialog::day_5Node)
                                  .member("frameS9Sprite", &ChristmasDialog::frameS9Sprite)
                                  .member("continueS9Sprite", &ChristmasDialog::continueS9Sprite)
                                  .member("day_6Node", &ChristmasDialog::day_6Node)
                                  .member("gold_1Label", &ChristmasDialog::gold_1Label)
                                  .member("gold_2Label", &ChristmasDialog::gold_2Label)
                                  .member("gold_3Label", &ChristmasDialog::gold_3Label)
                                  .member("gold_4Label", &ChristmasDialog::gold_4Label)
                                  .member("gold_5Label", &ChristmasDialog::gold_5Label)
                                  .member("flash_1Node", &ChristmasDialog::flash_1Node)
                                  .member("flash_2Node", &ChristmasDialog::flash_2Node)
                                  .member("flash_3Node", &ChristmasDialog::flash_3Node)
                                  .member("flash_4Node", &ChristmasDialog::flash_4Node)
                                  .member("flash_5Node", &ChristmasDialog::flash_5Node)
                                  .member("role_2Node", &ChristmasDialog::role_2Node)
                                  .member("goldSprite", &ChristmasDialog::goldSprite)
                                  .handler("onOk", &ChristmasDialog::onOk)
                                  .handler("onClaim", &ChristmasDialog::onClaim)
                                  .handler("onVideo", &ChristmasDialog::onVideo);
    return table;
}

void ChristmasDialog::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    for (engine::Scale9Sprite* sprite : {frameS9Sprite.get(), continueS9Sprite.get()}) {
        if (sprite) sprite->setCapInsets(engine::Rect::ZERO);
    }
    for (engine::Node* day : {day_1Node.get(), day_2Node.get(), day_3Node.get(), day_4Node.get(), day_5Node.get()}) {
        // The faces have no member names of their own and are found by tags 1 and 2 under each
        // day's node; a missing child or one of another type is skipped.
        for (int tag : {1, 2}) {
            if (auto* face = day ? dynamic_cast<engine::Scale9Sprite*>(day->getChildByTag(tag)) : nullptr)
                face->setCapInsets(engine::Rect::ZERO);
        }
    }
    // Stays 0 until onEnter works out the day.
    _rewardGold = 0;
    UserRole* row = RoleDao::getInstance()->getUserRoleByRoleId(kHeroId);
    // The pose is built from the role info, so a row without it is treated like a missing row. The
    // dialog still opens, just without the hero.
    if (!row || !row->getRoleInfo()) {
        ENGINE_TRACE("ChristmasDialog: no UserRole row for the hero %d, it is not shown", kHeroId);
        return;
    }
    RewardArmatures::addHeroPose(row->getRoleInfo(), roleNode, DragonBoneManager::CLOCK_ROLE, kHeroScale, kHeroScale,
                                 kHeroZOrder);
}

// An offered day is the stored count plus one, held at kDays; otherwise the stored count is shown
// as it is. With 2 stored, an offer plays "tlDay_3" and no offer plays "tlDay_2_2". The new day is
// not stored here, so the count does not move until a reward is paid.
void ChristmasDialog::onEnter()
{
    CCBDialog::onEnter();
    DictionaryDao* settings = DictionaryDao::getInstance();
    _signDay = 0;
    std::string timeline;
    _offered = UiService::getInstance()->todayIsDo("SignInChristmas", true);
    if (_offered) {
        _signDay = settings->findIntValue("dailyCountChristmas");
        if (_signDay < kDays) ++_signDay;
        timeline = "tlDay_" + std::to_string(_signDay);
    } else {
        _signDay = settings->findIntValue("dailyCountChristmas");
        // With nothing offered and no day ever stored, the player is told that the network is
        // needed.
        if (_signDay == 0) PromptDialog::showInfoText("needNetWork");
        timeline = "tlDay_" + std::to_string(_signDay) + "_2";
    }
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->runAnimationsForSequenceNamed(timeline);
    // The gold grows by 25 a day: day 1 gives 50, day 3 gives 100. It is also computed when
    // nothing is offered, but onClaim and onVideo refuse to pay then.
    _rewardGold = (_signDay + 1) * 25;
}

// Takes the day and the gold as arguments and reads no member, so the ad callback can call it
// after the dialog is gone. The notification comes last, once the day is stored and the reward
// dialog has been given the gold.
void ChristmasDialog::payGold(int day, int gold)
{
    DictionaryDao::getInstance()->setValue(day, "dailyCountChristmas", true);
    if (GetDialog* reward = GetDialog::createInstance()) {
        reward->getGold(gold);
        SceneManager::getInstance()->addNodeToScene("GetDialog", reward);
    }
    JniService::getInstance()->onEventDiamondByOther(kGoldSource, gold);
    engine::NotificationCenter::getInstance()->postNotification("update_ui");
}

void ChristmasDialog::onClaim(engine::Ref*, engine::Control::EventType)
{
    if (!_offered || _paid) return;
    // Shared with onVideo: whichever button comes first blocks both, so one opening cannot pay
    // twice.
    _paid = true;
    payGold(_signDay, _rewardGold);
    removeFromParent();
}

void ChristmasDialog::onOk(engine::Ref*, engine::Control::EventType)
{
    DictionaryDao* settings = DictionaryDao::getInstance();
    // The hero is due when the day shown is the last one and "getChristmasHero" is still 0.
    // Setting that key afterwards keeps a later opening on the last day from granting the hero
    // again; on other days this button just closes the dialog.
    if (_signDay == kDays && settings->findIntValue("getChristmasHero") == 0) {
        settings->setValue(_signDay, "dailyCountChristmas", true);
        if (Get_HeroDialog* reward = Get_HeroDialog::createInstance()) {
            reward->getRole(kHeroId);
            SceneManager::getInstance()->addNodeToScene("Get_HeroDialog", reward);
        }
        settings->setValue(1, "getChristmasHero", true);
    }
    removeFromParent();
}

void ChristmasDialog::onVideo(engine::Ref*, engine::Control::EventType)
{
    if (!_offered || _paid) return;
    // Set before the ad starts, so a second tap can neither request another ad nor claim the plain
    // gold meanwhile.
    _paid = true;
    // The dialog goes now: its results keep what they pay.
    const int day = _signDay;
    // Copied into locals because the callbacks may run after removeFromParent, when the members
    // can no longer be read.
    const int gold = _rewardGold;
    JniService::getInstance()->showAD(
        4, kPlace,
        [day, gold] {
            // A watched ad pays twice the day's gold: on day 3, 200 in place of 100. The failure
            // callback just reports, so the stored day count stays as it was.
            payGold(day, 2 * gold);
            ScreenVideo::reportWatched(kPlace);
        },
        [] { ScreenVideo::reportFailed(kPlace); });
    removeFromParent();
}
