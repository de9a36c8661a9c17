/*
 * Turns the end of a layout timeline into a pulse of the parent node. onEnter makes the layer the
 * timeline manager's delegate and onExit clears it, so the manager holds no pointer to the layer
 * once it has left the scene. In between, completedAnimationSequenceNamed takes the end of a
 * timeline, whatever its name, as the cue.
 */
#include "GameUI/Layer/other/FlashLayer.h"

#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/layout/TimelineManager.h"

FlashLayer* FlashLayer::createInstance()
{
    return dynamic_cast<FlashLayer*>(
        SceneFactory::getLayer("FlashLayer.ccbi", "FlashLayer", CCBBaseLoader<FlashLayer>::loader()));
}

const CCBMemberTable<FlashLayer>& FlashLayer::ccbMembers()
{
    static const auto table = CCBMemberTable<FlashLayer>().member("flashS9Sprite", &FlashLayer::flashS9Sprite);
    return table;
}

void FlashLayer::onEnter()
{
    setIsPrompt(true);
    CCBLayer::onEnter();
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->setDelegate(this);
}

void FlashLayer::onExit()
{
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->setDelegate(nullptr);
    CCBLayer::onExit();
}

void FlashLayer::completedAnimationSequenceNamed(const std::string&)
{
    engine::Node* parent = getParent();
    if (!isVisible() || !parent) return;
    // The last step scales to exactly 1.0, not to the scale the parent had before.
    parent->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::ScaleTo::create(0.15f, 1.1f),
                                               engine::ScaleTo::create(0.3f, 1.0f)));
}
