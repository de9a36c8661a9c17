/*
 * Exercises the hub screen and the ways out of it: shop, hero guide, production rooms, rankings,
 * video reward and settings. Most tests store their settings first, because the hub decides its
 * highlights and guides while opening, then press buttons and check screens, posts, analytics and
 * host calls. Afterwards the hub follows notifications that refresh it, lock its taps, hide it or
 * close it. The tap lock and the guide state decide which buttons act, and a blocked button still
 * receives its tap.
 */
#include "HomeFixture.h"

#include "Dao/DictionaryDao.h"
#include "Dao/RoleDao.h"
#include "Service/Game/JniService.h"
#include "engine/events/NotificationCenter.h"
#include "GameUI/Layer/addtional/AdditionalDialog.h"
#include "GameUI/Layer/hero/RoleDialog.h"
#include "GameUI/Layer/other/HomeDialog.h"
#include "GameUI/Layer/other/PlaceholderDialog.h"
#include "GameUI/Layer/other/PromptDialog.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/UiService.h"
#include "Util/NotificationPayload.h"

#include "engine/base/Log.h"
#include "platform/AndroidLog.h"

#include <jni.h>

extern "C" {
// Lets a test finish a pending video itself; the name must match the exported JNI symbol.
void Java_com_dolvek_service_JniService_playVideoSuccess(JNIEnv*, jclass);
}

namespace {

using testsupport::PostRecord;

// JNI signature for an int and a String argument with no return value, used with "showAD".
const char* const kShowAd = "(ILjava/lang/String;)V";
const long long kKnownTime = 1546300800; // 2019-01-01

class HomeDialogTest : public testsupport::HomeFixture {
protected:
    // The node is used without a null check, so the hub must be open and the member present in its
    // layout.
    bool visible(const std::string& member) { return find("HomeDialog/" + member)->isVisible(); }
    // Gives null when nothing of that name is shown, and also when the screen is not a
    // PlaceholderDialog.
    PlaceholderDialog* placeholder(const std::string& name) const
    {
        return dynamic_cast<PlaceholderDialog*>(shown(name));
    }
};

TEST_F(HomeDialogTest, LoadsEntersAndRunsItsEntryTimelineCleanly)
{
    engine::LogCapture log;
    platform::AndroidLogCapture android;
    ASSERT_NE(openHome(), nullptr);
    // Runs the timeline to its end, so its callbacks have fired before anything is checked.
    finishEntry();
    // Each logged line becomes its own failure, so the report shows the text and not just a count.
    for (const std::string& line : log.lines()) ADD_FAILURE() << line;
    EXPECT_TRUE(android.lines().empty());
    EXPECT_NE(home->getRoleArmature(), nullptr) << "roleCB built the hero";
    EXPECT_NE(home->getPortalArmature(), nullptr);
    EXPECT_EQ(home->getRoleId(), 10001);
    EXPECT_TRUE(BattleService::getInstance()->getPause());
    EXPECT_EQ(screens().front().name, "HomeDialog");
    EXPECT_EQ(screens().front().parent, "scene");
}

struct GoldCase {
    int gold;
    bool highlight;
};

// The comparison is strict: 400 gold equals the price and shows nothing, while 401 shows both
// highlights.
TEST_F(HomeDialogTest, TheShopHighlightNeedsGoldAboveATierPrice)
{
    for (const GoldCase& c : {GoldCase{400, false}, GoldCase{401, true}}) {
        SCOPED_TRACE(c.gold);
        setSetting("moneyNum", c.gold);
        ASSERT_NE(openHome(), nullptr);
        EXPECT_EQ(visible("heroCCB"), c.highlight) << "the load's refresh";
        NotificationPayload::post("update_ui");
        EXPECT_EQ(visible("flashCCB"), c.highlight);
        EXPECT_EQ(visible("heroCCB"), c.highlight);
        // The next case needs a newly opened hub, because the first check looks at what loading
        // alone does.
        home->removeFromParent();
    }
}

TEST_F(HomeDialogTest, EnteringRichShowsTheHighlightUntilTheNextRefresh)
{
    // Every hero of the gold tab owned (rows 1, 2 and 16 to 33).
    changePlayer("UPDATE \"UserRole\" SET \"status\" = 1 WHERE \"id\" IN (1, 2) OR \"id\" BETWEEN 16 AND 33;");
    // More than the tier price of 4000 checked below, so gold is not what keeps the hero highlight
    // hidden.
    setSetting("moneyNum", 5000);
    ASSERT_NE(openHome(), nullptr);
    EXPECT_EQ(home->getTierPrice(), 4000);
    EXPECT_TRUE(visible("flashCCB")) << "above the quality-7 price";
    EXPECT_FALSE(visible("heroCCB")) << "nothing can be bought";
    // Opening lit the flash on the gold alone. The refresh also asks whether a hero can still be
    // bought, and with all of them owned it hides the flash.
    NotificationPayload::post("update_ui");
    EXPECT_FALSE(visible("flashCCB"));
    EXPECT_EQ(dynamic_cast<engine::Label*>(find("HomeDialog/goldLabel"))->getString(), "5000");
}

TEST_F(HomeDialogTest, AShopTierOpensWithThreeHeroesOfTheTierBelow)
{
    // Moves a hero into the shop's first tier, so that there is a third one to own there.
    changeInfo("UPDATE \"RoleInfo\" SET \"getChannel\" = 1, \"quality\" = 1 WHERE \"id\" = 10802;");
    changePlayer("UPDATE \"UserRole\" SET \"status\" = 1 WHERE \"id\" = 2;");
    ASSERT_NE(openHome(), nullptr);
    EXPECT_TRUE(home->isTierUnlocked(1));
    EXPECT_FALSE(home->isTierUnlocked(2)) << "two owned";
    RoleDao::getInstance()->addRole(10802, 1);
    // Works the tiers out again with the added hero. The first tier now has three owned, which
    // opens the second, while the third stays shut.
    home->checkUnLockRole();
    EXPECT_TRUE(home->isTierUnlocked(2)) << "three owned";
    EXPECT_FALSE(home->isTierUnlocked(3));
}

TEST_F(HomeDialogTest, TheHeroGuideShowsOnceAndOnlyTheHeroButtonWorksMeanwhile)
{
    // Enough gold for the guide to appear, as it is above the price of 400.
    setSetting("moneyNum", 450);
    ASSERT_NE(openHome(), nullptr);
    engine::Node* button = find("HomeDialog/heroControl");
    // The hand is a sibling of the button, not its child, so both positions are in the same
    // coordinates and can be compared directly.
    engine::Node* hand = button->getParent()->getChildByTag(HomeDialog::kHeroGuideTag);
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->getLocalZOrder(), 7000);
    EXPECT_EQ(hand->getPosition(), button->getPosition());
    EXPECT_EQ(home->getGuideState(), HomeDialog::kGuideHero);
    // Saved as soon as the guide shows, not when it is followed, which is why the second opening
    // below has none.
    EXPECT_EQ(setting("roleGuide"), 1);
    EXPECT_TRUE(press("HomeDialog/onSet"));
    EXPECT_EQ(shown("SettingsDialog"), nullptr) << "inert while the hero guide shows";
    EXPECT_TRUE(press("HomeDialog/heroControl"));
    EXPECT_EQ(button->getParent()->getChildByTag(HomeDialog::kHeroGuideTag), nullptr);
    EXPECT_EQ(home->getGuideState(), HomeDialog::kGuideNone);
    EXPECT_NE(dynamic_cast<RoleDialog*>(shown("RoleDialog")), nullptr);
    // Opening the hero screen turns the tap lock on, so the hub ignores its guarded buttons
    // meanwhile.
    EXPECT_TRUE(home->isClick());
    EXPECT_TRUE(sentAnalytics(10300));

    home->removeFromParent();
    ASSERT_NE(openHome(), nullptr);
    EXPECT_EQ(home->getGuideState(), HomeDialog::kGuideNone) << "shown once";
}

// Goes through three openings of the hub: level 45 brings a notice, level 46 without a known time
// brings a toast, and level 46 with the time brings the guide and then the rooms.
TEST_F(HomeDialogTest, TheProductionRoomsNeedLevel46AndTheNetworkTime)
{
    setSetting("unLockMode2", 1);
    setSetting("unLockMode3", 1);
    setSetting("gameLevel", 45);
    // The level is set in the saved settings and in the running service, so the two agree
    // whichever is read.
    BattleService::getInstance()->setGameLevel(45);
    ASSERT_NE(openHome(), nullptr);
    EXPECT_TRUE(press("HomeDialog/produceControl"));
    PlaceholderDialog* notice = placeholder("Explain_HeroDialog");
    ASSERT_NE(notice, nullptr);
    const std::string text = DictionaryDao::getInstance()->findInfoStringValue("lockProduce");
    // The placeholder records calls as text, so this checks both the message and the second
    // argument, 0.
    EXPECT_EQ(notice->getCalls(), std::vector<std::string>{"initData(" + text + ", 0)"});
    EXPECT_EQ(notice->getTimelines(), std::vector<std::string>{"tlExplain"});
    notice->removeFromParent();
    home->removeFromParent();

    setSetting("gameLevel", 46);
    BattleService::getInstance()->setGameLevel(46);
    ASSERT_NE(openHome(), nullptr);
    EXPECT_EQ(home->getGuideState(), HomeDialog::kGuideNone) << "no guide while the time is unknown";
    clearRecords();
    EXPECT_TRUE(press("HomeDialog/produceControl"));
    EXPECT_EQ(screensAdded("PromptDialog"), 1) << "needNetWork";
    EXPECT_EQ(shown("AdditionalDialog"), nullptr);
    shown("PromptDialog")->removeFromParent(); // the toast would take the next taps
    home->removeFromParent();

    // Set while no hub is open, because the guide is decided during opening.
    setNetworkTime(kKnownTime);
    ASSERT_NE(openHome(), nullptr);
    engine::Node* button = find("HomeDialog/produceControl");
    ASSERT_NE(button->getParent()->getChildByTag(HomeDialog::kProduceGuideTag), nullptr);
    EXPECT_EQ(home->getGuideState(), HomeDialog::kGuideProduce);
    // Saved when the guide appears, before its button has been pressed.
    EXPECT_EQ(setting("unLockClub"), 1);
    EXPECT_TRUE(press("HomeDialog/onSet"));
    EXPECT_EQ(shown("SettingsDialog"), nullptr) << "the production guide leaves only its button";
    clearRecords();
    EXPECT_TRUE(press("HomeDialog/produceControl"));
    ASSERT_NE(dynamic_cast<AdditionalDialog*>(shown("AdditionalDialog")), nullptr);
    EXPECT_TRUE(sentAnalytics(40029));
    // The hub is hidden and not removed, so returning from the rooms can show the same one again.
    EXPECT_FALSE(home->isVisible());
    EXPECT_EQ(button->getParent()->getChildByTag(HomeDialog::kProduceGuideTag), nullptr);
    // Unlike the hero screen, the rooms leave the tap lock off.
    EXPECT_FALSE(home->isClick());
    EXPECT_EQ(home->getGuideState(), HomeDialog::kGuideNone);
    EXPECT_TRUE(press("AdditionalDialog/onReturn"));
    EXPECT_TRUE(home->isVisible()) << "the rooms' return shows the hub again";
}

TEST_F(HomeDialogTest, TheTapLockFollowsChangeClick)
{
    ASSERT_NE(openHome(), nullptr);
    // A payload other than 0 turns the lock on, here 5 and later 1; 0 turns it off, and a post
    // without a payload changes nothing.
    NotificationPayload::post("change_click", 5);
    EXPECT_TRUE(home->isClick());
    NotificationPayload::post("change_click");
    EXPECT_TRUE(home->isClick()) << "no payload: nothing";
    NotificationPayload::post("change_click", 0);
    EXPECT_FALSE(home->isClick());
    NotificationPayload::post("home_dialog_hide_and_show", 0);
    EXPECT_FALSE(home->isVisible());
    NotificationPayload::post("change_click", 1);
    EXPECT_TRUE(home->isClick()) << "observers stay while hidden";
    NotificationPayload::post("home_dialog_hide_and_show", 1);
    EXPECT_TRUE(home->isVisible());
}

TEST_F(HomeDialogTest, RankingsSubmitFourBoardsThenOpen)
{
    setSetting("bestScoreMode1", 11);
    setSetting("bestScoreMode2", 22);
    setSetting("bestScoreMode3", 33);
    // The second board takes its score from the running battle's level, not from a saved best
    // score.
    BattleService::getInstance()->setGameLevel(7);
    ASSERT_NE(openHome(), nullptr);
    EXPECT_TRUE(press("HomeDialog/onRankings"));
    // Collected in call order, so the comparison also fixes the order of the boards: 1, 2, 4, 3.
    // Mode 2's best score goes to board 4.
    std::vector<std::string> submitted;
    for (const platform::HostCall& call : host.callsTo("submitScoreToGP")) {
        submitted.push_back(std::to_string(call.arguments.at(0).asInt()) + ":" +
                            std::to_string(call.arguments.at(1).asInt()));
    }
    EXPECT_EQ(submitted, (std::vector<std::string>{"1:11", "2:7", "4:22", "3:33"}));
    EXPECT_EQ(hostCallCount("openGPLeaderboards"), 1);
    EXPECT_TRUE(sentAnalytics(10100));
}

TEST_F(HomeDialogTest, TheVideoPaysAHundredOrShowsItsFailure)
{
    ASSERT_NE(openHome(), nullptr);
    const int gold = setting("moneyNum");
    // No host result is supplied yet, so the video counts as watched at once and the gold is paid
    // within the press.
    EXPECT_TRUE(press("HomeDialog/videoControl"));
    EXPECT_EQ(setting("moneyNum"), gold + 100);
    EXPECT_EQ(screensAdded("GetDialog"), 1);
    bool reported = false;
    for (const platform::HostCall& call : host.callsTo("onEvent")) {
        reported = reported || (call.arguments.at(0).asInt() == 6 && call.arguments.at(1).asString() == "100");
    }
    EXPECT_TRUE(reported) << "onEventDiamondByOther(6, 100)";
    EXPECT_TRUE(sentAnalytics(91002));
    EXPECT_TRUE(sentAnalytics(20002));
    EXPECT_FALSE(postsNamed("update_ui").empty());

    ASSERT_NE(shown("GetDialog"), nullptr);
    shown("GetDialog")->removeFromParent(); // it would take the next tap
    // Keeps the counts and analytics of the paid video out of the checks on the failed one.
    clearRecords();
    // Makes the host call throw, which must end in the same way as a failed video: a message and
    // no gold.
    host.supplyThrowing("showAD", kShowAd);
    EXPECT_TRUE(press("HomeDialog/videoControl"));
    EXPECT_EQ(setting("moneyNum"), gold + 100) << "a failed video pays nothing";
    EXPECT_EQ(screensAdded("PromptDialog"), 1);
    auto* toast = dynamic_cast<PromptDialog*>(shown("PromptDialog"));
    ASSERT_NE(toast, nullptr);
    ASSERT_NE(toast->getGiftLabel(), nullptr);
    // Compared with the text in the info table, so the wording can change without breaking the
    // test.
    EXPECT_EQ(toast->getGiftLabel()->getString(), DictionaryDao::getInstance()->findInfoStringValue("videoFail"));
    EXPECT_TRUE(sentAnalytics(20001));
    EXPECT_FALSE(sentAnalytics(20002));
}

// Here the reward does not depend on the screen that asked for it: closing the hub while the video
// is pending must not lose the 100 gold.
TEST_F(HomeDialogTest, AVideoThatSucceedsAfterTheHubClosedStillPays)
{
    host.supplyResult("showAD", kShowAd);
    ASSERT_NE(openHome(), nullptr);
    const int gold = setting("moneyNum");
    EXPECT_TRUE(press("HomeDialog/videoControl"));
    EXPECT_EQ(setting("moneyNum"), gold) << "waiting for the host";
    NotificationPayload::post("close_home");
    EXPECT_EQ(shown("HomeDialog"), nullptr);
    // The hub has been removed, so the pointer is cleared before anything can use it again.
    home = nullptr;
    runFrames(2);
    Java_com_dolvek_service_JniService_playVideoSuccess(nullptr, nullptr);
    runFrames(2);
    EXPECT_EQ(setting("moneyNum"), gold + 100);
    EXPECT_EQ(screensAdded("GetDialog"), 1);
}

TEST_F(HomeDialogTest, ASecondTapLandsOnThePopUpTheFirstOpened)
{
    ASSERT_NE(openHome(), nullptr);
    EXPECT_TRUE(press("HomeDialog/onSet"));
    // False means that the tap did not reach the button because another screen covers it, which
    // differs from a button that is reached but inert.
    EXPECT_FALSE(press("HomeDialog/onSet")) << "the settings screen lies over the button";
    EXPECT_EQ(screensAdded("SettingsDialog"), 1);
}

TEST_F(HomeDialogTest, ButtonsAreInertWhileTheTapLockIsOn)
{
    ASSERT_NE(openHome(), nullptr);
    // Set directly, with no other screen open, so only the lock can stop the buttons.
    home->setIsClick(true);
    for (const char* button : {"onSet", "onShare", "onReward", "onRankings", "heroControl", "produceControl"}) {
        // The taps do arrive, so the checks that follow show that the handlers themselves refuse
        // to act.
        EXPECT_TRUE(press(std::string("HomeDialog/") + button)) << button;
    }
    EXPECT_EQ(hostCallCount("submitScoreToGP"), 0);
    EXPECT_EQ(shown("SettingsDialog"), nullptr);
    EXPECT_EQ(shown("RoleDialog"), nullptr);
    EXPECT_TRUE(press("HomeDialog/onMarvel")) << "the seven-day button has no guard";
    EXPECT_NE(shown("MarvelDialog"), nullptr);
}

TEST_F(HomeDialogTest, CloseHomeStopsTheSoundAndRemovesTheHubDuringItsDelivery)
{
    ASSERT_NE(openHome(), nullptr);
    // Serves only as the owner of a second observer, registered after the hub's own, so the post
    // reaches it once the hub is already gone.
    engine::Node* other = engine::Node::create();
    int after = 0;
    engine::NotificationCenter::getInstance()->addObserver(other, [&after](engine::Ref*) { ++after; }, "close_home");
    NotificationPayload::post("close_home");
    EXPECT_EQ(shown("HomeDialog"), nullptr);
    EXPECT_EQ(after, 1) << "the observers after the hub still get the post";
    // The observer holds a reference to the local counter, so it must be removed before the test
    // returns; a later post would write to a dead variable.
    engine::NotificationCenter::getInstance()->removeAllObservers(other);
    runFrames(2);
    home = nullptr;
}

// Either value alone selects the second layout, so the first is set back to 0 before the other is
// tried. No hub needs to be open.
TEST_F(HomeDialogTest, BothLayoutsFollowTheHostsEdition)
{
    EXPECT_STREQ(HomeDialog::layoutFile(), "HomeDialog_A");
    JniService::getInstance()->setMobilType(1);
    EXPECT_STREQ(HomeDialog::layoutFile(), "HomeDialog_X");
    JniService::getInstance()->setMobilType(0);
    BattleService::getInstance()->setSdkVersion(1);
    EXPECT_STREQ(HomeDialog::layoutFile(), "HomeDialog_X");
}

} // namespace

namespace {

using HomeFlashTest = testsupport::HomeFixture;

TEST_F(HomeFlashTest, TheHighlightPulsesItsParentAtEachTimelineEndWhileShown)
{
    // Above the highest price, so the highlight is visible when the hub opens.
    setSetting("moneyNum", 5000);
    ASSERT_NE(openHome(), nullptr);
    engine::Node* flash = find("HomeDialog/flashCCB");
    ASSERT_TRUE(flash->isVisible());
    // The pulse scales the parent, so its scale can still be read once the highlight itself is
    // hidden.
    engine::Node* parent = flash->getParent();
    runFrames(60 + 30 + 5); // the self-chained timeline ends at 1 s, then 0.5 s wait and 0.1 s of growth
    EXPECT_GT(parent->getScale(), 1.0f);
    // Frame 125 lies between pulses: the timeline ends again at 120, and the growth that follows
    // waits another 30 frames.
    runFrames(30);
    EXPECT_FLOAT_EQ(parent->getScale(), 1.0f);
    flash->setVisible(false);
    // Runs on to frame 220. The timeline ends at 180 and a visible highlight would start growing
    // at 210, so a pulse that ignored visibility would have begun by then.
    runFrames(60 + 35);
    EXPECT_FLOAT_EQ(parent->getScale(), 1.0f) << "no pulse while hidden";
}

} // namespace
