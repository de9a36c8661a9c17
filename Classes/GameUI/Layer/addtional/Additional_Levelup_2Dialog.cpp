/*
 * Shows the new level over the scene and takes itself away when its timeline has played. The link
 * between the two is the timeline delegate, set in onEnter and cleared in onExit; initData only
 * fills the label and doesn't depend on either.
 */
#include "GameUI/Layer/addtional/Additional_Levelup_2Dialog.h"

#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "Service/Game/SoundService.h"

#include "engine/layout/TimelineManager.h"

Additional_Levelup_2Dialog* Additional_Levelup_2Dialog::createInstance()
{
    return dynamic_cast<Additional_Levelup_2Dialog*>(SceneFactory::getLayer(
        "Additional_Levelup_2Dialog.ccbi", "Additional_Levelup_2Dialog", CCBBaseLoader<Additional_Levelup_2Dialog>::loader()));
}

const CCBMemberTable<Additional_Levelup_2Dialog>& Additional_Levelup_2Dialog::ccbMembers()
{
    static const auto table =
        CCBMemberTable<Additional_Levelup_2Dialog>().member("levelLabel", &Additional_Levelup_2Dialog::levelLabel);
    return table;
}

void Additional_Levelup_2Dialog::onEnter()
{
    CCBDialog::onEnter();
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->setDelegate(this);
    SoundService::getInstance()->playEffect("levelupClub", false);
}

void Additional_Levelup_2Dialog::onExit()
{
    // The manager is left without a pointer to this banner before the base class finishes the
    // exit.
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->setDelegate(nullptr);
    CCBDialog::onExit();
}

void Additional_Levelup_2Dialog::completedAnimationSequenceNamed(const std::string& name)
{
    // The end of a sequence with another name leaves the banner up.
    if (name == "tlLevelup") removeFromParent();
}

void Additional_Levelup_2Dialog::initData(int level)
{
    if (levelLabel) levelLabel->setString("Lv." + std::to_string(level));
}
