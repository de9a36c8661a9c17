#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBDialog.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ProgressTimer.h"
#include "engine/widgets/Scale9Sprite.h"

#include <array>

namespace skeleton {
class Armature;
class EventObject;
} // namespace skeleton
class Marvel_2Layer;

// The seven-day event screen: a strip of seven day tabs, the two task rows of the chosen day, one
// reward button per day (days 1 to 6 pay the day's hero pieces once both task rewards were taken;
// day 7 opens the lucky draw) with a bar of the days taken, the event hero 11401 and the gold.
//
// Made by createInstance() (autoreleased); shown as "MarvelDialog".
class MarvelDialog : public CCBDialog, public CCBBindings<MarvelDialog>, public engine::NodeLoaderListener {
public:
    static constexpr int kDays = 7;
    static constexpr int kHeroId = 11401;

    ENGINE_CREATE_FUNC(MarvelDialog)
    ~MarvelDialog() override;
    // Autoreleased; null when the layout cannot be read.
    static MarvelDialog* createInstance();
    static const CCBMemberTable<MarvelDialog>& ccbMembers();
    // The bar's percentage for `taken` days of `days`: clamped to 0..100, 0 for no days.
    static float percentOf(int taken, int days);

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onEnter() override;
    void onExit() override;

    void updateData(engine::Ref* sender = nullptr);
    void changeDayPage(engine::Ref* payload);
    void armatureComplete(const skeleton::EventObject& event);
    void delayChangeDay(float) {}

    void onReturn(engine::Ref* sender, engine::Control::EventType event);
    void onDay_1(engine::Ref* sender, engine::Control::EventType event) { takeDay(1); }
    void onDay_2(engine::Ref* sender, engine::Control::EventType event) { takeDay(2); }
    void onDay_3(engine::Ref* sender, engine::Control::EventType event) { takeDay(3); }
    void onDay_4(engine::Ref* sender, engine::Control::EventType event) { takeDay(4); }
    void onDay_5(engine::Ref* sender, engine::Control::EventType event) { takeDay(5); }
    void onDay_6(engine::Ref* sender, engine::Control::EventType event) { takeDay(6); }
    void onDay_7(engine::Ref* sender, engine::Control::EventType event);
    void onLeft(engine::Ref*, engine::Control::EventType) {}
    void onRight(engine::Ref*, engine::Control::EventType) {}

    engine::ProgressTimer* getProgressBar() const { return _progressBar; }
    Marvel_2Layer* getTaskRow(int taskNo) const { return taskNo == 1 ? _taskRow1 : _taskRow2; }
    skeleton::Armature* getRoleArmature() const { return _roleArmature; }

private:
    MarvelDialog() = default;

    void buildHero();
    void buildTabs();
    void takeDay(int day);
    void releaseHero();
    engine::Sprite* dayFace(int day) const;
    engine::Sprite* pieceFace(int day) const;
    engine::Node* tick(int day) const;

    CCBMember<engine::Scale9Sprite> bgS9Sprite;
    CCBMember<engine::Scale9Sprite> bg_2S9Sprite;
    CCBMember<engine::Node> roleNode;
    CCBMember<engine::Label> goldLabel;
    CCBMember<engine::Layer> dayLayer;
    CCBMember<engine::Layer> taskLayer;
    CCBMember<engine::Sprite> bg_1Sprite, bg_2Sprite, bg_3Sprite, bg_4Sprite, bg_5Sprite, bg_6Sprite, bg_7Sprite;
    CCBMember<engine::Sprite> fragment_1Sprite, fragment_2Sprite, fragment_3Sprite, fragment_4Sprite,
        fragment_5Sprite, fragment_6Sprite;
    CCBMember<engine::Node> day_1Node, day_2Node, day_3Node, day_4Node, day_5Node, day_6Node, day_7Node;
    CCBMember<engine::Sprite> daySprite;

    skeleton::Armature* _roleArmature = nullptr; // retained
    int _soundEffectId = -1;
    Marvel_2Layer* _taskRow1 = nullptr; // children of taskLayer
    Marvel_2Layer* _taskRow2 = nullptr;
    std::array<bool, kDays + 1> _dayReady{};
    CCBMember<engine::ProgressTimer> _progressBar;
};
