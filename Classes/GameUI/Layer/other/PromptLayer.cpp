/*
 * Builds the highlight from its layout and marks it as a prompt when it enters.
 */
#include "GameUI/Layer/other/PromptLayer.h"

#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"

PromptLayer* PromptLayer::createInstance()
{
    return dynamic_cast<PromptLayer*>(
        SceneFactory::getLayer("PromptLayer.ccbi", "PromptLayer", CCBBaseLoader<PromptLayer>::loader()));
}

const CCBMemberTable<PromptLayer>& PromptLayer::ccbMembers()
{
    static const CCBMemberTable<PromptLayer> table{};
    return table;
}

void PromptLayer::onEnter()
{
    // Set before the base entry, so the flag already holds while that runs.
    setIsPrompt(true);
    CCBLayer::onEnter();
}
