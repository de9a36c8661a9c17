/*
 * Works out the offline gold when the layout loads and pays it through one of two buttons.
 * countedSeconds() supplies the time, offerFor() turns it into gold, and the result is kept in
 * `_rewardGold` for both buttons. onClaim() pays it as it stands, while onVideo() pays double once
 * the host reports the video as watched. Both end in pay(), where `_paid` lets the first payment
 * through and stops later ones. Removal from a running parent then leads to the calendar check in
 * onExit().
 */
#include "GameUI/Layer/other/Time_RewardDialog.h"

#include "Dao/RoleDao.h"
#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "GameUI/Layer/other/GetDialog.h"
#include "GameUI/Layer/other/HomeDialog.h"
#include "GameUI/Layer/other/ScreenVideo.h"
#include "Service/Game/JniService.h"
#include "Service/Game/SceneManager.h"
#include "Service/Game/UiService.h"

#include "engine/base/EventTap.h"
#include "engine/events/NotificationCenter.h"

#include <algorithm>
#include <string>

namespace {
const char* const kPlace = "Time_RewardDialog";
} // namespace

Time_RewardDialog* Time_RewardDialog::createInstance()
{
    return dynamic_cast<Time_RewardDialog*>(SceneFactory::getLayer("Time_RewardDialog.ccbi", "Time_RewardDialog",
                                                                   CCBBaseLoader<Time_RewardDialog>::loader()));
}

const CCBMemberTable<Time_RewardDialog>& Time_RewardDialog::ccbMembers()
{
    static const auto table = CCBMemberTable<Time_RewardDialog>()
                                  .member("goldLabel", &Time_RewardDialog::goldLabel)
                                  .member("frameS9Sprite", &Time_RewardDialog::frameS9Sprite)
                                  .member("flashS9Sprite", &Time_RewardDialog::flashS9Sprite)
                                  .handler("onClaim", &Time_RewardDialog::onClaim)
                                  .handler("onVideo", &Time_RewardDialog::onVideo);
    return table;
}

// The fraction is dropped: 5 heroes and 3630 s give a rate of 0.015 and 54.45, so 54 gold. At the
// full 10800 s, 82 heroes earn 993, and 83 reach 1004.4, which the cap brings down to 1000.
int Time_RewardDialog::offerFor(int heroes, long long seconds)
{
    const long long counted = std::clamp(seconds, 0LL, kCountedSeconds);
    const double rate = heroes * 0.001 + 0.01;
    const double gold = rate * static_cast<double>(counted);
    return gold >= kMostGold ? kMostGold : static_cast<int>(gold);
}

long long Time_RewardDialog::countedSeconds()
{
    UiService* ui = UiService::getInstance();
    if (ui->getYear() == 0 || ui->getMonth() == 0) return -1;
    // Only the upper bound is applied here, so a negative count passes through and the caller
    // treats it as unknown.
    return std::min(ui->offlineSeconds(), kCountedSeconds);
}

void Time_RewardDialog::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    for (engine::Scale9Sprite* sprite : {frameS9Sprite.get(), flashS9Sprite.get()}) {
        if (sprite) sprite->setCapInsets(engine::Rect::ZERO);
    }
    _rewardGold = 0;
    const long long elapsed = countedSeconds();
    const int heroes = RoleDao::getInstance()->getOwnRoleNum();
    // An unknown time leaves the offer at 0, and the event below is still sent with the negative
    // time.
    if (elapsed >= 0) _rewardGold = offerFor(heroes, elapsed);
    engine::EventTap::getInstance()->emit("offline_offer", {{"elapsed", engine::Value(static_cast<int>(elapsed))},
                                                            {"heroes", engine::Value(heroes)},
                                                            {"gold", engine::Value(_rewardGold)}});
    if (elapsed < 0) return; // the layout's own text shows
    if (goldLabel) goldLabel->setString("+" + std::to_string(_rewardGold));
}

void Time_RewardDialog::onEnter()
{
    CCBDialog::onEnter();
    _video.open();
}

void Time_RewardDialog::onExit()
{
    _video.close();
    // A parent that is leaving takes the dialog with it: the calendar is for the next entry.
    const bool closedItself = getParent() && getParent()->isRunning();
    CCBDialog::onExit();
    if (closedItself) HomeDialog::signInCheck();
}

void Time_RewardDialog::onClaim(engine::Ref*, engine::Control::EventType)
{
    // While a video is pending the single reward cannot be taken, otherwise it would use up the
    // one payment before the doubled one arrives.
    if (_video.isPending()) return;
    pay(_rewardGold, false);
}

void Time_RewardDialog::onVideo(engine::Ref*, engine::Control::EventType)
{
    if (_paid || _video.isPending()) return;
    // start() wraps the two outcomes into the callbacks the host is given; an offer of 54 pays 108
    // on success.
    auto [success, failure] =
        _video.start([this] { pay(2 * _rewardGold, true); }, [] { ScreenVideo::reportFailed(kPlace); });
    JniService::getInstance()->showAD(4, kPlace, success, failure);
}

void Time_RewardDialog::pay(int gold, bool watched)
{
    if (_paid) return;
    // Set before anything else runs, so a second call made during the payment returns at once.
    _paid = true;
    if (GetDialog* reward = GetDialog::createInstance()) {
        reward->getGold(gold);
        SceneManager::getInstance()->addNodeToScene("GetDialog", reward);
    }
    JniService* host = JniService::getInstance();
    host->onEventDiamondByOther(kGoldSource, gold);
    engine::NotificationCenter::getInstance()->postNotification("update_ui");
    if (watched) ScreenVideo::reportWatched(kPlace);
    host->appLogOnEvent("click_award", "award_type", "offline", "", "", "", "", "", "", "", "");
    // Comes last because removal may free the dialog, so no member may be touched after it.
    removeFromParent();
}
