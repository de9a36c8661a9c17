/*
 * Checks the toast and the three prompt overlays on a running scene by counting frames and looking
 * at the scene's children. A toast gets its text, is added through SceneManager and removes itself
 * when its automatic timeline ends, so its parent and the child count tell whether it is still up.
 * Taps are injected at a sample layer's button underneath to see whether the toast lets them
 * through.
 */
#include "PopupFixture.h"

#include "Classes/GameUI/Base/SampleScreens.h"
#include "GameUI/Layer/other/GetDialog.h"
#include "GameUI/Layer/other/PromptDialog.h"
#include "GameUI/Layer/other/PromptLayer.h"
#include "GameUI/Layer/other/Prompt_2Layer.h"
#include "GameUI/Layer/other/Prompt_3Layer.h"
#include "Service/Game/SceneManager.h"

#include "engine/events/InputInjector.h"
#include "engine/layout/TimelineManager.h"
#include "engine/scene/Scene.h"

namespace {

using PromptDialogTest = testsupport::PopupFixture;

// The toast's automatic timeline is 1.5 s.
const int kToastFrames = 90;
const engine::Vec2 kStartButton(360, 200); // the sample layer's start button

// The message is set before the toast joins the scene. A failed creation is reported here and
// returned as null, so callers still have to check the pointer before using it.
PromptDialog* showToast(const std::string& text)
{
    PromptDialog* toast = PromptDialog::createInstance();
    EXPECT_NE(toast, nullptr);
    if (!toast) return nullptr;
    toast->showMessage(text);
    SceneManager::getInstance()->addNodeToScene("PromptDialog", toast);
    return toast;
}

TEST_F(PromptDialogTest, ToastSwallowsTapsUntilItsTimelineHasPlayed)
{
    samples::SampleLayer* layer = samples::SampleLayer::createInstance();
    ASSERT_NE(layer, nullptr);
    SceneManager::getInstance()->addNodeToScene("SampleLayer", layer);
    // A tap before the toast exists proves that the button can be reached, so the unchanged count
    // later is the toast's doing.
    input()->tap(kStartButton);
    ASSERT_EQ(layer->starts, 1);

    PromptDialog* toast = showToast("videoFail");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->getLocalZOrder(), 20000);
    input()->tap(kStartButton);
    EXPECT_EQ(layer->starts, 1) << "the toast took the tap";
    // Stops at frame 89 of 90 to catch a toast that leaves too early; the single frame after it
    // must then remove it.
    runFrames(kToastFrames - 1);
    EXPECT_EQ(toast->getParent(), scene()) << "still on screen one frame before its timeline ends";
    runFrames(1);
    // The one child left is the sample layer.
    EXPECT_EQ(scene()->getChildrenCount(), 1u) << "the toast removed itself";
    input()->tap(kStartButton);
    EXPECT_EQ(layer->starts, 2);
}

TEST_F(PromptDialogTest, ToastIsDrawnBelowTheRewardPopUp)
{
    GetDialog* reward = GetDialog::createInstance();
    ASSERT_NE(reward, nullptr);
    reward->getGold(5);
    // The pop-up is added first, so order of arrival alone would put the toast on top; only a
    // higher z order of the pop-up gives the result below.
    SceneManager::getInstance()->addNodeToScene("GetDialog", reward);
    PromptDialog* toast = showToast("later");
    ASSERT_NE(toast, nullptr);
    // Children may stay in the order they were added until they are sorted, so the sort is forced
    // before positions are compared.
    scene()->sortAllChildren();
    const auto& children = scene()->getChildren();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children.at(0), toast) << "drawn first, so below";
    EXPECT_EQ(children.at(1), reward);
}

// The first toast starts at frame 0 and the second at frame 30. Sixty more frames bring the first
// to its end at 90 with the second only at 60, and a last thirty finish that one as well.
TEST_F(PromptDialogTest, TwoToastsEachEndWithTheirOwnTimeline)
{
    PromptDialog* first = showToast("one");
    runFrames(30);
    PromptDialog* second = showToast("two");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    scene()->sortAllChildren();
    EXPECT_EQ(scene()->getChildren().at(1), second) << "the later toast is on top";
    runFrames(kToastFrames - 30);
    ASSERT_EQ(scene()->getChildrenCount(), 1u);
    EXPECT_EQ(scene()->getChildren().at(0), second);
    EXPECT_EQ(second->getGiftLabel()->getString(), "two");
    runFrames(30);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
}

TEST_F(PromptDialogTest, InternetTimelineEndingKeepsTheToast)
{
    PromptDialog* toast = showToast("waiting");
    ASSERT_NE(toast, nullptr);
    // Replaces the automatic timeline before it can end. The toast then outlasts twice its usual
    // time, 180 frames, as the end of tlInternet does not remove it.
    ASSERT_TRUE(toast->getCCBAnimationManager()->runAnimationsForSequenceNamed("tlInternet"));
    runFrames(kToastFrames * 2);
    EXPECT_EQ(toast->getParent(), scene()) << "only someone else removes it now";
    // Calls the timeline callback by hand: the name tlPrompt is what triggers the removal, even
    // though that timeline is not the one that was running.
    toast->completedAnimationSequenceNamed("tlPrompt");
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
}

struct MessageCase {
    bool isLong;
    float size;
};

class PromptMessageTest : public testsupport::PopupFixture, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(PromptMessageTest, TextGoesToTheLabelAndLongTextsAreSmaller)
{
    PromptDialog* toast = PromptDialog::createInstance();
    ASSERT_NE(toast, nullptr);
    ASSERT_NE(toast->getGiftLabel(), nullptr);
    // Both cases send the same text, so a difference in font size can come only from the method
    // chosen.
    const std::string text = "A reward waits for you";
    if (GetParam().isLong) {
        toast->showLongMessage(text);
    } else {
        toast->showMessage(text);
    }
    EXPECT_EQ(toast->getGiftLabel()->getString(), text);
    EXPECT_FLOAT_EQ(toast->getGiftLabel()->getBMFontSize(), GetParam().size);
}

// The layout's font is 40 units high.
INSTANTIATE_TEST_SUITE_P(Messages, PromptMessageTest,
                         ::testing::Values(MessageCase{false, 40.0f}, MessageCase{true, 80.0f}));

TEST_F(PromptDialogTest, OverlaysStretchTheirFramesAndRaiseThePromptFlagOnEntry)
{
    Prompt_2Layer* second = Prompt_2Layer::createInstance();
    Prompt_3Layer* third = Prompt_3Layer::createInstance();
    PromptLayer* first = PromptLayer::createInstance();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(third, nullptr);
    EXPECT_NE(third->getPromptNode(), nullptr);
    // The insets are read right after creation, before any overlay is on the scene, so clearing
    // them cannot depend on entry.
    for (engine::Scale9Sprite* frame : {second->getFlash1(), second->getFlash2(), third->getFlash1(), third->getFlash2()}) {
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->getCapInsets().equals(engine::Rect(0, 0, 0, 0))) << "the layout's insets are 4, 4, 8, 8";
    }
    for (CCBBase* overlay : std::initializer_list<CCBBase*>{first, second, third}) {
        EXPECT_FALSE(overlay->getIsPrompt());
        // The scene is already running, so adding the overlay makes it enter at once, and the flag
        // has to change from false to true without a frame in between.
        scene()->addChild(overlay);
        EXPECT_TRUE(overlay->getIsPrompt());
    }
}

} // namespace
