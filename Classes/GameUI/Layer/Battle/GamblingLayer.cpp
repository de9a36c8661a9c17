/*
 * Plays the lever's pull timeline on request and turns its end into the "start_gambling"
 * notification. The layer makes itself the timeline manager's delegate in onEnter and withdraws in
 * onExit, so the manager does not keep pointing at a lever that has left the stage.
 */
#include "GameUI/Layer/Battle/GamblingLayer.h"

#include "engine/events/NotificationCenter.h"
#include "engine/layout/TimelineManager.h"

const CCBMemberTable<GamblingLayer>& GamblingLayer::ccbMembers()
{
    static const CCBMemberTable<GamblingLayer> table;
    return table;
}

void GamblingLayer::onEnter()
{
    setIsPrompt(true);
    CCBLayer::onEnter();
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->setDelegate(this);
}

void GamblingLayer::onExit()
{
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->setDelegate(nullptr);
    CCBLayer::onExit();
}

void GamblingLayer::completedAnimationSequenceNamed(const std::string& name)
{
    // The name is compared so that the end of another timeline does not start the reel.
    if (name == kPullTimeline) engine::NotificationCenter::getInstance()->postNotification("start_gambling");
}

bool GamblingLayer::pull()
{
    engine::TimelineManager* manager = getCCBAnimationManager();
    return manager && manager->runAnimationsForSequenceNamed(kPullTimeline);
}
