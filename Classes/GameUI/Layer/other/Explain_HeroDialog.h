#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBDialog.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/scene/Label.h"
#include "engine/widgets/Scale9Sprite.h"

#include <string>

namespace skeleton {
class Armature;
}

// A notice with one text (a locked feature, a newly unlocked mode, the shield, a tried-out hero in
// a challenge mode), optionally with the shield hero's skeleton. Both buttons re-enable the home
// hub's taps ("change_click" 0) and close it; "onOk" asks the hub to start the notice's special
// mode when it has one, "onClose" always asks for the stage mode ("home_goto_special_mode" 1).
// Shown as "Explain_HeroDialog".
//
// createInstance() reads "Explain_HeroDialog.ccbi", whose root declares the layout class
// "ExplainDialog" (autoreleased; null when it cannot be read).
class Explain_HeroDialog : public CCBDialog,
                           public CCBBindings<Explain_HeroDialog>,
                           public engine::NodeLoaderListener {
public:
    static constexpr int kRoleZOrder = 99;
    static constexpr const char* kShieldArmature = "hudun_ui_1001";

    ENGINE_CREATE_FUNC(Explain_HeroDialog)
    static Explain_HeroDialog* createInstance();
    // Made, named and shown as "Explain_HeroDialog" with initData(text, type) and, when `timeline` is not
    // empty, that timeline run (borrowed; null when it cannot be made).
    static Explain_HeroDialog* show(const std::string& text, int type, const std::string& timeline);
    static const CCBMemberTable<Explain_HeroDialog>& ccbMembers();
    // Fills the home hub's entry for this notice: show() with "tlExplain" when asked to run it.
    static void installScreenLink();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

    // "contentLabel" shows `text`; a type above 0 becomes the special mode.
    void initData(const std::string& text, int type);
    // The shield hero "hudun_ui_1001" playing "wait_1_1" on the UI clock, display scaled by 2, in
    // "roleNode" at z-order 99 (nothing, after a log line, when it cannot be built).
    void addArmRole();

    void onOk(engine::Ref* sender, engine::Control::EventType event);
    void onClose(engine::Ref* sender, engine::Control::EventType event);

    int getSpecialMode() const { return _specialMode; }
    skeleton::Armature* getRoleArmature() const { return _roleArmature; }

private:
    Explain_HeroDialog() = default;

    void closeAsking(int mode);

    CCBMember<engine::Scale9Sprite> frameS9Sprite;
    CCBMember<engine::Scale9Sprite> continueS9Sprite;
    CCBMember<engine::Label> contentLabel;
    CCBMember<engine::Node> roleNode;
    int _specialMode = 0;
    skeleton::Armature* _roleArmature = nullptr;
};
