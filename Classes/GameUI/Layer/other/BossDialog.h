#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBDialog.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/Scale9Sprite.h"

#include <array>
#include <string>

class CrossInfo;
class UserCross;

// The bosses of one stage-mode chapter (the stages sharing a "bcrossId"), at most five slots,
// each beaten boss badged, and the chapter's reward flag to take. Nothing opens it yet: a caller
// shows it and calls initData.
//
// Made by createInstance() (autoreleased) from "BossDialog".
class BossDialog : public CCBDialog, public CCBBindings<BossDialog>, public engine::NodeLoaderListener {
public:
    static constexpr int kSlots = 5;

    ENGINE_CREATE_FUNC(BossDialog)
    // Autoreleased; null when the layout cannot be read.
    static BossDialog* createInstance();
    static const CCBMemberTable<BossDialog>& ccbMembers();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    // Fills the slots from the chapter of the stage shown; with `nextLevel` the stage just won.
    void initData(bool nextLevel);

    // Takes the chapter's reward flag (without its UserCross row it only closes), closes, and in a
    // won run with the next-level flag goes on to the next level.
    void onReward(engine::Ref* sender, engine::Control::EventType event);
    void onClose(engine::Ref* sender, engine::Control::EventType event);

    // The stage whose chapter the screen shows, for the battle's level and `nextLevel`.
    static int stageShown(int level, bool nextLevel);

    int getBossCount() const { return _bossCount; }
    int getChapterId() const { return _chapterId; }
    bool getNextLevel() const { return _nextLevel; }

private:
    BossDialog() = default;

    // The chapter's player row, or null.
    static UserCross* chapterRow(int chapter);
    // Slot k (0-based) from one stage row: its boss's name and armature, its badge when beaten.
    void fillSlot(int slot, CrossInfo* stage, int level);
    void showReward(UserCross* row);

    CCBMember<engine::Scale9Sprite> frameS9Sprite;
    CCBMember<engine::Scale9Sprite> frame_2S9Sprite;
    CCBMember<engine::Scale9Sprite> continueS9Sprite;
    std::array<CCBMember<engine::Scale9Sprite>, kSlots> faces;
    std::array<CCBMember<engine::Sprite>, kSlots> badges;
    std::array<CCBMember<engine::Label>, kSlots> names;
    std::array<CCBMember<engine::Node>, kSlots> holders;
    CCBMember<engine::ControlButton> rewardControl;
    int _bossCount = 0;
    int _chapterId = 0;
    bool _nextLevel = false;
};
