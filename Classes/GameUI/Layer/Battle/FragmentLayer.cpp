/*
 * Builds the two piece cells from their layouts. The member tables tie node names in the layout to
 * fields, and initData writes the hero's picture and the count into the fields bound that way, so
 * it belongs after createInstance.
 */
#include "GameUI/Layer/Battle/FragmentLayer.h"

#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"

#include <cstdio>

FragmentLayer* FragmentLayer::createInstance()
{
    return dynamic_cast<FragmentLayer*>(
        SceneFactory::getLayer("FragmentLayer.ccbi", "FragmentLayer", CCBBaseLoader<FragmentLayer>::loader()));
}

const CCBMemberTable<FragmentLayer>& FragmentLayer::ccbMembers()
{
    static const auto table = CCBMemberTable<FragmentLayer>()
                                  .member("fragmentSprite", &FragmentLayer::fragmentSprite)
                                  .member("numberLabel", &FragmentLayer::numberLabel);
    return table;
}

void FragmentLayer::initData(int heroId, int count)
{
    // The two members are tested apart, so a layout that lacks one still shows the other. Hero 7
    // with a count of 3 gives "game_suipian_7.png" and "x3".
    if (fragmentSprite) {
        char frame[48];
        std::snprintf(frame, sizeof(frame), "game_suipian_%d.png", heroId);
        fragmentSprite->setSpriteFrame(std::string(frame));
    }
    if (numberLabel) numberLabel->setString("x" + std::to_string(count));
}

Fragment_2Layer* Fragment_2Layer::createInstance()
{
    return dynamic_cast<Fragment_2Layer*>(
        SceneFactory::getLayer("Fragment_2Layer.ccbi", "Fragment_2Layer", CCBBaseLoader<Fragment_2Layer>::loader()));
}

const CCBMemberTable<Fragment_2Layer>& Fragment_2Layer::ccbMembers()
{
    static const auto table = CCBMemberTable<Fragment_2Layer>().member("fragmentSprite", &Fragment_2Layer::fragmentSprite);
    return table;
}
