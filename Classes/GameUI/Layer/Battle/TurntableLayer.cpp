/*
 * Reads the wheel's artwork layer from its own layout and gives it an empty member table, since
 * the layer binds no members and no handlers.
 */
#include "GameUI/Layer/Battle/TurntableLayer.h"

#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"

TurntableLayer* TurntableLayer::createInstance()
{
    return dynamic_cast<TurntableLayer*>(
        SceneFactory::getLayer("TurntableLayer.ccbi", "TurntableLayer", CCBBaseLoader<TurntableLayer>::loader()));
}

const CCBMemberTable<TurntableLayer>& TurntableLayer::ccbMembers()
{
    static const CCBMemberTable<TurntableLayer> table;
    return table;
}
