#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBDialog.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/widgets/Scale9Sprite.h"

namespace skeleton {
class Armature;
}
class RoleInfo;

// The hero-obtained pop-up over "Get_HeroDialog.ccbi": announces a new hero, grants it at once and
// lets the player take it into battle (onUse) or not (onNothanks). The caller makes it, calls
// getRole or getHolidayRole, optionally setCloseWithNextCross(true), and adds it through
// SceneManager. With close-with-next-cross set, either button also starts the next level.
class Get_HeroDialog : public CCBDialog, public CCBBindings<Get_HeroDialog>, public engine::NodeLoaderListener {
public:
    // Up to this game level a hero granted here starts at kEarlyHeroLevel, later at level 1.
    static constexpr int kEarlyGameLevel = 8;
    static constexpr int kEarlyHeroLevel = 10;
    static constexpr float kGlowSwitchSeconds = 1.0f;

    ENGINE_CREATE_FUNC(Get_HeroDialog)
    // Autoreleased; null when the layout cannot be read.
    static Get_HeroDialog* createInstance();
    static const CCBMemberTable<Get_HeroDialog>& ccbMembers();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

    virtual int getRoleId() const { return _roleId; }
    virtual void setRoleId(int heroId) { _roleId = heroId; }
    virtual bool getCloseWithNextCross() const { return _closeWithNextCross; }
    virtual void setCloseWithNextCross(bool close) { _closeWithNextCross = close; }

    // The hero owned at level 10 up to game level 8, level 1 from 9 on; glow "huode_2"; analytics.
    void getRole(int heroId);
    // The holiday variant: "tlGet_Hero_Halloween", glow "huode_3", level 1 whatever the game level.
    void getHolidayRole(int heroId);

    // Takes the hero into battle, then closes (starting the next level when asked to).
    void onUse(engine::Ref* sender, engine::Control::EventType event);
    // Closes (starting the next level when asked to).
    void onNothanks(engine::Ref* sender, engine::Control::EventType event);

    skeleton::Armature* getHeroArmature() const { return _heroArmature; }
    skeleton::Armature* getGlowArmature() const { return _glowArmature; }
    engine::Scale9Sprite* getUseSprite() const { return useS9Sprite; }
    engine::Node* getRoleNode() const { return roleNode; }

private:
    Get_HeroDialog() = default;

    // The glow `name` playing "wait_1", switched to "wait_2" one second later.
    void showGlow(const char* name);
    // The hero's screen armature in roleNode, remembered as the hero armature.
    void showHero(RoleInfo* hero);
    void closeDialog();

    CCBMember<engine::Scale9Sprite> useS9Sprite;
    CCBMember<engine::Node> roleNode;
    CCBMember<engine::Node> flashNode;
    // Owned by their displays (children of roleNode and flashNode).
    skeleton::Armature* _heroArmature = nullptr;
    skeleton::Armature* _glowArmature = nullptr;
    int _roleId = 0;
    bool _closeWithNextCross = false;
};
