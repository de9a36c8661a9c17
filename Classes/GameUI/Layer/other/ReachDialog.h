#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBDialog.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/layout/TimelineDelegate.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <string>

class UserAchievement;

// The banner that announces a completed achievement during play: the tier's icon, name and
// description. It lets every touch through to the battle below and removes itself when its
// auto-played timeline "tlReach" ends. The battle layer shows it as "ReachDialog".
//
// Made by createInstance() (autoreleased) from "ReachDialog.ccbi" or "ReachDialog_X.ccbi".
class ReachDialog : public CCBDialog,
                    public CCBBindings<ReachDialog>,
                    public engine::NodeLoaderListener,
                    public engine::TimelineDelegate {
public:
    ENGINE_CREATE_FUNC(ReachDialog)
    // Autoreleased; null when the layout cannot be read.
    static ReachDialog* createInstance();
    // "ReachDialog_X.ccbi" for another edition of the host or an SDK version above 0, else "ReachDialog.ccbi".
    static const char* layoutFile();
    static const CCBMemberTable<ReachDialog>& ccbMembers();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onEnter() override;
    void onExit() override;
    // The end of "tlReach" removes the banner; other ends are ignored.
    void completedAnimationSequenceNamed(const std::string& name) override;

    // The texts and icon of the record's current tier (borrowed for the call); a record without a
    // tier leaves the layout's look (one log line).
    void initData(UserAchievement* record);

    engine::Sprite* getTargetSprite() const { return targetSprite; }
    engine::Label* getTargetLabel() const { return targetLabel; }
    engine::Label* getPatternLabel() const { return patternLabel; }

private:
    ReachDialog() = default;

    CCBMember<engine::Sprite> targetSprite;
    CCBMember<engine::Label> targetLabel;
    CCBMember<engine::Label> patternLabel;
};
