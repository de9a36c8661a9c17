#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBLayer.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"
#include "GameUI/Base/ScreenLife.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

namespace engine {
class ScrollView;
}

// One partner bond in the bonds list: its emblem, its bonus (green once unlocked), the icons of
// its heroes (owned ones in colour, missing ones and "0" placeholders grey; places beyond the
// bond's heroes hidden) and a button that unlocks the bond for one rewarded video, enabled only
// when every hero of the bond is owned. A bond without its PartnerInfo row shows no place and no
// button. Made by createInstance() (autoreleased, "PartnerLayer.ccbi"); the list's cell holds it.
class PartnerLayer : public CCBLayer, public CCBBindings<PartnerLayer>, public engine::NodeLoaderListener {
public:
    static constexpr int kPlaces = 5;
    static constexpr int kIconTag = 1;

    ENGINE_CREATE_FUNC(PartnerLayer)
    static PartnerLayer* createInstance();
    static const CCBMemberTable<PartnerLayer>& ccbMembers();

    void onNodeLoaded(engine::Node*, engine::NodeLoader*) override {}

    // Fills the row of the bond at `index` (from 0; PartnerInfo id index + 1) in `table`.
    void initData(int index, engine::ScrollView* table);
    void onVideo(engine::Ref* sender, engine::Control::EventType event);

    int getBondIndex() const { return _bondIndex; }

private:
    PartnerLayer() = default;

    engine::Sprite* place(int k) const;
    // Place k (1 to 5) shows `heroText` in colour or grey; false when the hero is not owned.
    void showPlace(int k, const std::string& heroText);
    void showUnlocked(bool unlocked);

    CCBMember<engine::Sprite> logoSprite;
    CCBMember<engine::Label> additionLabel;
    CCBMember<engine::ControlButton> videoControl;
    CCBMember<engine::Sprite> role_1Sprite;
    CCBMember<engine::Sprite> role_2Sprite;
    CCBMember<engine::Sprite> role_3Sprite;
    CCBMember<engine::Sprite> role_4Sprite;
    CCBMember<engine::Sprite> role_5Sprite;
    int _bondIndex = 0;
    ScreenLife _life;
};
