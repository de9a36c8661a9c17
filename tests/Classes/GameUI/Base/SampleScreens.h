#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBDialog.h"
#include "GameUI/Base/CCBLayer.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/layout/TimelineDelegate.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ControlButton.h"

#include <functional>
#include <string>
#include <vector>

// Screens over the sample layouts, written the way the game's screens are. Each records what it
// is told in `journal` (shared, cleared by the fixture).
namespace samples {

extern std::vector<std::string> journal;

// A pop-up over "SampleDialog.ccbi": its use button is guarded by the tap lock while "tlUse" runs.
class SampleDialog : public CCBDialog,
                     public CCBBindings<SampleDialog>,
                     public engine::NodeLoaderListener,
                     public engine::TimelineDelegate {
public:
    ENGINE_CREATE_FUNC(SampleDialog)
    static SampleDialog* createInstance();
    static const CCBMemberTable<SampleDialog>& ccbMembers();

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& name, engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onNodeLoadFinished() override;
    void onEnter() override;
    void onExit() override;
    void completedAnimationSequenceNamed(const std::string& name) override;

    void onUse(engine::Ref* sender, engine::Control::EventType event);
    void cb1(engine::Node* sender);

    CCBMember<engine::LayerColor> m_shade;
    CCBMember<engine::Node> m_content;
    CCBMember<engine::Label> m_title;
    CCBMember<engine::Sprite> m_badge;
    CCBMember<engine::ControlButton> m_btnUse;

    int uses = 0;
    int callbacks = 0;
    bool closeWhenDone = false; // removes itself when "tl1" completes
};

// The same layout bound by a class whose badge member wants a label: the layout's sprite is of
// the wrong kind.
class SampleBadgeDialog : public CCBDialog, public CCBBindings<SampleBadgeDialog>, public engine::NodeLoaderListener {
public:
    ENGINE_CREATE_FUNC(SampleBadgeDialog)
    static const CCBMemberTable<SampleBadgeDialog>& ccbMembers();
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onUse(engine::Ref*, engine::Control::EventType) {}

    CCBMember<engine::Label> m_badge;
    CCBMember<engine::Label> m_title;
};

// A full-screen layer over "SampleLayer.ccbi", embedding a SampleCell.
class SampleCell;
class SampleLayer : public CCBLayer, public CCBBindings<SampleLayer>, public engine::NodeLoaderListener {
public:
    ENGINE_CREATE_FUNC(SampleLayer)
    static SampleLayer* createInstance();
    static const CCBMemberTable<SampleLayer>& ccbMembers();
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onStart(engine::Ref* sender, engine::Control::EventType event);

    CCBMember<engine::ControlButton> m_btnStart;
    CCBMember<engine::Node> m_fit;
    CCBMember<SampleCell> m_cell;
    int starts = 0;
};

// The embedded cell of "SampleCell.ccbi".
class SampleCell : public CCBLayer, public CCBBindings<SampleCell>, public engine::NodeLoaderListener {
public:
    ENGINE_CREATE_FUNC(SampleCell)
    static const CCBMemberTable<SampleCell>& ccbMembers();
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

    CCBMember<engine::Label> m_name;
};

} // namespace samples
