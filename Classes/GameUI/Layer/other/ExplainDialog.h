#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBDialog.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/scene/Label.h"
#include "engine/widgets/Scale9Sprite.h"

// The rules of a game mode (and of the production rooms), one page of its layout chosen by the
// timeline its opener runs ("tlHeadshot", "tlEscape", "tlBalloon"). The rule texts are written on
// load; "headshotLabel" keeps the layout's own. "onOk" goes on by closeNextCross (1: the next level
// is built, 2: the run-end screen with the run's score reset, 0: nothing) and then closes. Shown
// as "ExplainDialog".
//
// createInstance() reads "ExplainDialog.ccbi" (autoreleased; null when it cannot be read).
class ExplainDialog : public CCBDialog, public CCBBindings<ExplainDialog>, public engine::NodeLoaderListener {
public:
    static constexpr int kGoOnNothing = 0;
    static constexpr int kGoOnNextLevel = 1;
    static constexpr int kGoOnRunEnd = 2;
    static constexpr float kEscapeWidth = 415.0f;
    static constexpr float kEscapeHeight = 301.0f;

    static const char* const kEscapeRules;
    static const char* const kBalloonRules;
    static const char* const kEscapeBossRules;
    static const char* const kHeadshotBossRules;
    static const char* const kProduceRules;

    ENGINE_CREATE_FUNC(ExplainDialog)
    static ExplainDialog* createInstance();
    // Made, named and shown as "ExplainDialog" and turned to the page of `timeline` (borrowed; null when it
    // cannot be made).
    static ExplainDialog* show(const char* timeline);
    static const CCBMemberTable<ExplainDialog>& ccbMembers();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onEnter() override;

    int getCloseNextCross() const { return _closeNextCross; }
    void setCloseNextCross(int next) { _closeNextCross = next; }

    // The network notice page ("tlInternet_2") with an empty per-second tick on the dialog.
    void initNetWorkTip();

    void onOk(engine::Ref* sender, engine::Control::EventType event);

private:
    ExplainDialog() = default;

    void writeRules();
    void goOn();

    CCBMember<engine::Scale9Sprite> frame_1S9Sprite;
    CCBMember<engine::Scale9Sprite> frame_2S9Sprite;
    CCBMember<engine::Scale9Sprite> continueS9Sprite;
    CCBMember<engine::Label> escapeLabel;
    CCBMember<engine::Label> headshotLabel;
    CCBMember<engine::Label> balloonLabel;
    CCBMember<engine::Label> escape_2Label;
    CCBMember<engine::Label> headshot_2Label;
    CCBMember<engine::Label> additionalLabel;
    int _closeNextCross = kGoOnNothing;
};
