/*
 * Fills a short-lived banner from an achievement record and takes it off the screen when its
 * timeline has played. Creation picks one of two layouts, initData() puts in the tier's icon and
 * texts, and onEnter() registers the banner as the timeline manager's delegate. The end of the
 * timeline then comes back through completedAnimationSequenceNamed(), which removes the node and
 * needs no call from outside.
 */
#include "GameUI/Layer/other/ReachDialog.h"

#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "Model/AchievementInfo.h"
#include "Model/UserAchievement.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/JniService.h"

#include "engine/base/Log.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/layout/TimelineManager.h"

namespace {
const char* const kShowTimeline = "tlReach";
} // namespace

const char* ReachDialog::layoutFile()
{
    // Both conditions must hold: type 0 with SDK version 0 gives the plain layout, while type 0
    // with version 1, or a type other than 0 with any version, gives the "_X" one.
    const bool plainEdition =
        JniService::getInstance()->getMobilType() == 0 && BattleService::getInstance()->getSdkVersion() < 1;
    return plainEdition ? "ReachDialog.ccbi" : "ReachDialog_X.ccbi";
}

ReachDialog* ReachDialog::createInstance()
{
    return dynamic_cast<ReachDialog*>(
        SceneFactory::getLayer(layoutFile(), "ReachDialog", CCBBaseLoader<ReachDialog>::loader()));
}

const CCBMemberTable<ReachDialog>& ReachDialog::ccbMembers()
{
    static const auto table = CCBMemberTable<ReachDialog>()
                                  .member("targetSprite", &ReachDialog::targetSprite)
                                  .member("targetLabel", &ReachDialog::targetLabel)
                                  .member("patternLabel", &ReachDialog::patternLabel);
    return table;
}

void ReachDialog::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    // The banner lies over the battle: taps go on to it.
    if (engine::EventListenerTouchOneByOne* listener = getTouchListener()) listener->setSwallowTouches(false);
}

void ReachDialog::onEnter()
{
    CCBDialog::onEnter();
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->setDelegate(this);
}

void ReachDialog::onExit()
{
    // Undoes onEnter(), so the manager does not keep reporting to a banner that has left the
    // scene.
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->setDelegate(nullptr);
    CCBDialog::onExit();
}

void ReachDialog::completedAnimationSequenceNamed(const std::string& name)
{
    if (name == kShowTimeline) removeFromParent();
}

void ReachDialog::initData(UserAchievement* record)
{
    AchievementInfo* tier = record ? record->getAchievementInfo() : nullptr;
    // A tier whose id is 0 or below counts as no tier. The check comes before any widget is
    // touched, so the banner never shows a mix of old and new content.
    if (!tier || tier->getId() <= 0) {
        ENGINE_TRACE("achievement banner without a tier; the layout's texts stay");
        return;
    }
    if (targetSprite) targetSprite->setSpriteFrame(tier->getIcon());
    if (targetLabel) targetLabel->setString(tier->getAchieveDesc_cn());
    if (patternLabel) patternLabel->setString(tier->getName_cn());
}
