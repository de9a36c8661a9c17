/*
 * Checks the screens that hand out rewards over time: the offline offer, the daily and holiday
 * calendars, and the festival currency. They share a pattern: settings and network time are set,
 * the screen opens and fixes its offer, and a claim or a watched video pays it. The fixture
 * answers the ad request and reports the video's end through the same JNI entry points the
 * platform calls. Time comes from the last network reply, with 0 for an unknown date, so it has to
 * be set before a screen opens. Closing the offline reward leads on to the daily calendar.
 */
#include "ProgressScreensFixture.h"

#include "Dao/DictionaryDao.h"
#include "Dao/RoleDao.h"
#include "GameUI/Layer/other/ChristmasDialog.h"
#include "GameUI/Layer/other/DailyDialog.h"
#include "GameUI/Layer/other/GetDialog.h"
#include "GameUI/Layer/other/Get_HeroDialog.h"
#include "GameUI/Layer/other/PromptDialog.h"
#include "GameUI/Layer/other/Time_RewardDialog.h"
#include "GameUI/Layer/other/ZongziDialog.h"
#include "GameUI/Layer/other/Zongzi_RewardDialog.h"
#include "GameUI/Layer/other/ZongziduihuanDialog.h"
#include "Model/UserRole.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/UiService.h"

#include "engine/layout/TimelineManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"

#include <jni.h>

extern "C" {
// Declared here so that the tests can call the exported functions directly. They pass null for
// both arguments, so this route suits functions that need neither the environment nor the class.
void Java_com_dolvek_service_JniService_playVideoSuccess(JNIEnv*, jclass);
void Java_com_dolvek_service_JniService_playVideoFail(JNIEnv*, jclass);
}

namespace {

// An int and a string, returning nothing; the host matches the ad request by this signature as
// well as by name.
const char* const kShowAd = "(ILjava/lang/String;)V";
// 2019-01-02 12:00:00 UTC.
constexpr long long kNoon = 1546430400;
// Seconds in a day, added to kNoon to reach the same hour on a later date.
constexpr long long kDay = 86400;

class SignInScreensTest : public testsupport::ProgressScreensFixture {
protected:
    void SetUp() override
    {
        ProgressScreensFixture::SetUp();
        host.supplyResult("showAD", kShowAd);
        setNetworkTime(kNoon);
        // Loads each skeleton under its own name from a folder of that name, so "huode" comes from
        // "effect/huode/huode".
        for (const char* name : {"huode", "huode_2", "qiandao"})
            DragonBoneManager::getInstance()->loadRes((std::string("effect/") + name + "/" + name).c_str(), name);
    }
    // Stands for a video watched to the end. The tests run two frames after it before they look at
    // the payment.
    static void videoWatched()
    {
        Java_com_dolvek_service_JniService_playVideoSuccess(nullptr, nullptr);
    }
    static void videoFailed() { Java_com_dolvek_service_JniService_playVideoFail(nullptr, nullptr); }
    // Gives an empty name for a null screen or one without a timeline manager, so a failed opening
    // shows up as a mismatch.
    std::string timelineOf(CCBBase* screen)
    {
        engine::TimelineManager* manager = screen ? screen->getCCBAnimationManager() : nullptr;
        return manager ? manager->getRunningSequenceName() : "";
    }
    bool isShown(const std::string& name) const { return shownNamed(name) != nullptr; }
    // Looks at the direct children of the scene only, so a dialog placed under another node is not
    // found. The name compared is the one the screen was shown under.
    engine::Node* shownNamed(const std::string& name) const
    {
        for (engine::Node* child : scene()->getChildren()) {
            auto* screen = dynamic_cast<CCBBase*>(child);
            if (screen && screen->getShownName() == name) return child;
        }
        return nullptr;
    }
    // The last animation of the first armature display under `path`.
    std::string animationUnder(const std::string& path)
    {
        // The path must exist, since its node is used unchecked; a node without an armature gives
        // an empty string.
        for (engine::Node* child : find(path)->getChildren()) {
            if (auto* display = dynamic_cast<skeleton::ArmatureDisplay*>(child))
                return display->getArmature()->getAnimation()->getLastAnimationName();
        }
        return "";
    }
    void removeRewardPopUps()
    {
        // Works on a copy of the list, because removing a child changes the scene's own list in
        // the middle of the walk.
        const std::vector<engine::Node*> children(scene()->getChildren().begin(), scene()->getChildren().end());
        for (engine::Node* child : children) {
            if (dynamic_cast<GetDialog*>(child)) child->removeFromParent();
        }
    }
    // Has to run before the calendar opens, so that the screen fills its page from the shortened
    // table.
    void deleteDailyRowsFrom(int id)
    {
        changePackaged(DataBaseService::kInfoDataBase,
                       "DELETE FROM \"DailyInfo\" WHERE \"id\" >= " + std::to_string(id) + ";");
    }
};

// ---- offline reward ----

struct OfferCase {
    int heroes;
    long long seconds;
    int gold;
};

TEST_F(SignInScreensTest, TheOfflineOfferCountsThreeHoursAtMostAndPaysAtMost1000)
{
    // Five heroes earn 162 for three hours and the same for ten, which shows the time limit.
    // Ninety heroes reach the limit of 1000 while sixty stay below it at 755. A negative time
    // earns 0.
    for (const OfferCase& c : {OfferCase{5, 10800, 162}, OfferCase{5, 36000, 162}, OfferCase{1, 3601, 39},
                               OfferCase{90, 10800, 1000}, OfferCase{60, 10800, 755}, OfferCase{3, -50, 0}}) {
        EXPECT_EQ(Time_RewardDialog::offerFor(c.heroes, c.seconds), c.gold) << c.heroes << " heroes, " << c.seconds;
    }
}

TEST_F(SignInScreensTest, TheOfflineOfferReadsTheClockAndTheOwnedHeroes)
{
    // The saved second is 3601 before the network clock, which with one hero gives the 39 of the
    // table above. The value fits an int.
    setOfflineCount(static_cast<int>(kNoon - 3601));
    Time_RewardDialog* dialog = open<Time_RewardDialog>("Time_RewardDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getRewardGold(), 39) << "one hero owned";
    EXPECT_EQ(text("Time_RewardDialog/goldLabel"), "+39");

    // A saved second ahead of the network clock counts as no time away.
    setOfflineCount(static_cast<int>(kNoon + 100));
    // Created without being added to the scene: the offer is already worked out at creation.
    Time_RewardDialog* ahead = Time_RewardDialog::createInstance();
    ASSERT_NE(ahead, nullptr);
    EXPECT_EQ(ahead->getRewardGold(), 0);
}

TEST_F(SignInScreensTest, WithTheDateUnknownTheOfferIsZeroAndTheLabelAsLaidOut)
{
    setNetworkTime(0);
    setOfflineCount(1000);
    Time_RewardDialog* dialog = open<Time_RewardDialog>("Time_RewardDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getRewardGold(), 0);
    EXPECT_EQ(text("Time_RewardDialog/goldLabel"), "+?");
    // -1 marks an unknown time, apart from 0, which means no time away. The saved second of 1000
    // must not count as a long absence here.
    EXPECT_EQ(Time_RewardDialog::countedSeconds(), -1);
}

TEST_F(SignInScreensTest, TheOfflineVideoPaysDoubleOnceAndTheClaimWaitsForIt)
{
    setSetting("moneyNum", 0);
    setOfflineCount(static_cast<int>(kNoon - 3601));
    Time_RewardDialog* dialog = open<Time_RewardDialog>("Time_RewardDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(press("Time_RewardDialog/onVideo"));
    EXPECT_TRUE(dialog->isVideoPending());
    // The press finds its button, but the handler ignores it while the video is pending. The
    // second video press is dropped too, so the host is asked once.
    EXPECT_TRUE(press("Time_RewardDialog/onClaim")) << "the button is there";
    EXPECT_TRUE(press("Time_RewardDialog/onVideo"));
    EXPECT_EQ(hostCallCount("showAD"), 1);
    EXPECT_EQ(setting("moneyNum"), 0) << "the claim waits for the video";
    videoWatched();
    runFrames(2);
    // Twice the offer of 39, paid once; the earlier claim adds nothing.
    EXPECT_EQ(setting("moneyNum"), 78);
    EXPECT_FALSE(isShown("Time_RewardDialog"));
    EXPECT_TRUE(sentAnalytics(20002));
}

TEST_F(SignInScreensTest, AFailedOfflineVideoLeavesTheOfferOpen)
{
    setSetting("moneyNum", 0);
    setOfflineCount(static_cast<int>(kNoon - 3601));
    ASSERT_NE(open<Time_RewardDialog>("Time_RewardDialog"), nullptr);
    EXPECT_TRUE(press("Time_RewardDialog/onVideo"));
    // The failure pays nothing but ends the pending state, which is why the claim further down
    // works and pays the plain 39.
    videoFailed();
    runFrames(2);
    EXPECT_TRUE(isShown("Time_RewardDialog"));
    EXPECT_TRUE(sentAnalytics(20001));
    runFrames(100); // the toast goes
    EXPECT_TRUE(press("Time_RewardDialog/onClaim"));
    EXPECT_EQ(setting("moneyNum"), 39);
}

struct HandOverCase {
    const char* name;
    int level;
    bool signedToday;
    int dailyCount;
    bool calendar;
    // Whether the day ends up signed. A day signed beforehand is not written again, so the check
    // below combines this with `signedToday`.
    bool stamped;
};

TEST_F(SignInScreensTest, ClosingTheOfflineRewardHandsOverToTheDailyGate)
{
    // The order matters: the level 1 case leaves the old date in place, and the case after it
    // needs that to sign the day as new.
    const std::vector<HandOverCase> cases = {
        {"level 1", 1, false, 0, false, false},
        {"signed today", 2, true, 0, false, true},
        {"calendar finished", 2, false, 10, false, true},
        {"a day to take", 2, false, 3, true, true},
    };
    for (const HandOverCase& c : cases) {
        SCOPED_TRACE(c.name);
        setSetting("gameLevel", c.level);
        BattleService::getInstance()->setGameLevel(c.level);
        setSetting("dailyCount", c.dailyCount);
        if (c.signedToday) {
            // With true the call answers whether the day is new and also signs it, so it must
            // return true here. With false it would only ask.
            ASSERT_TRUE(UiService::getInstance()->todayIsDo("SignIn", true));
        } else {
            DictionaryDao::getInstance()->setValue("2018/12/31 8:0:0", "SignIn", true);
        }
        // Drops the "SignIn" writes made while preparing the case, so the search below sees only
        // those made by closing the dialog.
        clearRecords();
        ASSERT_NE(open<Time_RewardDialog>("Time_RewardDialog"), nullptr);
        EXPECT_TRUE(press("Time_RewardDialog/onClaim"));
        EXPECT_EQ(screensAdded("DailyDialog"), c.calendar ? 1 : 0);
        bool stamped = false;
        for (const auto& written : settingsWritten()) stamped = stamped || written.key == "SignIn";
        EXPECT_EQ(stamped, c.stamped && !c.signedToday);
        // Clears the scene for the next case; a calendar left over would lie on top of the next
        // offline dialog.
        if (engine::Node* daily = shownNamed("DailyDialog")) daily->removeFromParent();
        removeRewardPopUps();
    }
}

TEST_F(SignInScreensTest, TheOfflineRewardHandsOverNothingWhenItGoesWithItsParentOrScene)
{
    // Level 2, three days taken and an old date are the conditions under which a claim does open
    // the calendar. Without them the zero counts below would prove nothing.
    setSetting("gameLevel", 2);
    BattleService::getInstance()->setGameLevel(2);
    setSetting("dailyCount", 3);
    DictionaryDao::getInstance()->setValue("2018/12/31 8:0:0", "SignIn", true);

    engine::Layer* hub = engine::Layer::create();
    scene()->addChild(hub);
    Time_RewardDialog* onHub = Time_RewardDialog::createInstance();
    ASSERT_NE(onHub, nullptr);
    hub->addChild(onHub);
    runFrames(2);
    // The dialog leaves with its parent and not by its own closing, which must not start the
    // hand-over.
    hub->removeFromParent();
    runFrames(2);
    EXPECT_EQ(screensAdded("DailyDialog"), 0) << "the hub took the dialog with it";

    ASSERT_NE(open<Time_RewardDialog>("Time_RewardDialog"), nullptr);
    runFrames(2);
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    runFrames(2);
    EXPECT_EQ(screensAdded("DailyDialog"), 0) << "the scene took the dialog with it";
    EXPECT_EQ(setting("dailyCount"), 3);
    // Asks without signing, to show that the day was not used up along the way.
    EXPECT_TRUE(UiService::getInstance()->todayIsDo("SignIn", false)) << "the day is still to be signed";
}

// ---- daily calendar ----

TEST_F(SignInScreensTest, TheFirstPageShowsRowsOneToFiveWithRowTwosHero)
{
    setSetting("dailyCount", 0);
    DailyDialog* dialog = open<DailyDialog>("DailyDialog");
    ASSERT_NE(dialog, nullptr);
    // With no days taken the next one is day 1 of the first page, worth 100 gold.
    EXPECT_EQ(dialog->getDayOnPage(), 1);
    EXPECT_EQ(timelineOf(dialog), "tlDay_1");
    EXPECT_EQ(dialog->getRewardGold(), 100);
    EXPECT_EQ(text("DailyDialog/gold_1Label"), "+100");
    EXPECT_EQ(text("DailyDialog/gold_2Label"), "") << "the hero day has no gold above 1";
    EXPECT_FALSE(find("DailyDialog/gold_2Label")->isVisible());
    EXPECT_FALSE(find("DailyDialog/goldSprite")->isVisible());
    EXPECT_EQ(animationUnder("DailyDialog/role_2Node"), "wait_ui_3");
    EXPECT_EQ(animationUnder("DailyDialog/roleNode"), "wait_ui_3") << "row 5 ends the page with a hero";
    EXPECT_FALSE(find("DailyDialog/day_6Node")->isVisible());
}

TEST_F(SignInScreensTest, DayFiveIsTheHeroDayWithItsFlash)
{
    setSetting("dailyCount", 4);
    DailyDialog* dialog = open<DailyDialog>("DailyDialog");
    ASSERT_NE(dialog, nullptr);
    // Four days taken make day 5 the next, and the timeline name ends in "_role" because that day
    // gives a hero.
    EXPECT_EQ(dialog->getNewDailyCount(), 5);
    EXPECT_EQ(timelineOf(dialog), "tlDay_5_role");
    // Cleared after opening, so the two analytics ids below are those sent while the frames run,
    // in that order.
    clearRecords();
    runFrames(40);
    EXPECT_EQ(animationUnder("DailyDialog/flash_5Node"), "wait_2");
    std::vector<int> ids;
    for (const auto& record : analytics()) ids.push_back(record.id);
    EXPECT_EQ(ids, (std::vector<int>{30001, 30000}));
    EXPECT_TRUE(press("DailyDialog/onOk"));
    EXPECT_EQ(setting("dailyCount"), 5);
    // Status 1 is what the role's record holds once the hero is owned.
    EXPECT_EQ(RoleDao::getInstance()->getUserRoleByRoleId(10802)->getStatus(), 1) << "the hero was granted";
    EXPECT_TRUE(isShown("GetDialog"));
}

TEST_F(SignInScreensTest, TheSecondPageShowsRowsSixToTenWithoutRowTwosHero)
{
    setSetting("dailyCount", 5);
    DailyDialog* dialog = open<DailyDialog>("DailyDialog");
    ASSERT_NE(dialog, nullptr);
    // Five days taken start a new page: the next day is row 6 but day 1 on the page. The labels
    // now stand for rows 6 to 10, so the first shows 300 and the fifth 500.
    EXPECT_EQ(dialog->getDayOnPage(), 1);
    EXPECT_EQ(text("DailyDialog/gold_1Label"), "+300");
    EXPECT_EQ(text("DailyDialog/gold_5Label"), "+500");
    EXPECT_TRUE(find("DailyDialog/day_6Node")->isVisible());
    EXPECT_TRUE(find("DailyDialog/gold_2Label")->isVisible());
    EXPECT_TRUE(find("DailyDialog/role_2Node")->getChildren().empty());
}

TEST_F(SignInScreensTest, APagePastTheTableKeepsItsLaidOutDays)
{
    // Rows 6 and 7 remain, so the page fills its first two days. The third label keeps its
    // laid-out text because row 8 is gone.
    deleteDailyRowsFrom(8);
    setSetting("dailyCount", 5);
    ASSERT_NE(open<DailyDialog>("DailyDialog"), nullptr);
    EXPECT_EQ(text("DailyDialog/gold_2Label"), "+350");
    EXPECT_EQ(text("DailyDialog/gold_3Label"), "");
    EXPECT_FALSE(find("DailyDialog/day_6Node")->isVisible());
    runFrames(40);
    EXPECT_TRUE(press("DailyDialog/onClaim"));
    // The day that does have a row can still be claimed, taking the count from 5 to 6.
    EXPECT_EQ(setting("dailyCount"), 6);
}

TEST_F(SignInScreensTest, EachDailyButtonActsOnlyOnItsKindOfDay)
{
    setSetting("moneyNum", 0);
    setSetting("dailyCount", 1); // a hero day
    DailyDialog* heroDay = open<DailyDialog>("DailyDialog");
    ASSERT_NE(heroDay, nullptr);
    // The handlers are called directly, since a press would depend on which buttons the layout
    // shows for this kind of day.
    heroDay->onClaim(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    heroDay->onVideo(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    EXPECT_EQ(hostCallCount("showAD"), 0);
    EXPECT_EQ(setting("dailyCount"), 1);
    heroDay->removeFromParent();

    setSetting("dailyCount", 0); // a gold day
    DailyDialog* goldDay = open<DailyDialog>("DailyDialog");
    ASSERT_NE(goldDay, nullptr);
    // The reverse of the hero day: here the confirm button must do nothing, as gold is taken
    // through claim or video.
    goldDay->onOk(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    goldDay->onVideo(nullptr, engine::Control::EventType::TOUCH_DOWN);
    EXPECT_EQ(hostCallCount("showAD"), 0) << "the video waits for a touch that ends inside";
    EXPECT_EQ(setting("dailyCount"), 0);
    EXPECT_FALSE(isShown("GetDialog"));

    // Ten days taken is the end of the calendar, so neither button may write a setting.
    setSetting("dailyCount", 10); // nothing left to offer
    DailyDialog* done = open<DailyDialog>("DailyDialog");
    ASSERT_NE(done, nullptr);
    clearRecords();
    done->onClaim(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    done->onOk(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    EXPECT_TRUE(settingsWritten().empty());
}

TEST_F(SignInScreensTest, AClaimDuringTheVideoThenItsSuccessPaysOnce)
{
    setSetting("moneyNum", 0);
    setSetting("dailyCount", 0);
    ASSERT_NE(open<DailyDialog>("DailyDialog"), nullptr);
    runFrames(40);
    EXPECT_TRUE(press("DailyDialog/onVideo"));
    // Pressed while the video runs, and must neither pay nor move the day on.
    EXPECT_TRUE(press("DailyDialog/onClaim"));
    EXPECT_EQ(setting("moneyNum"), 0);
    videoWatched();
    runFrames(2);
    // Twice the 100 of day 1. The count moves by one and a single pop-up shows the sum, so the
    // ignored claim has not been kept for later.
    EXPECT_EQ(setting("moneyNum"), 200);
    EXPECT_EQ(setting("dailyCount"), 1);
    EXPECT_EQ(goldShown(), std::vector<std::string>{"+200"});
    EXPECT_TRUE(sentAnalytics(91001));
}

// ---- holiday calendar ----

TEST_F(SignInScreensTest, TheHolidayOffersADayOncePerNetworkDay)
{
    setSetting("moneyNum", 0);
    setSetting("dailyCountChristmas", 0);
    ChristmasDialog* first = open<ChristmasDialog>("ChristmasDialog");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getLocalZOrder(), 0);
    EXPECT_EQ(timelineOf(first), "tlDay_1");
    runFrames(40);
    EXPECT_TRUE(press("ChristmasDialog/onClaim"));
    EXPECT_EQ(setting("moneyNum"), 50);
    EXPECT_EQ(setting("dailyCountChristmas"), 1);

    // Opened again under the same network day, the calendar has no offer. Its timeline shows day 1
    // as taken, and claim and video do nothing, while the confirm button still closes it.
    ChristmasDialog* again = open<ChristmasDialog>("ChristmasDialog");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(timelineOf(again), "tlDay_1_2");
    again->onClaim(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    again->onVideo(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    EXPECT_EQ(setting("moneyNum"), 50);
    EXPECT_EQ(hostCallCount("showAD"), 0);
    EXPECT_TRUE(isShown("ChristmasDialog"));
    again->onOk(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    EXPECT_FALSE(isShown("ChristmasDialog"));
}

TEST_F(SignInScreensTest, HolidayDayFivePaysGoldOrTheHeroOnce)
{
    setSetting("moneyNum", 0);
    setSetting("dailyCountChristmas", 4);
    ChristmasDialog* dialog = open<ChristmasDialog>("ChristmasDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getSignDay(), 5);
    EXPECT_EQ(dialog->getRewardGold(), 150);
    runFrames(40);
    // On this day the confirm button gives the hero in place of the 150 gold. The flag in
    // "getChristmasHero" records that it has been given.
    EXPECT_TRUE(press("ChristmasDialog/onOk"));
    EXPECT_EQ(setting("getChristmasHero"), 1);
    EXPECT_EQ(setting("dailyCountChristmas"), 5);
    EXPECT_EQ(RoleDao::getInstance()->getUserRoleByRoleId(ChristmasDialog::kHeroId)->getStatus(), 1);
    ASSERT_NE(shownNamed("Get_HeroDialog"), nullptr);
    shownNamed("Get_HeroDialog")->removeFromParent();

    // The next day offers day 5 again: the video pays 300, the hero is not given twice.
    setNetworkTime(kNoon + kDay);
    ChristmasDialog* next = open<ChristmasDialog>("ChristmasDialog");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(timelineOf(next), "tlDay_5");
    clearRecords();
    // With the hero already given this opens no hero screen. It pays no gold either, as the sum at
    // the end of the test shows.
    next->onOk(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    EXPECT_EQ(screensAdded("Get_HeroDialog"), 0);
    // Moves on one more day, so that the dialog opened next has an offer of its own.
    setNetworkTime(kNoon + 2 * kDay);
    ASSERT_NE(open<ChristmasDialog>("ChristmasDialog"), nullptr);
    runFrames(40);
    EXPECT_TRUE(press("ChristmasDialog/onVideo"));
    EXPECT_FALSE(isShown("ChristmasDialog")) << "the video closes the dialog at once";
    videoWatched();
    runFrames(2);
    // Twice 150, starting from 0: the video is the one thing that paid in the whole test.
    EXPECT_EQ(setting("moneyNum"), 300);
}

TEST_F(SignInScreensTest, WithTheDateUnknownTheHolidayAsksForTheNetwork)
{
    setNetworkTime(0);
    setSetting("dailyCountChristmas", 0);
    ChristmasDialog* dialog = open<ChristmasDialog>("ChristmasDialog");
    ASSERT_NE(dialog, nullptr);
    // No day can be offered without a date, so the calendar shows no day as open and a prompt asks
    // for the network.
    EXPECT_EQ(timelineOf(dialog), "tlDay_0_2");
    ASSERT_NE(shown<PromptDialog>(), nullptr);
    EXPECT_EQ(shown<PromptDialog>()->getGiftLabel()->getString(),
              DictionaryDao::getInstance()->findInfoStringValue("needNetWork"));
    EXPECT_FALSE(dialog->hasOffer());
}

TEST_F(SignInScreensTest, ALateHolidayVideoPaysTheDayOfItsRequest)
{
    setSetting("moneyNum", 0);
    setSetting("dailyCountChristmas", 2);
    ASSERT_NE(open<ChristmasDialog>("ChristmasDialog"), nullptr);
    runFrames(40);
    EXPECT_TRUE(press("ChristmasDialog/onVideo"));
    // Changes the count between request and answer. Had the payment read it afresh, the result
    // would be day 1; the expected count of 3 shows that the day was fixed when the video was
    // asked for.
    setSetting("dailyCountChristmas", 0);
    runFrames(30);
    videoWatched();
    runFrames(2);
    EXPECT_EQ(setting("dailyCountChristmas"), 3);
    EXPECT_EQ(setting("moneyNum"), 200);
}

// ---- festival currency ----

TEST_F(SignInScreensTest, TheFestivalWelcomeGiftPays300Once)
{
    setSetting("yuanbaoNum", 0);
    setSetting("SignInFirst3", 0);
    ZongziDialog* gift = open<ZongziDialog>("ZongziDialog");
    ASSERT_NE(gift, nullptr);
    // Keeps the dialog alive after it closes, so that its handler can be called a second time. The
    // release at the end balances it.
    gift->retain();
    runFrames(40);
    EXPECT_TRUE(press("ZongziDialog/onReceive"));
    // The second call finds the gift already taken: the sum stays at 300 and is not doubled.
    gift->onReceive(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    EXPECT_EQ(setting("yuanbaoNum"), 300);
    EXPECT_EQ(setting("SignInFirst3"), 1);
    EXPECT_FALSE(isShown("ZongziDialog"));
    ASSERT_NE(shown<GetDialog>(), nullptr);
    EXPECT_EQ(shown<GetDialog>()->getGoldLabel()->getString(), "+300");
    gift->release();
}

struct FestivalRewardCase {
    int kind;
    bool video;
    int paid;
    // The text shows the plain amount in both ways of paying; the threefold sum of the video is
    // not announced on this label.
    const char* label;
};

TEST_F(SignInScreensTest, TheFestivalRewardPaysItsKindOrThreeTimesThatThroughTheVideo)
{
    const FestivalRewardCase cases[] = {
        {1, false, 50, "+50"}, {1, true, 150, "+50"}, {2, false, 200, "+200"}, {2, true, 600, "+200"}};
    for (const FestivalRewardCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + (c.video ? " video" : " claim"));
        // Starts from 10 and not 0, to show that the reward is added to what is there: kind 1
        // through the video ends at 10 + 150 = 160.
        setSetting("yuanbaoNum", 10);
        Zongzi_RewardDialog* reward = open<Zongzi_RewardDialog>("Zongzi_RewardDialog");
        ASSERT_NE(reward, nullptr);
        // The kind is passed after opening, and it sets both the amount and the label.
        reward->initData(c.kind);
        EXPECT_EQ(text("Zongzi_RewardDialog/zongziLabel"), c.label);
        runFrames(40);
        if (c.video) {
            EXPECT_TRUE(press("Zongzi_RewardDialog/onVideo"));
            EXPECT_TRUE(press("Zongzi_RewardDialog/onClaim"));
            EXPECT_EQ(setting("yuanbaoNum"), 10) << "the claim waits for the video";
            videoWatched();
            runFrames(2);
        } else {
            EXPECT_TRUE(press("Zongzi_RewardDialog/onClaim"));
        }
        EXPECT_EQ(setting("yuanbaoNum"), 10 + c.paid);
        EXPECT_FALSE(isShown("Zongzi_RewardDialog"));
        // The pop-up of this round would otherwise cover the reward screen of the next.
        removeRewardPopUps();
    }
}

TEST_F(SignInScreensTest, TheExchangePaysTheFestivalCurrencyHeldAtTheTapAsGold)
{
    struct Case {
        int atLoad;
        int atTap;
    };
    // In the first case the labels show the 100 held at loading, but 120 is exchanged, one for
    // one, so gold goes from 200 to 320. With nothing held the exchange pays 0 and still closes
    // the dialog.
    for (const Case& c : {Case{100, 120}, Case{0, 0}}) {
        SCOPED_TRACE(c.atTap);
        setSetting("moneyNum", 200);
        setSetting("yuanbaoNum", c.atLoad);
        ASSERT_NE(open<ZongziduihuanDialog>("ZongziduihuanDialog"), nullptr);
        EXPECT_EQ(text("ZongziduihuanDialog/zongziLabel"), std::to_string(c.atLoad));
        EXPECT_EQ(text("ZongziduihuanDialog/goldLabel"), std::to_string(c.atLoad));
        // Changes the holding behind the open dialog, to tell the amount at the tap from the one
        // on the labels.
        setSetting("yuanbaoNum", c.atTap);
        EXPECT_TRUE(press("ZongziduihuanDialog/onExchange"));
        EXPECT_EQ(setting("yuanbaoNum"), 0);
        EXPECT_EQ(setting("moneyNum"), 200 + c.atTap);
        EXPECT_FALSE(isShown("ZongziduihuanDialog"));
        removeRewardPopUps();
    }
}

// ---- clocks ----

TEST_F(SignInScreensTest, TheDayTurnsOnlyWithANewReply)
{
    setSetting("gameLevel", 2);
    BattleService::getInstance()->setGameLevel(2);
    setSetting("dailyCount", 0);
    // A reply at 23:59 signs the day in.
    setNetworkTime(kNoon + 12 * 3600 - 60);
    // The first question of the day answers true and signs it, so the same question on this date
    // answers false from here on.
    ASSERT_TRUE(UiService::getInstance()->todayIsDo("SignIn", true));
    // Past local midnight by the ticking clock: still the replied date, no new day.
    runFrames(60 * 120);
    // Midnight was one minute away and 7200 frames have run, which is two minutes at 60 a second.
    // The date still counts as the replied one.
    EXPECT_FALSE(UiService::getInstance()->todayIsDo("SignIn", true));
    // A new reply on the next day offers it once.
    setNetworkTime(kNoon + kDay);
    EXPECT_TRUE(UiService::getInstance()->todayIsDo("SignIn", true));
    // The call before this one signed the new day, so asking again finds it taken.
    EXPECT_FALSE(UiService::getInstance()->todayIsDo("SignIn", true));
}

} // namespace
