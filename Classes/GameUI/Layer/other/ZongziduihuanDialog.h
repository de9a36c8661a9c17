#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBDialog.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/scene/Label.h"
#include "engine/widgets/Scale9Sprite.h"

// The festival exchange: all festival currency into as much gold. The amount is shown at load and
// read again at the tap, so what is paid is what is held then.
//
// Made by createInstance() (autoreleased) from the layout of class "ZongziDialog".
class ZongziduihuanDialog : public CCBDialog,
                            public CCBBindings<ZongziduihuanDialog>,
                            public engine::NodeLoaderListener {
public:
    ENGINE_CREATE_FUNC(ZongziduihuanDialog)
    // Autoreleased; null when the layout cannot be read.
    static ZongziduihuanDialog* createInstance();
    static const CCBMemberTable<ZongziduihuanDialog>& ccbMembers();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onExchange(engine::Ref* sender, engine::Control::EventType event);
    void onClose(engine::Ref* sender, engine::Control::EventType event);

    int getExchangeAmount() const { return _exchangeAmount; }

private:
    ZongziduihuanDialog() = default;

    CCBMember<engine::Label> zongziLabel;
    CCBMember<engine::Label> goldLabel;
    CCBMember<engine::Scale9Sprite> frameS9Sprite;
    CCBMember<engine::Scale9Sprite> giftS9Sprite;
    int _exchangeAmount = 0;
    bool _paid = false;
};
