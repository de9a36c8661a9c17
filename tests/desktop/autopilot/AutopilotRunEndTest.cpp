#include "Classes/GameUI/Layer/other/PopupFixture.h"

#include "autopilot/Autopilot.h"

#include "GameUI/Layer/Battle/GoldDialog.h"
#include "GameUI/Layer/Battle/RunEndScreens.h"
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
    for (engine::Node* child : std::vector<engine::Node*>(scene()->getChildren().begin(), scene()->getChildren().end()))
        child->removeFromParent();
    RunEndScreens::openBalloonGold();
    runFrames(30);
    Autopilot balloon;
    balloon.beforeFrame(62);
    EXPECT_EQ(firstPress(), "onNothanks");
}

} // namespace
