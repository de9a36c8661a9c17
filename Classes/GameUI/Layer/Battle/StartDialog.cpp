/*
 * Loads the start pop-up from its layout and keeps it registered as the delegate of its timelines
 * while it is on stage.
 */
#include "GameUI/Layer/Battle/StartDialog.h"

#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"

#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/layout/TimelineManager.h"

StartDialog* StartDialog::createInstance()
{
    return dynamic_cast<StartDialog*>(
        SceneFactory::getLayer("StartDialog.ccbi", "StartDialog", CCBBaseLoader<StartDialog>::loader()));
}

const CCBMemberTable<StartDialog>& StartDialog::ccbMembers()
{
    // The table stays empty because the layout has nothing to bind, but the loader's type still
    // needs one.
    static const CCBMemberTable<StartDialog> table{};
    return table;
}

void StartDialog::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    if (engine::EventListenerTouchOneByOne* listener = getTouchListener()) listener->setSwallowTouches(false);
}

void StartDialog::onEnter()
{
    CCBDialog::onEnter();
    setIsPrompt(true);
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->setDelegate(this);
}

void StartDialog::onExit()
{
    // Undoes onEnter, so the manager does not keep pointing at a dialog that has left the stage.
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->setDelegate(nullptr);
    CCBDialog::onExit();
}
