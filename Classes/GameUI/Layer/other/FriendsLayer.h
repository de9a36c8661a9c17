#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBLayer.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"

// A static full-screen page of friends' scores as the layout draws it; nothing writes to its two
// members and it has no buttons. Nothing opens it yet.
//
// Made by createInstance() (autoreleased) from "FriendsLayer".
class FriendsLayer : public CCBLayer, public CCBBindings<FriendsLayer> {
public:
    ENGINE_CREATE_FUNC(FriendsLayer)
    // Autoreleased; null when the layout cannot be read.
    static FriendsLayer* createInstance();
    static const CCBMemberTable<FriendsLayer>& ccbMembers();

    engine::Label* getBestLabel() const { return bestLabel; }
    engine::Layer* getFriendsLayer() const { return friendsLayer; }

private:
    FriendsLayer() = default;

    CCBMember<engine::Label> bestLabel;
    CCBMember<engine::Layer> friendsLayer;
};
