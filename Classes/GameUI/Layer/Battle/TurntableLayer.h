#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBLayer.h"
#include "GameUI/Base/CCBMemberTable.h"

#include "engine/layout/NodeLoaderListener.h"

// The lucky wheel's artwork ("TurntableLayer.ccbi", embedded in "Turntable_1Dialog.ccbi" inside
// the wheel node that turns): a full-screen layer with no members, buttons or behaviour.
//
// createInstance() reads "TurntableLayer.ccbi" on its own (autoreleased; null when it cannot be read).
class TurntableLayer : public CCBLayer, public CCBBindings<TurntableLayer>, public engine::NodeLoaderListener {
public:
    ENGINE_CREATE_FUNC(TurntableLayer)
    static TurntableLayer* createInstance();
    static const CCBMemberTable<TurntableLayer>& ccbMembers();

    void onNodeLoaded(engine::Node*, engine::NodeLoader*) override {}

private:
    TurntableLayer() = default;
};
