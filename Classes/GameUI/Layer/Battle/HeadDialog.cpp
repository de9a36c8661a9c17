/*
 * Shows the combo banner and hides it again when its timeline ends. initData makes it visible and
 * starts "tlHead"; the timeline manager then reports the end to completedAnimationSequenceNamed,
 * which hides it. That report arrives only between onEnter and onExit, while the banner is the
 * manager's delegate.
 */
#include "GameUI/Layer/Battle/HeadDialog.h"

#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"

#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/layout/TimelineManager.h"

HeadDialog* HeadDialog::createInstance()
{
    return dynamic_cast<HeadDialog*>(
        SceneFactory::getLayer("HeadDialog.ccbi", "HeadDialog", CCBBaseLoader<HeadDialog>::loader()));
}

const CCBMemberTable<HeadDialog>& HeadDialog::ccbMembers()
{
    static const auto table = CCBMemberTable<HeadDialog>().member("headLabel", &HeadDialog::headLabel);
    return table;
}

void HeadDialog::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    if (engine::EventListenerTouchOneByOne* listener = getTouchListener()) listener->setSwallowTouches(false);
}

void HeadDialog::onEnter()
{
    CCBDialog::onEnter();
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->setDelegate(this);
}

void HeadDialog::onExit()
{
    // Detached before the base class exits, so a timeline that ends later no longer calls into
    // this banner.
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->setDelegate(nullptr);
    CCBDialog::onExit();
}

void HeadDialog::completedAnimationSequenceNamed(const std::string& name)
{
    if (name == "tlHead") setVisible(false);
}

void HeadDialog::initData(int combo)
{
    setVisible(true);
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->runAnimationsForSequenceNamed("tlHead");
    // Only a combo of exactly 1 drops the suffix; 3 gives "HEADSHOT x3".
    if (headLabel) headLabel->setString(combo == 1 ? "HEADSHOT" : "HEADSHOT x" + std::to_string(combo));
}
