/*
 * Builds a highlight of two frames from its layout, evens out their stretching once loaded and
 * marks the layer as a prompt on entering.
 */
#include "GameUI/Layer/other/Prompt_2Layer.h"

#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"

Prompt_2Layer* Prompt_2Layer::createInstance()
{
    return dynamic_cast<Prompt_2Layer*>(
        SceneFactory::getLayer("Prompt_2Layer.ccbi", "Prompt_2Layer", CCBBaseLoader<Prompt_2Layer>::loader()));
}

const CCBMemberTable<Prompt_2Layer>& Prompt_2Layer::ccbMembers()
{
    static const auto table = CCBMemberTable<Prompt_2Layer>()
                                  .member("flash_1S9Sprite", &Prompt_2Layer::flash_1S9Sprite)
                                  .member("flash_2S9Sprite", &Prompt_2Layer::flash_2S9Sprite);
    return table;
}

// Static and free of layer state, so that Prompt_3Layer can use it for its own frames. A null
// frame is skipped and the other is still set.
void Prompt_2Layer::stretchFromCentre(engine::Scale9Sprite* first, engine::Scale9Sprite* second)
{
    for (engine::Scale9Sprite* frame : {first, second}) {
        if (frame) frame->setCapInsets(engine::Rect(0.0f, 0.0f, 0.0f, 0.0f));
    }
}

void Prompt_2Layer::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    // Done here and not in the constructor, because the frames are bound only while the layout
    // loads.
    stretchFromCentre(flash_1S9Sprite, flash_2S9Sprite);
}

void Prompt_2Layer::onEnter()
{
    setIsPrompt(true);
    CCBLayer::onEnter();
}
