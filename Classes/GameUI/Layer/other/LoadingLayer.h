#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBLayer.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/scene/Label.h"
#include "engine/widgets/ProgressTimer.h"
#include "engine/scene/Sprite.h"

// The first screen, over "LoadingLayer.ccbi": a progress bar and a random tip while the start-up
// work runs over a fixed number of frames. On load it brings the player database up to date and
// enters the class names of the tables; on frame 20 it asks for the hero's skeletons, on frame 90
// it starts the UI-side state service and asks for the battle's skeletons (staged one file set per
// frame), and on frame 300 it hands over to the battle scene, which stays the running scene.
// Each step goes out as a "boot" event.
//
// Made by createInstance() (autoreleased); the first scene holds it and it leaves with that scene.
class LoadingLayer : public CCBLayer, public CCBBindings<LoadingLayer>, public engine::NodeLoaderListener {
public:
    static constexpr int kHeroResFrame = 20;
    static constexpr int kBattleResFrame = 90;
    static constexpr int kHandoverFrame = 300;
    static constexpr float kPercentPerFrame = 0.5f;
    // The tip sits this far below the label, in the system font at this size.
    static constexpr float kTipDrop = 50.0f;
    static constexpr float kTipFontSize = 25.0f;
    // Tips are drawn from the first rows only.
    static constexpr int kTipRows = 7;
    static constexpr int kLabelZOrder = 1000;
    // The analytics event of a first launch.
    static constexpr int kFirstLaunchEvent = 10601;

    ENGINE_CREATE_FUNC(LoadingLayer)
    // Autoreleased; null when the layout cannot be read.
    static LoadingLayer* createInstance();
    static const CCBMemberTable<LoadingLayer>& ccbMembers();

    // The start-up steps of a first screen: the player database brought up to date (its row-0
    // version published for the host), the table class names entered, the music preloaded.
    // False, after one log line and a "boot" "fatal" event, when the databases cannot be opened.
    static bool runStartUpSteps();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void startLoading() { loading(); }
    // The work of the current frame count (frames 20, 90 and 300; nothing on others).
    void loading();

    int getFrameCount() const { return _frames; }
    float getPercentage() const { return _percentage; }
    // Owned by the screen's tree; null before the layout is loaded.
    engine::ProgressTimer* getProgressBar() const { return _progressBar; }
    engine::Label* getLoadingLabel() const { return loadingLabel; }
    // The tip label (a child of the label's parent), or null when no tip was shown.
    engine::Label* getTipLabel() const { return _tipLabel; }
    // False when the databases could not be opened: the screen then does no frame work.
    bool getStarted() const { return _started; }

private:
    LoadingLayer() = default;

    void showTip();
    void watchStaging();
    void handOver();
    void sendFirstLaunch();

    CCBMember<engine::Sprite> loadingSprite;
    CCBMember<engine::Label> loadingLabel;
    int _frames = 0;
    float _percentage = 0.0f;
    engine::ProgressTimer* _progressBar = nullptr; // held by the tree
    engine::Label* _tipLabel = nullptr;            // held by the tree
    bool _started = false;
    // The staged loader's finished runs when the battle's skeletons were asked for; -1 before.
    int _stagingsBefore = -1;
    bool _handedOver = false;
};
