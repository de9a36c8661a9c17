#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBLayer.h"
#include "GameUI/Base/CCBMemberTable.h"

#include "engine/layout/NodeLoaderListener.h"

// The tutorial highlight over "PromptLayer.ccbi": a flashing frame whose animation lives in its
// layout. Screens embed it through its loader (registered under "PromptLayer") or add it over the
// control the player is to tap next. It has no members.
class PromptLayer : public CCBLayer, public CCBBindings<PromptLayer>, public engine::NodeLoaderListener {
public:
    ENGINE_CREATE_FUNC(PromptLayer)
    // Autoreleased; null when the layout cannot be read.
    static PromptLayer* createInstance();
    static const CCBMemberTable<PromptLayer>& ccbMembers();

    void onNodeLoaded(engine::Node*, engine::NodeLoader*) override {}
    // Sets the prompt flag, then the base entry.
    void onEnter() override;

private:
    PromptLayer() = default;
};
