#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBLayer.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/widgets/Scale9Sprite.h"

// The tutorial highlight over "Prompt_2Layer.ccbi": two flashing nine-slice frames that stretch
// from their pictures' centres. Embedded through its loader (registered under "Prompt_2Layer") or
// made as a screen of its own.
class Prompt_2Layer : public CCBLayer, public CCBBindings<Prompt_2Layer>, public engine::NodeLoaderListener {
public:
    ENGINE_CREATE_FUNC(Prompt_2Layer)
    // Autoreleased; null when the layout cannot be read.
    static Prompt_2Layer* createInstance();
    static const CCBMemberTable<Prompt_2Layer>& ccbMembers();
    // Empty cap insets on each frame that is set, so it stretches from its picture's centre.
    static void stretchFromCentre(engine::Scale9Sprite* first, engine::Scale9Sprite* second);

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    // Sets the prompt flag, then the base entry.
    void onEnter() override;

    engine::Scale9Sprite* getFlash1() const { return flash_1S9Sprite; }
    engine::Scale9Sprite* getFlash2() const { return flash_2S9Sprite; }

private:
    Prompt_2Layer() = default;

    CCBMember<engine::Scale9Sprite> flash_1S9Sprite;
    CCBMember<engine::Scale9Sprite> flash_2S9Sprite;
};
