/*
 * Builds a highlight with a prompt node and two frames from its layout, leaving the frames'
 * stretching to Prompt_2Layer.
 */
#include "GameUI/Layer/other/Prompt_3Layer.h"

#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "GameUI/Layer/other/Prompt_2Layer.h"

Prompt_3Layer* Prompt_3Layer::createInstance()
{
    return dynamic_cast<Prompt_3Layer*>(
        SceneFactory::getLayer("Prompt_3Layer.ccbi", "Prompt_3Layer", CCBBaseLoader<Prompt_3Layer>::loader()));
}

const CCBMemberTable<Prompt_3Layer>& Prompt_3Layer::ccbMembers()
{
    // Each string has to match the name used in the layout, or that member is not bound.
    static const auto table = CCBMemberTable<Prompt_3Layer>()
                                  .member("promptNode", &Prompt_3Layer::promptNode)
                                  .member("flash_1S9Sprite", &Prompt_3Layer::flash_1S9Sprite)
                                  .member("flash_2S9Sprite", &Prompt_3Layer::flash_2S9Sprite);
    return table;
}

void Prompt_3Layer::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    // Waits for the loaded layout, as both frames are null until it has bound them.
    Prompt_2Layer::stretchFromCentre(flash_1S9Sprite, flash_2S9Sprite);
}

void Prompt_3Layer::onEnter()
{
    setIsPrompt(true);
    CCBLayer::onEnter();
}
