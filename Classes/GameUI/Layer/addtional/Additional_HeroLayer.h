#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBLayer.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/Scale9Sprite.h"

namespace engine {
class ScrollView;
}

// One owned hero in the room hero picker: its icon, a sign when it already works in a room, and
// the highlight frame of the picker's choice ("additional_hero_layer_choosehero" with the hero
// id). A tap makes the hero the choice. Made by createInstance() (autoreleased,
// "Additional_HeroLayer.ccbi"); the picker's table cell holds it.
class Additional_HeroLayer : public CCBLayer,
                             public CCBBindings<Additional_HeroLayer>,
                             public engine::NodeLoaderListener {
public:
    ENGINE_CREATE_FUNC(Additional_HeroLayer)
    static Additional_HeroLayer* createInstance();
    static const CCBMemberTable<Additional_HeroLayer>& ccbMembers();

    void onNodeLoaded(engine::Node*, engine::NodeLoader*) override {}
    void onEnter() override;
    void onExit() override;

    // Binds the cell to the owned hero at `index` (RoleDao::getOwnUserRole order) in `table`.
    void initData(engine::ScrollView* table, int index);
    // Observer of "additional_hero_layer_choosehero": the highlight follows the hero id.
    void chooseOneHero(engine::Ref* payload);
    void onHero(engine::Ref* sender, engine::Control::EventType event);

    int getHeroId() const { return _heroId; }

private:
    Additional_HeroLayer() = default;

    CCBMember<engine::Scale9Sprite> frame_1S9Sprite;
    CCBMember<engine::Sprite> roleSprite;
    CCBMember<engine::Node> recallNode;
    CCBMember<engine::Scale9Sprite> frame_2S9Sprite;
    CCBMember<engine::ControlButton> heroControl;
    int _heroId = 0;
};
