#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBLayer.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ProgressTimer.h"

class TaskInfo;
class UserMarvel;

// One task row of the seven-day screen: the task's text, its progress bar (0 to 100 % of the
// target), its gold, and the take button while the task is complete and not yet taken. Taking
// claims the row first (MarvelDao::getMarvelTaskReward) and pays only when the claim went
// through, so a row pays once.
//
// Made by createInstance() (autoreleased), then initData.
class Marvel_2Layer : public CCBLayer, public CCBBindings<Marvel_2Layer>, public engine::NodeLoaderListener {
public:
    ENGINE_CREATE_FUNC(Marvel_2Layer)
    // Autoreleased; null when the layout cannot be read.
    static Marvel_2Layer* createInstance();
    static const CCBMemberTable<Marvel_2Layer>& ccbMembers();
    // The bar's percentage for `progress` of `target`: clamped to 0..100, 0 for no target.
    static float percentOf(int progress, int target);

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    // The day's row (its id is kept), its task and the task's number (1 or 2); a missing task sets
    // nothing and leaves the row not claimable.
    void initData(UserMarvel* row, TaskInfo* task, int taskNo);
    void onReceive(engine::Ref* sender, engine::Control::EventType event);

    bool isClaimable() const { return _claimable; }
    engine::ProgressTimer* getProgressBar() const { return _progressBar; }

private:
    Marvel_2Layer() = default;

    CCBMember<engine::Label> taskLabel;
    CCBMember<engine::Sprite> taskSprite;
    CCBMember<engine::Label> goldLabel;
    CCBMember<engine::Sprite> receiveSprite;
    CCBMember<engine::ProgressTimer> _progressBar;
    bool _claimable = false;
    int _rewardGold = 0;
    int _dayId = 0; // the row is looked up again at the tap
    int _taskNo = 0;
};
