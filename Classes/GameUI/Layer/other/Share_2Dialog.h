#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBDialog.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"
#include "GameUI/Layer/other/HonorRanks.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/Scale9Sprite.h"

// One game mode's honor rank as a card (icon, name, sub-level, best score, store badge); "onSave"
// captures the screen to "MyCurScene.png" and lays the picture, small, over the card. Shown as
// "Share_2Dialog"; no screen opens it yet.
//
// Made by createInstance() (autoreleased).
class Share_2Dialog : public CCBDialog, public CCBBindings<Share_2Dialog>, public engine::NodeLoaderListener {
public:
    static constexpr const char* kCaptureFile = "MyCurScene.png";
    static constexpr float kPictureScale = 0.25f;

    ENGINE_CREATE_FUNC(Share_2Dialog)
    // Autoreleased; null when the layout cannot be read.
    static Share_2Dialog* createInstance();
    static const CCBMemberTable<Share_2Dialog>& ccbMembers();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

    // The card of the mode's rank (read clamped to 1 to 19) and best score.
    void initData(int mode);

    void onClose(engine::Ref* sender, engine::Control::EventType event);
    void onSave(engine::Ref* sender, engine::Control::EventType event);

private:
    Share_2Dialog() = default;

    // The picture of the written file, read afresh, centred at a quarter of its size.
    void showPicture(const std::string& fullPath);

    CCBMember<engine::Node> shareNode;
    CCBMember<engine::ControlButton> closeControl;
    CCBMember<engine::Sprite> levelSprite;
    CCBMember<engine::Label> name_1Label;
    CCBMember<engine::Label> level_1Label;
    CCBMember<engine::Label> scoreLabel;
    CCBMember<engine::Sprite> codeSprite;
    CCBMember<engine::Scale9Sprite> saveS9Sprite;
    HonorRanks _ranks;
};
