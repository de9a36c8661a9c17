#pragma once

#include "GameUI/Base/CCBBindings.h"
#include "GameUI/Base/CCBDialog.h"
#include "GameUI/Base/CCBMember.h"
#include "GameUI/Base/CCBMemberTable.h"

#include "engine/layout/NodeLoaderListener.h"
#include "engine/layout/TimelineDelegate.h"
#include "engine/scene/Label.h"

#include <string>

// The toast: a short message pop-up over "PromptDialog.ccbi" that goes away by itself when its
// timeline has played. Callers make it with createInstance(), set the text with showMessage (or
// showLongMessage) and add it as "PromptDialog" through SceneManager. While it is on screen it
// swallows every tap (it is a pop-up).
class PromptDialog : public CCBDialog,
                     public CCBBindings<PromptDialog>,
                     public engine::NodeLoaderListener,
                     public engine::TimelineDelegate {
public:
    // The timeline that ends without closing the toast.
    static constexpr const char* kKeepTimeline = "tlInternet";
    // The bitmap-font size of texts that would not fit at the layout's size.
    static constexpr float kLongMessageSize = 80.0f;

    ENGINE_CREATE_FUNC(PromptDialog)
    // Autoreleased; null when the layout cannot be read.
    static PromptDialog* createInstance();
    // A toast of the info text `infoKey` shown as "PromptDialog"; nothing when it cannot be made.
    static void showInfoText(const std::string& infoKey);
    static const CCBMemberTable<PromptDialog>& ccbMembers();

    void onNodeLoaded(engine::Node*, engine::NodeLoader*) override {}
    void onEnter() override;
    void onExit() override;
    // Any timeline but "tlInternet" ending removes the toast from its parent.
    void completedAnimationSequenceNamed(const std::string& name) override;

    void showMessage(const std::string& text);
    void showLongMessage(const std::string& text);

    engine::Label* getGiftLabel() const { return giftLabel; }

private:
    PromptDialog() = default;

    CCBMember<engine::Label> giftLabel;
};
