/*
 * Declares the list dialog and the two numbers its table callbacks rely on. The table itself isn't
 * kept as a member: it is built in onNodeLoaded and belongs to heroLayer.
 */
#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBDialog.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/Scale9Sprite.h"

// The partner bonds: a table of the seven bonds (PartnerLayer rows). Shown as "PartnerDialog".
// Made by createInstance() (autoreleased, "PartnerDialog.ccbi").
class PartnerDialog : public CCBDialog, public CCBBindings<PartnerDialog>, public engine::NodeLoaderListener {
public:
    // Indices run from 0 to 6, which PartnerLayer looks up as PartnerInfo rows 1 to 7.
    static constexpr int kBonds = 7;
    // Finds the row again inside a reused cell.
    static constexpr int kRowTag = 100;

    ENGINE_CREATE_FUNC(PartnerDialog)
    static PartnerDialog* createInstance();
    static const CCBMemberTable<PartnerDialog>& ccbMembers();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onClose(engine::Ref* sender, engine::Control::EventType event);

private:
    PartnerDialog() = default;

    CCBMember<engine::Scale9Sprite> frameS9Sprite;
    CCBMember<engine::Node> heroLayer;
};
