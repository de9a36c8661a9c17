#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBDialog.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/Scale9Sprite.h"

// The settings pop-up opened from the home hub: switches for music, sound effects and vibration
// (each a player setting, 1 = on, and a static switch of its service), the leaderboards, the
// rating and share screens, and the developer panel's hidden knock (DeveloperAccess). A switch
// reads its setting at the tap, so each tap turns it exactly once.
//
// Made by createInstance() (autoreleased) from "SettingsDialog_A"; shown as "SettingsDialog".
class SettingsDialog : public CCBDialog, public CCBBindings<SettingsDialog>, public engine::NodeLoaderListener {
public:
    ENGINE_CREATE_FUNC(SettingsDialog)
    // Autoreleased; null when the layout cannot be read.
    static SettingsDialog* createInstance();
    static const CCBMemberTable<SettingsDialog>& ccbMembers();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

    void onClose(engine::Ref* sender, engine::Control::EventType event);
    // These three act only on a touch that ends inside the button.
    void onMusic(engine::Ref* sender, engine::Control::EventType event);
    void onSounds(engine::Ref* sender, engine::Control::EventType event);
    void onRate(engine::Ref* sender, engine::Control::EventType event);
    void onHaptic(engine::Ref* sender, engine::Control::EventType event);
    // Guarded by the tap lock.
    void onRankings(engine::Ref* sender, engine::Control::EventType event);
    void onShare(engine::Ref* sender, engine::Control::EventType event);
    void onGMTest(engine::Ref* sender, engine::Control::EventType event);
    void onFeedback(engine::Ref* sender, engine::Control::EventType event);

    int getTapCount() const { return _tapCount; }

private:
    // One switch: its setting, its two sprite frames and its analytics (on: x000, off: x001).
    struct Switch {
        const char* setting;
        const char* onFrame;
        const char* offFrame;
        int analyticsOn;
        const char* analyticsName;
    };
    static const Switch kMusic;
    static const Switch kSounds;
    static const Switch kHaptic;

    SettingsDialog() = default;

    static bool isOn(const Switch& which);
    // The picture of the switch's state; nothing for a member the layout left empty.
    static void showState(engine::Sprite* sprite, const Switch& which, bool on);
    // Stores the new state at once, shows it and sends its analytics.
    static void turn(engine::Sprite* sprite, const Switch& which, bool on);

    CCBMember<engine::Scale9Sprite> frameS9Sprite;
    CCBMember<engine::Scale9Sprite> musicS9Sprite;
    CCBMember<engine::Sprite> musicSprite;
    CCBMember<engine::Scale9Sprite> soundsS9Sprite;
    CCBMember<engine::Sprite> soundsSprite;
    CCBMember<engine::Scale9Sprite> hapticS9Sprite;
    CCBMember<engine::Sprite> hapticSprite;
    CCBMember<engine::Scale9Sprite> giftS9Sprite;
    CCBMember<engine::Scale9Sprite> gift_1S9Sprite;
    CCBMember<engine::ControlButton> shareControl;
    int _tapCount = 0;
};
