/*
 * Plays the autopilot through two screens that can end a run, the gold pop-up and the prize wheel,
 * and checks its choices through the "autopilot" events it logs. Each test opens a screen with
 * RunEndScreens, then alternates beforeFrame, where the pilot may tap, with runFrames, where the
 * game reacts. The fixture's scene and event record are shared by all steps of a test, so they are
 * emptied between scenarios.
 */
#include "Classes/GameUI/Layer/other/PopupFixture.h"

#include "autopilot/Autopilot.h"

#include "GameUI/Layer/Battle/GoldDialog.h"
#include "GameUI/Layer/Battle/RunEndScreens.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/SceneManager.h"

#include "engine/scene/Scene.h"

#include <string>

namespace {

class AutopilotRunEndTest : public testsupport::PopupFixture {
protected:
    // The button the autopilot pressed on its first tap ("" for none).
    std::string firstPress() const
    {
        const std::vector<engine::EventFields> lines = eventsNamed("autopilot");
        return lines.empty() ? "" : field(lines[0], "button").asString();
    }
};

TEST_F(AutopilotRunEndTest, TheGoldPopUpIsLeftByOkInTheFirstGiftAndByNoThanksAfterABalloonRun)
{
    RunEndScreens::openGoldGift();
    runFrames(30);
    Autopilot pilot;
    pilot.beforeFrame(31);
    EXPECT_EQ(firstPress(), "onOk") << "the first gift has no onNothanks";
    runFrames(1);
    EXPECT_EQ(setting("SignInFirst2"), 1);

    events.clear();
    // The loop walks a copy of the child list because removeFromParent changes the list itself.
    for (engine::Node* child : std::vector<engine::Node*>(scene()->getChildren().begin(), scene()->getChildren().end()))
        child->removeFromParent();
    RunEndScreens::openBalloonGold();
    runFrames(30);
    Autopilot balloon;
    balloon.beforeFrame(62);
    EXPECT_EQ(firstPress(), "onNothanks");
}

TEST_F(AutopilotRunEndTest, TheWheelIsSpunAndItsFollowUpDeclined)
{
    BattleService::getInstance()->setGameMode(GAME_MODE_STAGE);
    ASSERT_NE(RunEndScreens::openWheel(), nullptr);
    Autopilot pilot;
    int frame = 1;
    // The limit of 900 frames ends the loop if the wheel never closes; the check below then fails
    // instead of the test hanging.
    for (; frame < 900 && scene()->getChildByTag(RunEndScreens::kWheelTag); ++frame) {
        pilot.beforeFrame(frame);
        runFrames(1);
    }
    EXPECT_EQ(scene()->getChildByTag(RunEndScreens::kWheelTag), nullptr) << "still on the wheel after " << frame;
    std::vector<std::string> pressed;
    for (const engine::EventFields& line : eventsNamed("autopilot")) {
        ASSERT_NE(field(line, "do").asString(), "stuck");
        const std::string button = field(line, "button").asString();
        // Repeated presses of one button in a row count once, so only the order of different
        // buttons matters.
        if (pressed.empty() || pressed.back() != button) pressed.push_back(button);
    }
    EXPECT_EQ(pressed, (std::vector<std::string>{"onReward", "onNothanks"}));
    EXPECT_EQ(eventsNamed("run_flow").size(), 2u) << "the next level and its shield guide";
}

} // namespace
