#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBLayer.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/widgets/Scale9Sprite.h"

// The tutorial highlight over "Prompt_3Layer.ccbi" that the hero screens make as a screen of its
// own and add over a hero cell: a prompt node and two flashing nine-slice frames that stretch from
// their pictures' centres.
class Prompt_3Layer : public CCBLayer, public CCBBindings<Prompt_3Layer>, public engine::NodeLoaderListener {
public:
    ENGINE_CREATE_FUNC(Prompt_3Layer)
    // Autoreleased; null when the layout cannot be read.
    static Prompt_3Layer* createInstance();
    static const CCBMemberTable<Prompt_3Layer>& ccbMembers();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    // Sets the prompt flag, then the base entry.
    void onEnter() override;

    engine::Node* getPromptNode() const { return promptNode; }
    engine::Scale9Sprite* getFlash1() const { return flash_1S9Sprite; }
    engine::Scale9Sprite* getFlash2() const { return flash_2S9Sprite; }

private:
    Prompt_3Layer() = default;

    CCBMember<engine::Node> promptNode;
    CCBMember<engine::Scale9Sprite> flash_1S9Sprite;
    CCBMember<engine::Scale9Sprite> flash_2S9Sprite;
};
