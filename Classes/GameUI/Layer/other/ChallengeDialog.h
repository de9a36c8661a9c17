#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBDialog.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/Scale9Sprite.h"

class PromptLayer;

// The two-button mode chooser the home layouts embed ("challengeCCB", "ChallengeDialog.ccbi"):
// each button shows one of the modes other than the current one, open or locked; a tap on an open
// one switches the hub to its mode and takes the old mode in its place. Taps it does not claim
// reach the hub beneath.
class ChallengeDialog : public CCBDialog, public CCBBindings<ChallengeDialog>, public engine::NodeLoaderListener {
public:
    ENGINE_CREATE_FUNC(ChallengeDialog)
    // Autoreleased; null when the layout cannot be read.
    static ChallengeDialog* createInstance();
    static const CCBMemberTable<ChallengeDialog>& ccbMembers();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onEnter() override;
    void onExit() override;

    void onChallenge_1(engine::Ref* sender, engine::Control::EventType event);
    void onChallenge_2(engine::Ref* sender, engine::Control::EventType event);
    // The buttons' open state, pictures, texts and badges from the settings.
    void reloadMode();
    void changeImage(int mode, engine::Sprite* sprite, engine::Label* label);

    int getButtonMode(int button) const { return button == 1 ? _mode1 : _mode2; }
    bool isButtonOpen(int button) const { return button == 1 ? _open1 : _open2; }

private:
    ChallengeDialog() = default;
    void choose(int button);

    CCBMember<engine::Sprite> challenge_1Sprite;
    CCBMember<engine::Sprite> challenge_2Sprite;
    CCBMember<engine::Label> challenge_1Label;
    CCBMember<engine::Label> challenge_2Label;
    CCBMember<engine::Scale9Sprite> bgS9Sprite;
    CCBMember<engine::Scale9Sprite> challenge_1S9Sprite;
    CCBMember<engine::Scale9Sprite> challenge_2S9Sprite;
    CCBMember<PromptLayer> duelCCB;
    CCBMember<PromptLayer> escapeCCB;
    CCBMember<PromptLayer> headshotCCB;
    int _mode1 = 0;
    int _mode2 = 0;
    bool _open1 = false;
    bool _open2 = false;
};
