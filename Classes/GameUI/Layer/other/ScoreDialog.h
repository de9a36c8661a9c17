#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBDialog.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/scene/Layer.h"
#include "engine/widgets/Scale9Sprite.h"

namespace skeleton {
class Armature;
}

// The rating prompt: two heroes posing (the second mirrored) over "rate" and "no thanks". Rating
// stores "clickRate" 1, which stops the lucky wheel from asking again. Opened by the settings
// screen and the wheel.
//
// Made by createInstance() (autoreleased) from "ScoreDialog"; shown as "ScoreDialog".
class ScoreDialog : public CCBDialog, public CCBBindings<ScoreDialog>, public engine::NodeLoaderListener {
public:
    static constexpr int kFirstHero = 10505;
    static constexpr int kSecondHero = 10206;
    static constexpr float kHeroScale = 2.0f;

    ENGINE_CREATE_FUNC(ScoreDialog)
    // Autoreleased; null when the layout cannot be read.
    static ScoreDialog* createInstance();
    static const CCBMemberTable<ScoreDialog>& ccbMembers();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    // Poses the two heroes (a hero without a row is skipped after one log line).
    void onEnter() override;

    void onThanks(engine::Ref* sender, engine::Control::EventType event);
    void onSure(engine::Ref* sender, engine::Control::EventType event);

    // Not retained for the caller; null when not posed.
    skeleton::Armature* getFirstHero() const { return _firstHero; }
    skeleton::Armature* getSecondHero() const { return _secondHero; }

private:
    ScoreDialog() = default;

    // The hero's pose in `holder`, or null.
    static skeleton::Armature* pose(int heroId, engine::Node* holder, float scaleX);

    CCBMember<engine::Node> shareNode;
    CCBMember<engine::Node> role_1Node;
    CCBMember<engine::Node> role_2Node;
    CCBMember<engine::Layer> friendsLayer;
    CCBMember<engine::Scale9Sprite> thanksS9Sprite;
    CCBMember<engine::Scale9Sprite> sureS9Sprite;
    skeleton::Armature* _firstHero = nullptr;  // owned by its display, a child of role_1Node
    skeleton::Armature* _secondHero = nullptr; // owned by its display, a child of role_2Node
};
