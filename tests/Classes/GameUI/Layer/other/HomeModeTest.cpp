/*
 * Checks how the hub changes game mode, through its mode buttons, the chooser and posted
 * notifications. A press on an open mode posts "change_challenge", and the hub's handler for that
 * post saves the mode, updates BattleService and starts the button and background animations; a
 * locked mode shows a notice or prompt instead. The mode therefore lives in two places, the
 * "gameMode" setting and BattleService, and the tests compare both because some paths change only
 * the second. Frames are run by hand to look at the layout before and after an animation ends.
 */
#include "HomeFixture.h"

#include "Dao/DictionaryDao.h"
#include "GameUI/Layer/other/ChallengeDialog.h"
#include "GameUI/Layer/other/HomeDialog.h"
#include "GameUI/Layer/other/PlaceholderDialog.h"
#include "Service/Game/BattleService.h"
#include "Util/NotificationPayload.h"

namespace {

class HomeModeTest : public testsupport::HomeFixture {
protected:
    // Keeps each write to the key in order, repeats included, so comparing with a one-element list
    // also proves that the value was not saved twice.
    std::vector<std::string> writesOf(const std::string& key) const
    {
        std::vector<std::string> values;
        for (const testsupport::SettingEvent& write : settingsWritten()) {
            if (write.key == key) values.push_back(write.value);
        }
        return values;
    }
    // Returns a copy, so a position taken before an animation can be compared with the one after
    // it. The member must exist in the hub's layout, as the result of find is used unchecked.
    engine::Vec2 at(const std::string& member) { return find("HomeDialog/" + member)->getPosition(); }
};

TEST_F(HomeModeTest, ALockedModeShowsItsNoticeAndTheModeStays)
{
    // No unlock flag is set, so mode 2 is still locked and the press ends at the notice.
    ASSERT_NE(openHome(), nullptr);
    EXPECT_TRUE(press("HomeDialog/escapeControl"));
    auto* notice = dynamic_cast<PlaceholderDialog*>(shown("Explain_HeroDialog"));
    ASSERT_NE(notice, nullptr);
    const std::string text = DictionaryDao::getInstance()->findInfoStringValue("lockMode2");
    EXPECT_EQ(notice->getCalls(), std::vector<std::string>{"initData(" + text + ", 0)"});
    EXPECT_EQ(notice->getTimelines(), std::vector<std::string>{"tlExplain"});
    EXPECT_EQ(BattleService::getInstance()->getGameMode(), 1);
    EXPECT_TRUE(postsNamed("change_challenge").empty());
}

TEST_F(HomeModeTest, AnOpenModeIsSavedThroughTheHubsOwnSwitch)
{
    setSetting("unLockMode2", 1);
    // Set before openHome, which takes the mode from the settings only while the service holds 0.
    BattleService::getInstance()->setGameMode(1);
    ASSERT_NE(openHome(), nullptr);
    runFrames(15);
    EXPECT_EQ(at("checkpointControl"), engine::Vec2(110, 62)) << "mode 1 selected on entry";
    clearRecords();
    EXPECT_TRUE(press("HomeDialog/escapeControl"));
    ASSERT_EQ(postsNamed("change_challenge").size(), 1u);
    EXPECT_EQ(postsNamed("change_challenge")[0].payload, 2);
    EXPECT_EQ(writesOf("gameMode"), std::vector<std::string>{"2"}) << "saved once, by the switch";
    EXPECT_EQ(BattleService::getInstance()->getGameMode(), 2);
    // The move is sampled twice: after 6 frames the button has not arrived, after 6 + 9 = 15 it
    // has.
    runFrames(6);
    EXPECT_NE(at("escapeControl"), engine::Vec2(110, 62)) << "still on its way";
    runFrames(9);
    EXPECT_EQ(at("escapeControl"), engine::Vec2(110, 62));
    EXPECT_EQ(at("checkpointControl"), engine::Vec2(80, 62));
    EXPECT_EQ(at("headshotControl"), engine::Vec2(80, 62));

    clearRecords();
    EXPECT_TRUE(press("HomeDialog/escapeControl"));
    EXPECT_TRUE(postsNamed("change_challenge").empty()) << "the current mode posts nothing";
    // The mode is changed behind the hub's back, so the buttons are still laid out for mode 2. The
    // press on mode 1 posts nothing even so, which shows that the check uses BattleService's mode
    // and not the layout.
    BattleService::getInstance()->setGameMode(1);
    EXPECT_TRUE(press("HomeDialog/checkpointControl"));
    EXPECT_TRUE(postsNamed("change_challenge").empty()) << "mode 1 already";
}

TEST_F(HomeModeTest, TestModeStartsRunsFromTheModeButtons)
{
    setSetting("gameMode", 3);
    setSetting("unLockMode3", 1);
    // In this mode onStart and headshotControl set the mode and save it directly, with no
    // "change_challenge" post. Starting from a stored 3, onStart has to bring both copies to 1,
    // and headshotControl then brings them back to 3.
    BattleService::getInstance()->setTeaModeTest(true);
    ASSERT_NE(openHome(), nullptr);
    EXPECT_FALSE(find("HomeDialog/checkpointControl")->isVisible());
    runFrames(15);
    EXPECT_EQ(at("escapeControl"), engine::Vec2(80, 62)) << "laid out as in the layout";
    EXPECT_TRUE(press("HomeDialog/onStart"));
    EXPECT_EQ(BattleService::getInstance()->getGameMode(), 1);
    EXPECT_EQ(setting("gameMode"), 1);
    EXPECT_EQ(setting("loginGame"), 1);
    EXPECT_TRUE(BattleService::getInstance()->getFirstStart());
    EXPECT_NE(shown("HomeDialog"), nullptr) << "play did not start: the hub stays";
    EXPECT_TRUE(press("HomeDialog/headshotControl"));
    EXPECT_EQ(BattleService::getInstance()->getGameMode(), 3);
    EXPECT_EQ(setting("gameMode"), 3);
    EXPECT_TRUE(postsNamed("change_challenge").empty());
}

TEST_F(HomeModeTest, ButtonsAndBackdropsForOddModes)
{
    ASSERT_NE(openHome(), nullptr);
    runFrames(15);
    const engine::Vec2 before = at("escapeControl");
    // A mode with no button of its own must leave the layout as it is; the frames after it give a
    // wrong move time to show.
    home->changeModeButton(4);
    runFrames(15);
    EXPECT_EQ(at("escapeControl"), before);
    auto* backdrop = dynamic_cast<engine::Scale9Sprite*>(find("HomeDialog/bgS9Sprite"));
    ASSERT_NE(backdrop, nullptr);
    const engine::Size size = backdrop->getPreferredSize();
    // The new backdrop starts as a transparent child over the old one. When the fade ends the
    // child is removed and the backdrop itself takes the new frame, keeping its preferred size.
    // Mode 4 has a picture of its own, while 5 ends on home_juesebeijing_1.png.
    home->changeS9BG(4);
    ASSERT_EQ(backdrop->getChildrenCount(), 1u);
    auto* fading = dynamic_cast<engine::Scale9Sprite*>(backdrop->getChildren()[0]);
    ASSERT_NE(fading, nullptr);
    EXPECT_EQ(fading->getSpriteFrameName(), "home_moshibeijing_4.png");
    EXPECT_EQ(fading->getOpacity(), 0);
    EXPECT_EQ(fading->getPosition(), engine::Vec2(0, -590));
    runFrames(32);
    EXPECT_EQ(backdrop->getChildrenCount(), 0u) << "the new sprite went";
    EXPECT_EQ(backdrop->getSpriteFrameName(), "home_moshibeijing_4.png");
    EXPECT_EQ(backdrop->getPreferredSize(), size);
    home->changeS9BG(5);
    runFrames(32);
    EXPECT_EQ(backdrop->getSpriteFrameName(), "home_juesebeijing_1.png");
}

TEST_F(HomeModeTest, TheSwitchReloadsLevelBestScoreAndUpperRow)
{
    setSetting("unLockMode2", 1);
    setSetting("bestScoreMode2", 77);
    ASSERT_NE(openHome(), nullptr);
    // Posted directly, without a press, to show that the handler alone saves the mode and loads
    // that mode's best score, here 77.
    NotificationPayload::post("change_challenge", 2);
    EXPECT_EQ(setting("gameMode"), 2);
    EXPECT_EQ(BattleService::getInstance()->getBestScore(), 77);
    auto* best = dynamic_cast<engine::Label*>(find("HomeDialog/bestLabel"));
    EXPECT_EQ(best->getString(), DictionaryDao::getInstance()->findInfoStringValue("game_best_score") + " 77");
    auto* upper = dynamic_cast<engine::Sprite*>(find("HomeDialog/bg_15Sprite"));
    auto* lower = dynamic_cast<engine::Sprite*>(find("HomeDialog/bg_12Sprite"));
    // The upper sprite changes at once, and the lower one follows when the switch timeline has
    // ended, so the two rows differ in between.
    EXPECT_EQ(upper->getTextureName(), "ui_CH/home/home_beijing_2_2.png");
    EXPECT_EQ(lower->getTextureName(), "ui_CH/home/home_beijing_1_2.png") << "until the switch timeline ends";
    runFrames(35);
    EXPECT_EQ(lower->getTextureName(), "ui_CH/home/home_beijing_2_2.png");
}

TEST_F(HomeModeTest, TheChooserSwapsItsButtonsModeWithTheCurrentOne)
{
    setSetting("unLockMode2", 1);
    ASSERT_NE(openHome(), nullptr);
    auto* chooser = dynamic_cast<ChallengeDialog*>(find("HomeDialog/challengeCCB"));
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->getButtonMode(1), 2);
    EXPECT_TRUE(chooser->isButtonOpen(1));
    EXPECT_FALSE(chooser->isButtonOpen(2)) << "mode 3 locked";
    EXPECT_TRUE(find("HomeDialog/challengeCCB/headshotCCB")->isVisible()) << "mode 2 open and never played";
    // The button offers mode 2 while the hub is in mode 1. After the press the hub has 2 and the
    // button offers 1, and the swap is stored in "ChanllengeButton1".
    EXPECT_TRUE(press("HomeDialog/challengeCCB/onChallenge_1"));
    EXPECT_EQ(BattleService::getInstance()->getGameMode(), 2) << "the hub switched";
    EXPECT_EQ(chooser->getButtonMode(1), 1);
    EXPECT_EQ(setting("ChanllengeButton1"), 1);
    auto* label = dynamic_cast<engine::Label*>(find("HomeDialog/challengeCCB/challenge_1Label"));
    EXPECT_EQ(label->getString(), DictionaryDao::getInstance()->findInfoStringValue("game_mode_desc_1"));
    clearRecords();
    EXPECT_TRUE(press("HomeDialog/challengeCCB/onChallenge_2"));
    EXPECT_EQ(screensAdded("PromptDialog"), 1) << "lockMode3";
    EXPECT_TRUE(postsNamed("change_challenge").empty());
    NotificationPayload::post("reload_challenge");
    EXPECT_FALSE(find("HomeDialog/challengeCCB/escapeCCB")->isVisible());
}

TEST_F(HomeModeTest, ANoticeStartsARunInItsMode)
{
    ASSERT_NE(openHome(), nullptr);
    // Cleared first, so that the true found below can only come from the post. Mode 2 is not
    // unlocked in this test, and the post still switches to it, in BattleService alone.
    BattleService::getInstance()->setFirstStart(false);
    NotificationPayload::post("home_goto_special_mode", 2);
    EXPECT_EQ(BattleService::getInstance()->getGameMode(), 2);
    EXPECT_TRUE(BattleService::getInstance()->getFirstStart());
    EXPECT_EQ(setting("gameMode"), 1) << "not saved";
}

} // namespace
