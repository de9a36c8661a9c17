#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBDialog.h"
#include "GameUI/Base/CCBMemberTable.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/layout/TimelineDelegate.h"

#include <string>

// The empty pop-up embedded in the battle screen as "startCCB" ("StartDialog.ccbi"). Unlike other
// pop-ups it lets taps through to the battle layer below. It has no members or handlers.
class StartDialog : public CCBDialog,
                    public CCBBindings<StartDialog>,
                    public engine::NodeLoaderListener,
                    public engine::TimelineDelegate {
public:
    ENGINE_CREATE_FUNC(StartDialog)
    // Autoreleased; null when the layout cannot be read. The battle screen embeds the layout instead.
    static StartDialog* createInstance();
    static const CCBMemberTable<StartDialog>& ccbMembers();

    // The touch listener stops swallowing.
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    // Sets the prompt flag and becomes the delegate of its timelines.
    void onEnter() override;
    void onExit() override;
    void completedAnimationSequenceNamed(const std::string&) override {}

private:
    StartDialog() = default;
};
