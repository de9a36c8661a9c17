/*
 * Tests the opening notice, which gives way to the loading screen when its own timeline ends, and
 * the member binding of the friends page. The notice tests keep the first scene's pointer, step
 * frames and compare, since the handover replaces the running scene.
 */
#include "support/game/ScreenKit.h"

#include "GameUI/Layer/other/AdviceDialog.h"
#include "GameUI/Layer/other/FriendsLayer.h"
#include "GameUI/Layer/other/LoadingLayer.h"

#include "engine/layout/TimelineManager.h"
#include "engine/scene/Director.h"

namespace {

using AdviceAndFriendsTest = testsupport::ScreenKit;

// Looks in the director's running scene, so it finds the loading screen only after the scene
// change.
LoadingLayer* runningLoadingLayer()
{
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!running) return nullptr;
    for (engine::Node* child : running->getChildren()) {
        if (auto* loading = dynamic_cast<LoadingLayer*>(child)) return loading;
    }
    return nullptr;
}

TEST_F(AdviceAndFriendsTest, TheEndOfTheNoticeHandsOverToTheLoadingScreenAndNoOtherTimelineDoes)
{
    AdviceDialog* notice = open<AdviceDialog>("AdviceDialog");
    ASSERT_NE(notice, nullptr);
    engine::Scene* first = scene();
    notice->getCCBAnimationManager()->runAnimationsForSequenceNamed("tlAdvice_fade");
    // A different timeline is run to its end first, to show that the name of the ended timeline is
    // checked.
    runFrames(40);
    EXPECT_EQ(scene(), first) << "another timeline's end changes nothing";
    EXPECT_EQ(runningLoadingLayer(), nullptr);
    notice->getCCBAnimationManager()->runAnimationsForSequenceNamed("tlAdvice");
    // 119 frames stop just short of the end; the three after them cross it.
    runFrames(119);
    EXPECT_EQ(scene(), first);
    runFrames(3);
    EXPECT_NE(scene(), first);
    EXPECT_NE(runningLoadingLayer(), nullptr);
}

TEST_F(AdviceAndFriendsTest, TheNoticePlaysItsTimelineByItself)
{
    engine::Scene* first = scene();
    ASSERT_NE(open<AdviceDialog>("AdviceDialog"), nullptr);
    runFrames(125);
    EXPECT_NE(scene(), first);
    EXPECT_NE(runningLoadingLayer(), nullptr);
}

TEST_F(AdviceAndFriendsTest, TheFriendsPageBindsBothMembers)
{
    FriendsLayer* page = open<FriendsLayer>("FriendsLayer");
    ASSERT_NE(page, nullptr);
    // An empty list means that each member the layout should bind was found.
    EXPECT_EQ(FriendsLayer::ccbMembers().emptyMembers(page), std::vector<std::string>{});
    EXPECT_EQ(page->getBestLabel(), find("FriendsLayer/bestLabel"));
    EXPECT_EQ(page->getFriendsLayer(), find("FriendsLayer/friendsLayer"));
}

} // namespace
