#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBLayer.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

// One hero-piece cell of the run-end screen ("FragmentLayer.ccbi"): the hero's piece picture
// "game_suipian_%d.png" and its count "x%d". The layout's content size spaces the rows built from
// it. A child of the screen that made it.
class FragmentLayer : public CCBLayer, public CCBBindings<FragmentLayer>, public engine::NodeLoaderListener {
public:
    ENGINE_CREATE_FUNC(FragmentLayer)
    // Autoreleased; null when the layout cannot be read.
    static FragmentLayer* createInstance();
    static const CCBMemberTable<FragmentLayer>& ccbMembers();

    void onNodeLoaded(engine::Node*, engine::NodeLoader*) override {}
    void initData(int heroId, int count);

    engine::Sprite* getFragmentSprite() const { return fragmentSprite; }
    engine::Label* getNumberLabel() const { return numberLabel; }

private:
    FragmentLayer() = default;

    CCBMember<engine::Sprite> fragmentSprite;
    CCBMember<engine::Label> numberLabel;
};

// The picture-only piece cell ("Fragment_2Layer.ccbi"): it shows what its layout shows.
class Fragment_2Layer : public CCBLayer, public CCBBindings<Fragment_2Layer>, public engine::NodeLoaderListener {
public:
    ENGINE_CREATE_FUNC(Fragment_2Layer)
    static Fragment_2Layer* createInstance();
    static const CCBMemberTable<Fragment_2Layer>& ccbMembers();

    void onNodeLoaded(engine::Node*, engine::NodeLoader*) override {}
    // Does nothing.
    void initData(int) {}

    engine::Sprite* getFragmentSprite() const { return fragmentSprite; }

private:
    Fragment_2Layer() = default;

    CCBMember<engine::Sprite> fragmentSprite;
};
