/*
 * Shows one achievement record as a list cell and carries out its claim. onReceive() claims the
 * reward and starts "tlReceive"; the end of that timeline leads to afterClaim(), which either
 * sends the cell to the bottom of the list or puts a new cell for the next tier in its place.
 * Cells keep their order through _indexNum and close gaps by a notice that they all observe while
 * in the scene. The dialog hands out the new index for a cell that moves down.
 */
#include "GameUI/Layer/other/RewardLayer.h"

#include "Dao/AchievementDao.h"
#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "GameUI/Layer/other/GetDialog.h"
#include "GameUI/Layer/other/RewardDialog.h"
#include "Model/AchievementInfo.h"
#include "Model/UserAchievement.h"
#include "Service/Game/JniService.h"
#include "Service/Game/SceneManager.h"
#include "Service/Game/UiService.h"
#include "Util/NotificationPayload.h"

#include "engine/actions/MoveBy.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/layout/TimelineManager.h"
#include "engine/widgets/ScrollView.h"

#include <cstdio>

namespace {

const char* const kMoveNotice = "move_reward_cell";
const engine::Color3B kClaimableColour(0, 255, 41);
const engine::Color3B kClaimedColour(255, 0, 0);

// A tier that is not null also proves that the record is not null, which the callers rely on when
// they go on to read the record. Ids of 0 or below count as no tier.
AchievementInfo* tierOf(UserAchievement* record)
{
    AchievementInfo* tier = record ? record->getAchievementInfo() : nullptr;
    return tier && tier->getId() > 0 ? tier : nullptr;
}

} // namespace

RewardLayer::~RewardLayer()
{
    // Gives back the reference that initData() took with assignRetained().
    engine::safeRelease(_record);
}

RewardLayer* RewardLayer::createInstance()
{
    return dynamic_cast<RewardLayer*>(
        SceneFactory::getLayer("RewardLayer.ccbi", "RewardLayer", CCBBaseLoader<RewardLayer>::loader()));
}

const CCBMemberTable<RewardLayer>& RewardLayer::ccbMembers()
{
    static const auto table = CCBMemberTable<RewardLayer>()
                                  .member("targetSprite", &RewardLayer::targetSprite)
                                  .member("targetLabel", &RewardLayer::targetLabel)
                                  .member("patternLabel", &RewardLayer::patternLabel)
                                  .member("numberLabel", &RewardLayer::numberLabel)
                                  .member("goldLabel", &RewardLayer::goldLabel)
                                  .member("receiveControl", &RewardLayer::receiveControl)
                                  .handler("onReceive", &RewardLayer::onReceive);
    return table;
}

void RewardLayer::onEnter()
{
    CCBLayer::onEnter();
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->setDelegate(this);
    engine::NotificationCenter::getInstance()->addObserver(this, [this](engine::Ref* payload) { moveCell(payload); },
                                                           kMoveNotice);
}

void RewardLayer::onExit()
{
    engine::NotificationCenter::getInstance()->removeObserver(this, kMoveNotice);
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->setDelegate(nullptr);
    CCBLayer::onExit();
}

void RewardLayer::runTimeline(const char* name)
{
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->runAnimationsForSequenceNamed(name);
}

bool RewardLayer::initData(engine::ScrollView* view, UserAchievement* record, RewardDialog* dialog)
{
    _dialog = dialog;
    _scrollView = view;
    // The cell keeps its own reference, because the record is needed again after the claim
    // timeline and for building the successor cell.
    engine::assignRetained(_record, record);
    if (receiveControl) {
        // Touches on the button are passed on as well, so the button does not keep them from the
        // scroll view beneath.
        receiveControl->setSwallowTouches(false);
        receiveControl->setScrollView(view);
    }
    AchievementInfo* tier = tierOf(record);
    if (!tier) {
        ENGINE_TRACE("achievement row %d has no tier: no cell", record ? record->getId() : 0);
        // On false the labels have not been filled, and the caller must not add the cell to the
        // list.
        return false;
    }
    if (targetLabel) targetLabel->setString(tier->getAchieveDesc_cn());
    if (patternLabel) patternLabel->setString(tier->getName_cn());
    if (numberLabel) {
        char progress[48];
        // Progress and target as one text, such as "3/10".
        std::snprintf(progress, sizeof(progress), "%d/%d", record->getProgress(), tier->getTarget());
        numberLabel->setString(progress);
    }
    if (targetSprite) targetSprite->setSpriteFrame(tier->getIcon());
    if (goldLabel) goldLabel->setString(std::to_string(tier->getGoldNum()));
    // Three states: complete and not yet claimed gets the claim button and the claimable colour,
    // complete and claimed loses the button, and an incomplete record keeps the look of the
    // layout.
    if (record->getIsComplete() == 1 && record->getIsGetReward() == 0) {
        if (receiveControl) UiService::setBackImageButton(receiveControl, "home_lingqu_1.png", true, "");
        if (numberLabel) numberLabel->setColor(kClaimableColour);
    } else if (record->getIsComplete() == 1) {
        if (receiveControl) receiveControl->setVisible(false);
        if (numberLabel) numberLabel->setColor(kClaimedColour);
    }
    return true;
}

void RewardLayer::onReceive(engine::Ref*, engine::Control::EventType)
{
    AchievementInfo* tier = tierOf(_record);
    // _claiming stays set from the tap until the timeline ends, so further taps in between do not
    // claim again.
    if (_claiming || !tier || _record->getIsComplete() != 1 || _record->getIsGetReward() != 0) return;
    _claiming = true;
    // Read before rewardAchievement(), which can move the record on to its next tier with a
    // different amount.
    const int gold = tier->getGoldNum();
    if (GetDialog* reward = GetDialog::createInstance()) {
        reward->getGold(gold);
        SceneManager::getInstance()->addNodeToScene("GetDialog", reward);
    }
    if (receiveControl) {
        UiService::setBackImageButton(receiveControl, "home_lingqu_2.png", true, "");
        receiveControl->setEnabled(false);
    }
    AchievementDao::getInstance()->rewardAchievement(_record);
    // Posted after the claim, so that RewardDialog's check for remaining rewards sees the updated
    // record.
    engine::NotificationCenter::getInstance()->postNotification("get_ach_reward");
    runTimeline("tlReceive");
    const std::string id = std::to_string(_record->getId());
    JniService::getInstance()->onEventOneByOne(50000, "RewardLayer", id.c_str(), "", "");
    JniService::getInstance()->onEventDiamondByOther(RewardDialog::kGoldSource, gold);
}

void RewardLayer::completedAnimationSequenceNamed(const std::string& name)
{
    // The delegate also hears of other timelines, such as "tlAppear"; only the end of the claim
    // timeline during a claim goes further.
    if (name == "tlReceive" && _claiming) afterClaim();
}

void RewardLayer::afterClaim()
{
    _claiming = false;
    // A claim that left the record claimed found no further tier: the chain is finished. One
    // that moved it on (even onto its last tier) shows that tier, claimable in its turn.
    if (_record->getIsGetReward() == 1) {
        moveToBottom();
    } else {
        replaceWithNextTier();
    }
}

void RewardLayer::moveToBottom()
{
    // Sent under the old index, before a new one is taken, since it tells the cells below which
    // slot becomes free. With 4 cells and cell 2 finished, cells 3 and 4 move up one height, cell
    // 1 stays, and this cell goes to y = 0, the slot cell 4 has left.
    NotificationPayload::post(kMoveNotice, _indexNum);
    setPosition(engine::Vec2::ZERO);
    runTimeline("tlAppear");
    if (_dialog) {
        _dialog->setTotalIndex(_dialog->getTotalIndex() + 1);
        // One above the highest index so far, 5 in a list of 4, so this cell counts as the lowest
        // when another chain finishes later. The gap left at 2 does no harm, as indices are only
        // compared.
        _indexNum = _dialog->getTotalIndex();
    }
    if (receiveControl) receiveControl->setVisible(false);
    if (numberLabel) numberLabel->setColor(kClaimedColour);
}

// Builds a fresh cell from the same record, which now stands at its next tier. It takes over
// position and index, so the other cells need not move. If it cannot be built or has no tier, the
// current cell stays in the list.
void RewardLayer::replaceWithNextTier()
{
    engine::Node* container = _scrollView ? _scrollView->getContainer() : getParent();
    RewardLayer* next = RewardLayer::createInstance();
    if (!next || !container) return;
    if (!next->initData(_scrollView, _record, _dialog)) return;
    next->setPosition(getPosition());
    next->runTimeline("tlAppear");
    next->setIndexNum(_indexNum);
    container->addChild(next);
    // This cell's timeline is still reporting its end: the removal is the last thing it does.
    removeFromParent();
}

void RewardLayer::moveCell(engine::Ref* payload)
{
    int finished = 0;
    // An unreadable payload is ignored. Equality is excluded too, so the cell that sent the notice
    // does not move itself, and cells above it keep their place.
    if (!NotificationPayload::read(payload, finished) || finished >= _indexNum) return;
    // The move is relative, so each cell rises by one height from wherever it stands.
    runAction(engine::MoveBy::create(kMoveSeconds, engine::Vec2(0.0f, getContentSize().height)));
}
