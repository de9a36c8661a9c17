#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBLayer.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/layout/TimelineDelegate.h"
#include "engine/widgets/Scale9Sprite.h"

// The highlight over the home hub's hero-shop button ("flashCCB", "FlashLayer.ccbi"): whenever one
// of its timelines ends while it is visible, the node it sits on pulses (wait 0.5 s, scale to 1.1
// in 0.15 s, back to 1.0 in 0.3 s).
class FlashLayer : public CCBLayer,
                   public CCBBindings<FlashLayer>,
                   public engine::NodeLoaderListener,
                   public engine::TimelineDelegate {
public:
    ENGINE_CREATE_FUNC(FlashLayer)
    // Autoreleased; null when the layout cannot be read.
    static FlashLayer* createInstance();
    static const CCBMemberTable<FlashLayer>& ccbMembers();

    void onNodeLoaded(engine::Node*, engine::NodeLoader*) override {}
    void onEnter() override;
    void onExit() override;
    void completedAnimationSequenceNamed(const std::string& name) override;

private:
    FlashLayer() = default;

    CCBMember<engine::Scale9Sprite> flashS9Sprite;
};
