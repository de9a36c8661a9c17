/*
 * Builds the friends page from its layout and binds two of the layout's nodes to members by name
 * for the header's getters; the table registers no button handlers.
 */
#include "GameUI/Layer/other/FriendsLayer.h"

#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"

FriendsLayer* FriendsLayer::createInstance()
{
    return dynamic_cast<FriendsLayer*>(
        SceneFactory::getLayer("FriendsLayer.ccbi", "FriendsLayer", CCBBaseLoader<FriendsLayer>::loader()));
}

const CCBMemberTable<FriendsLayer>& FriendsLayer::ccbMembers()
{
    static const auto table = CCBMemberTable<FriendsLayer>()
                                  .member("bestLabel", &FriendsLayer::bestLabel)
                                  .member("friendsLayer", &FriendsLayer::friendsLayer);
    return table;
}
