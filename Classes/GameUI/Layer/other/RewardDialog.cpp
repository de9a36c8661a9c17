/*
 * Lists the achievements in a scroll view and lets a rewarded video claim all open rewards
 * together. The list is built while the layout loads and again after a video claim; entering the
 * scene then decides whether the video button starts grey. Cells claim singly on their own and
 * announce it by a notice, on which the dialog checks again whether anything is left to claim. The
 * _grey flag and the pending state of _video together decide whether a tap on the video button
 * counts.
 */
#include "GameUI/Layer/other/RewardDialog.h"

#include "Dao/AchievementDao.h"
#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "GameUI/Layer/other/GetDialog.h"
#include "GameUI/Layer/other/PromptDialog.h"
#include "GameUI/Layer/other/RewardLayer.h"
#include "Model/ModelList.h"
#include "Model/UserAchievement.h"
#include "Service/Game/JniService.h"
#include "Service/Game/SceneManager.h"
#include "Service/Game/UiService.h"

#include "engine/events/NotificationCenter.h"
#include "engine/layout/TimelineManager.h"

#include <vector>

namespace {
const char* const kPlace = "RewardDialog";
// Must stay equal to the name RewardLayer::onReceive() posts, which is written out there as a
// literal.
const char* const kClaimNotice = "get_ach_reward";
} // namespace

RewardDialog* RewardDialog::createInstance()
{
    return dynamic_cast<RewardDialog*>(
        SceneFactory::getLayer("RewardDialog.ccbi", "RewardDialog", CCBBaseLoader<RewardDialog>::loader()));
}

const CCBMemberTable<RewardDialog>& RewardDialog::ccbMembers()
{
    static const auto table = CCBMemberTable<RewardDialog>()
                                  .member("frameS9Sprite", &RewardDialog::frameS9Sprite)
                                  .member("flashS9Sprite", &RewardDialog::flashS9Sprite)
                                  .member("videoS9Sprite", &RewardDialog::videoS9Sprite)
                                  .member("contentLayer", &RewardDialog::contentLayer)
                                  .handler("onClose", &RewardDialog::onClose)
                                  .handler("onVideo", &RewardDialog::onVideo);
    return table;
}

void RewardDialog::installScreenLink()
{
    // The lambda captures nothing and makes a new dialog on each call, so the entry stays usable
    // after an earlier dialog has been closed.
    UiService::getInstance()->screens().showRewardDialog = [] {
        if (RewardDialog* dialog = RewardDialog::createInstance())
            SceneManager::getInstance()->addNodeToScene("RewardDialog", dialog);
    };
}

void RewardDialog::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    for (engine::Scale9Sprite* sprite : {frameS9Sprite.get(), flashS9Sprite.get(), videoS9Sprite.get()}) {
        if (sprite) sprite->setCapInsets(engine::Rect::ZERO);
    }
    // Cleared here and not in onEnter(), which may set it again once the claimable state has been
    // checked.
    _grey = false;
    initData();
}

void RewardDialog::onEnter()
{
    CCBDialog::onEnter();
    _video.open();
    if (!AchievementDao::getInstance()->isAchievementCanReward(0)) greyOut("tlReward_gray_in");
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::Ref* payload) { flushRewardTip(payload); }, kClaimNotice);
}

void RewardDialog::onExit()
{
    // Reverse of onEnter(): the observer goes first, then the video request is closed, and the
    // base class comes last. The observer's lambda captures this, so it must not stay registered
    // beyond the dialog's time in the scene.
    engine::NotificationCenter::getInstance()->removeObserver(this, kClaimNotice);
    _video.close();
    CCBDialog::onExit();
}

void RewardDialog::greyOut(const char* timeline)
{
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->runAnimationsForSequenceNamed(timeline);
    // Set even when there is no timeline manager, so onVideo() is blocked whether or not the grey
    // look could be played.
    _grey = true;
}

void RewardDialog::flushRewardTip(engine::Ref*)
{
    if (!AchievementDao::getInstance()->isAchievementCanReward(0)) greyOut("tlReward_gray");
}

void RewardDialog::initData()
{
    if (!contentLayer) return;
    // Removing the old view takes its cells with it; without this a rebuild would lay a second
    // list over the first.
    if (_scrollView) _scrollView->removeFromParent();
    const engine::Size viewSize = contentLayer->getContentSize();
    engine::ScrollView* view = engine::ScrollView::create(viewSize);
    view->setDirection(engine::ScrollView::Direction::VERTICAL);
    contentLayer->addChild(view);
    _scrollView.set(view);

    std::vector<RewardLayer*> cells;
    ModelList* rows = AchievementDao::getInstance()->getShowAchievement();
    for (std::size_t i = 0; rows && i < rows->size(); ++i) {
        RewardLayer* cell = RewardLayer::createInstance();
        if (!cell) continue;
        // A row without a tier gets no cell (the cell logged why).
        if (!cell->initData(view, dynamic_cast<UserAchievement*>(rows->at(i)), this)) continue;
        // The index comes from the cells kept so far, not from the row number. If row 2 of 3 is
        // skipped, the cells still get 1 and 2 and the list has no gap.
        cell->setIndexNum(static_cast<int>(cells.size()) + 1);
        cells.push_back(cell);
    }
    const float height = cells.empty() ? 0.0f : cells.front()->getContentSize().height;
    // Positions are set in a second loop because they count down from the total height, which is
    // known only once all cells exist. The first cell's height is used for all of them.
    const float total = height * static_cast<float>(cells.size());
    for (RewardLayer* cell : cells) {
        // The y axis points up, so the first cell gets the highest position. With 3 cells of
        // height 120 the total is 360 and the cells sit at 240, 120 and 0.
        cell->setPosition(engine::Vec2(0.0f, total - static_cast<float>(cell->getIndexNum()) * height));
        view->getContainer()->addChild(cell);
    }
    view->setContentSize(engine::Size(viewSize.width, total));
    // Starts the list at its top: for a view of height 300 and a total of 360 the offset is -60,
    // which brings the upper edge of the content level with that of the view.
    view->setContentOffset(engine::Vec2(0.0f, viewSize.height - total), false);
    // The last index in use; a cell that later moves to the bottom takes the next number from
    // here.
    _totalIndex = static_cast<int>(cells.size());
}

void RewardDialog::onClose(engine::Ref*, engine::Control::EventType)
{
    removeFromParent();
}

void RewardDialog::onVideo(engine::Ref*, engine::Control::EventType)
{
    // A tap during a running request is dropped, so one request is handled at a time.
    if (_grey || _video.isPending()) return;
    auto [success, failure] = _video.start([this] { receiveAll(); }, [this] { videoFailed(); });
    JniService::getInstance()->showAD(4, kPlace, success, failure);
}

// Runs when the video succeeded. The claim comes first because it yields the gold sum and because
// the rebuilt list has to show the records as they are after it.
void RewardDialog::receiveAll()
{
    const int gold = AchievementDao::getInstance()->rewardAllAchievement();
    if (GetDialog* reward = GetDialog::createInstance()) {
        // The doubled sum is used both here and in the analytics call below: 150 gold claimed
        // gives 300 in both places.
        reward->getGold(2 * gold);
        SceneManager::getInstance()->addNodeToScene("GetDialog", reward);
    }
    JniService* host = JniService::getInstance();
    host->appLogOnEvent("click_award", "award_type", "Achievement", "", "", "", "", "", "", "", "");
    initData();
    greyOut("tlReward_gray");
    host->onEventDiamondByOther(kGoldSource, 2 * gold);
    engine::NotificationCenter::getInstance()->postNotification("update_ui");
    host->onEventOneByOne(20002, "PlayVideo", kPlace, "", "");
}

// Claims nothing and leaves the list and _grey as they were; it only tells the player and reports
// the failure.
void RewardDialog::videoFailed()
{
    PromptDialog::showInfoText("videoFail");
    JniService::getInstance()->onEventOneByOne(20001, "PlayVideo", kPlace, "", "");
}
