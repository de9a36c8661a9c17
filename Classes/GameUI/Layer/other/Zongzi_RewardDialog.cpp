/*
 * Offers festival currency in one of two sizes and pays it once, singly or tripled for a video.
 * initData() picks the amount, the animation and the label from the kind, and must run before a
 * button is used, since both buttons read what it stores. onClaim() and onVideo() both end in
 * pay(), which shows the reward, records it and removes the dialog. The video request is opened on
 * entering the scene and closed on leaving it.
 */
#include "GameUI/Layer/other/Zongzi_RewardDialog.h"

#include "Dao/DictionaryDao.h"
#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "GameUI/Layer/other/GetDialog.h"
#include "GameUI/Layer/other/ScreenVideo.h"
#include "Service/Game/JniService.h"
#include "Service/Game/SceneManager.h"

#include "engine/events/NotificationCenter.h"
#include "engine/layout/TimelineManager.h"

#include <string>

namespace {
const char* const kPlace = "Zongzi_RewardDialog";
// Multiplies the amount when the video was watched: 50 becomes 150 and 200 becomes 600.
constexpr int kVideoTimes = 3;
} // namespace

Zongzi_RewardDialog* Zongzi_RewardDialog::createInstance()
{
    // The cast gives null both for a null layer and for a layer of another type.
    return dynamic_cast<Zongzi_RewardDialog*>(SceneFactory::getLayer(
        "Zongzi_RewardDialog.ccbi", "Zongzi_RewardDialog", CCBBaseLoader<Zongzi_RewardDialog>::loader()));
}

const CCBMemberTable<Zongzi_RewardDialog>& Zongzi_RewardDialog::ccbMembers()
{
    // Built once, on the first call. The strings are the names the layout uses, so a rename there
    // needs the same change here.
    static const auto table = CCBMemberTable<Zongzi_RewardDialog>()
                                  .member("zongziLabel", &Zongzi_RewardDialog::zongziLabel)
                                  .member("frameS9Sprite", &Zongzi_RewardDialog::frameS9Sprite)
                                  .member("flashS9Sprite", &Zongzi_RewardDialog::flashS9Sprite)
                                  .handler("onClaim", &Zongzi_RewardDialog::onClaim)
                                  .handler("onVideo", &Zongzi_RewardDialog::onVideo);
    return table;
}

void Zongzi_RewardDialog::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    for (engine::Scale9Sprite* sprite : {frameS9Sprite.get(), flashS9Sprite.get()}) {
        if (sprite) sprite->setCapInsets(engine::Rect::ZERO);
    }
}

void Zongzi_RewardDialog::onEnter()
{
    CCBDialog::onEnter();
    _video.open();
}

void Zongzi_RewardDialog::onExit()
{
    _video.close();
    CCBDialog::onExit();
}

void Zongzi_RewardDialog::initData(int kind)
{
    _rewardKind = kind;
    // Kind 1 gives 50 and any other value gives 200; the animation and the claim's source name
    // split the kinds the same way.
    _rewardAmount = kind == 1 ? 50 : 200;
    // Without an animation manager only the animation is skipped; the amount and its label are
    // still set.
    if (engine::TimelineManager* manager = getCCBAnimationManager())
        manager->runAnimationsForSequenceNamed(kind == 1 ? "tlReward" : "tlReward_2");
    if (zongziLabel) zongziLabel->setString("+" + std::to_string(_rewardAmount));
}

void Zongzi_RewardDialog::onClaim(engine::Ref*, engine::Control::EventType)
{
    // A pending video blocks the plain claim, which would otherwise take the only payment before
    // the tripled one arrives.
    if (_video.isPending()) return;
    pay(_rewardAmount, _rewardKind == 1 ? "ActivitiesInYuanbao50" : "PushRewardYuanbao200", false);
}

void Zongzi_RewardDialog::onVideo(engine::Ref*, engine::Control::EventType)
{
    // Refuses a second request while one is running, and any request after the payment.
    if (_paid || _video.isPending()) return;
    auto [success, failure] = _video.start([this] { pay(kVideoTimes * _rewardAmount, "ActivitiesInYuanbao50x3", true); },
                                           [] { ScreenVideo::reportFailed(kPlace); });
    JniService::getInstance()->showAD(4, kPlace, success, failure);
}

void Zongzi_RewardDialog::pay(int amount, const char* from, bool watched)
{
    if (_paid) return;
    // Marked before the reward dialog opens, so a repeated call cannot pay again.
    _paid = true;
    if (GetDialog* reward = GetDialog::createInstance()) {
        reward->getZongzi(amount);
        SceneManager::getInstance()->addNodeToScene("GetDialog", reward);
    }
    // Read after getZongzi(), so the record carries the balance as that call left it.
    const std::string total = std::to_string(DictionaryDao::getInstance()->findIntValue("yuanbaoNum"));
    // The video's record names the kind-1 amount whatever the kind.
    const std::string recorded = watched ? "150" : std::to_string(amount);
    JniService::getInstance()->appLogOnEvent("get_activity_award", "activity_name", "2019Brelloq", "award_item",
                                             "yuanbao", "get_from", from, "award_amount", recorded.c_str(),
                                             "award_total_amount", total.c_str());
    if (watched) {
        engine::NotificationCenter::getInstance()->postNotification("update_ui");
        ScreenVideo::reportWatched(kPlace);
    }
    // Kept last, as the dialog may be freed by its removal.
    removeFromParent();
}
