/*
 * Shows the advice layout and hands over to the loading screen by itself: the dialog registers as
 * its timeline manager's delegate on entering a scene, and the end of "tlAdvice" replaces the
 * scene.
 */
#include "GameUI/Layer/other/AdviceDialog.h"

#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "GameUI/Layer/other/LoadingLayer.h"
#include "Service/Game/SceneManager.h"

#include "engine/layout/TimelineManager.h"

AdviceDialog* AdviceDialog::createInstance()
{
    return dynamic_cast<AdviceDialog*>(
        SceneFactory::getLayer("AdviceDialog.ccbi", "AdviceDialog", CCBBaseLoader<AdviceDialog>::loader()));
}

const CCBMemberTable<AdviceDialog>& AdviceDialog::ccbMembers()
{
    static const CCBMemberTable<AdviceDialog> table;
    return table;
}

void AdviceDialog::onEnter()
{
    CCBDialog::onEnter();
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->setDelegate(this);
}

void AdviceDialog::onExit()
{
    // Detached before the base exit, so the manager does not call back a dialog that has left its
    // scene.
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->setDelegate(nullptr);
    CCBDialog::onExit();
}

void AdviceDialog::completedAnimationSequenceNamed(const std::string& name)
{
    if (name != "tlAdvice") return;
    if (LoadingLayer* loading = LoadingLayer::createInstance()) SceneManager::getInstance()->replaceScene(loading);
}
