/*
 * Drives the hero level-up panel through its own controls and reads back labels, timers, settings,
 * posts and stored rows. A test first edits the packaged databases and the settings, then opens
 * the panel; tests that count posts or host calls clear the records just before the press, so the
 * counts come from that press. The model row and the stored row are read by different helpers,
 * row() and storedInt. A free level travels in a loop: the panel opens an offer, the offer plays a
 * video, and a posted notice brings the grant back to the panel.
 */
#include "support/game/ScreenKit.h"
#include "support/game/TestRoleDouble.h"

#include "Dao/RoleDao.h"
#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "GameUI/Layer/addtional/Exp_RewardDialog.h"
#include "GameUI/Layer/hero/FreeLevelupDialog.h"
#include "GameUI/Layer/hero/HeroUpDialog.h"
#include "Model/UserRole.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/JniService.h"
#include "Service/Game/SceneManager.h"
#include "Util/NotificationPayload.h"

#include "engine/base/Log.h"
#include "engine/events/InputInjector.h"
#include "engine/layout/TimelineManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/widgets/ProgressTimer.h"
#include "platform/AndroidLog.h"

#include <string>

namespace {

// JNI signature: an int and a String go in, nothing comes back. Together with the name showAD it
// picks the host method whose result a test supplies.
const char* const kShowAd = "(ILjava/lang/String;)V";
constexpr int kRow = 1; // the sample's owned hero 10001, levelUpRatio 1.0

class HeroUpDialogTest : public testsupport::ScreenKit {
protected:
    void SetUp() override
    {
        ScreenKit::SetUp();
        // A fixed seed and a fixed network time keep the results the same from run to run.
        seed(7);
        setNetworkTime(1546300800);
        // Both effects are in the manager before a test opens the panel, which has its two
        // armatures once it is shown.
        DragonBoneManager::getInstance()->loadRes("effect/shengji/shengji", "shengji");
        DragonBoneManager::getInstance()->loadRes("effect/UI_Video_002/UI_Video_002", "UI_Video_002");
    }

    // The hero row's level and skin line, before anything reads the player tables.
    void heroAt(int level, int line = 0)
    {
        // The id is fixed to the row kRow names. heroAt(49, 1) runs "UPDATE UserRole SET heroLevel
        // = 49, chooseHero = 1 WHERE id = 1;".
        changePackaged(DataBaseService::kPlayerDataBase, "UPDATE UserRole SET heroLevel = " + std::to_string(level) +
                                                             ", chooseHero = " + std::to_string(line) +
                                                             " WHERE id = 1;");
    }
    // Opens the panel, shows it for the given hero row, lets one frame pass and keeps the pointer
    // in `panel`. The result is null when the screen does not open, and `panel` is null with it,
    // so tests assert on the result before they touch `panel`.
    HeroUpDialog* openPanel(int row = kRow)
    {
        HeroUpDialog* shown = open<HeroUpDialog>("HeroUpDialog");
        if (shown) shown->showDialog(row);
        runFrames(1);
        panel = shown;
        return shown;
    }
    // The member has to be a label of the panel's layout, because the result of the cast is used
    // without a check.
    std::string text(const std::string& member) { return label(member)->getString(); }
    engine::Label* label(const std::string& member)
    {
        return dynamic_cast<engine::Label*>(find("HeroUpDialog/" + member));
    }
    bool visible(const std::string& member) { return find("HeroUpDialog/" + member)->isVisible(); }
    // Reads the hero through RoleDao, so it shows the level or skin line the panel has set on the
    // model. Whether that reached the database is a separate question, asked with storedInt.
    UserRole* row() { return RoleDao::getInstance()->getUserRoleByIndex(kRow); }
    // Null while no free-level offer is on the scene; the tests rely on that to prove that no
    // offer was made.
    FreeLevelupDialog* offer() { return dynamic_cast<FreeLevelupDialog*>(ScreenPath::find("FreeLevelupDialog").node); }
    // Puts a recording double of hero 10001 into the battle service. The returned pointer lets a
    // test count how often the panel passed new values or a skin line on to the hero in battle.
    TestRoleDouble* battleHero()
    {
        auto* hero = new TestRoleDouble(10001); // the sprite pool holds the first reference
        BattleService::getInstance()->setUserRole(hero);
        return hero;
    }
    // Goes in as raw input at a point, so z-order and visibility decide who gets the touch.
    // press() names a control and would not show that.
    void tap(const engine::Vec2& point) { engine::Director::getInstance()->getInputInjector()->tap(point); }

    HeroUpDialog* panel = nullptr;
};

TEST_F(HeroUpDialogTest, WaitsHiddenBelowItsOwnerUntilShown)
{
    // Both captures start before the panel is opened, so messages logged while it loads are
    // collected too.
    engine::LogCapture log;
    platform::AndroidLogCapture android;
    HeroUpDialog* hidden = open<HeroUpDialog>("HeroUpDialog");
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_EQ(hidden->getLocalZOrder(), HeroUpDialog::kHiddenZOrder);
    hidden->showDialog(kRow);
    runFrames(2);
    EXPECT_TRUE(hidden->isVisible());
    EXPECT_EQ(hidden->getLocalZOrder(), HeroUpDialog::kShownZOrder);
    ASSERT_NE(hidden->getArmature1(), nullptr);
    ASSERT_NE(hidden->getArmature2(), nullptr);
    // Turning every logged line into its own failure prints the text of the message, which a check
    // for an empty log would not do.
    for (const std::string& line : log.lines()) ADD_FAILURE() << line;
    EXPECT_TRUE(android.lines().empty());
}

TEST_F(HeroUpDialogTest, PricesAreTheLevelRowTimesTheRatio)
{
    // Prices come from the level's row times the hero's ratio: 1000 gold * 1.5 = 1500 and 300
    // experience * 1.5 = 450. With 90 experience held, the bar stands at 90 / 450 = 20 percent.
    changePackaged(DataBaseService::kInfoDataBase,
                   "UPDATE HeroLevelupInfo SET needMoney = 1000, needExp = 300 WHERE id = 1;"
                   "UPDATE RoleInfo SET levelUpRatio = 1.5 WHERE id = 10001;");
    setSetting("worldExp", 90);
    ASSERT_NE(openPanel(), nullptr);
    EXPECT_EQ(panel->getGoldCost(), 1500);
    EXPECT_EQ(panel->getExpCost(), 450);
    EXPECT_EQ(text("goldLabel"), "1500");
    EXPECT_EQ(text("experienceLabel"), "90/450");
    EXPECT_EQ(text("levelLabel"), "Lv.1");
    EXPECT_FLOAT_EQ(panel->getExpTimer()->getPercentage(), 20.0f);
    EXPECT_FLOAT_EQ(panel->getPowerTimer()->getPercentage(), 2.0f);
    EXPECT_TRUE(visible("levelupControl"));
    EXPECT_FALSE(visible("levelup_2Control"));
}

TEST_F(HeroUpDialogTest, AFreeLevelShowsAFullBar)
{
    // With nothing needed, held / needed would divide by zero; the bar has to read as full
    // instead.
    changePackaged(DataBaseService::kInfoDataBase, "UPDATE HeroLevelupInfo SET needExp = 0 WHERE id = 1;");
    ASSERT_NE(openPanel(), nullptr);
    EXPECT_FLOAT_EQ(panel->getExpTimer()->getPercentage(), 100.0f);
}

TEST_F(HeroUpDialogTest, EveryTenthLevelIsPaidByAVideo)
{
    // From level 9 the next level is 10, a multiple of ten, so the video button takes the place of
    // the paid one.
    heroAt(9);
    setSetting("moneyNum", 5);
    ASSERT_NE(openPanel(), nullptr);
    EXPECT_FALSE(visible("levelupControl"));
    EXPECT_TRUE(visible("levelup_2Control"));
    clearRecords();
    EXPECT_TRUE(press("HeroUpDialog/onLevelup_2"));
    // The level is already 10 when the press returns; this test reports no video result of its
    // own.
    EXPECT_EQ(row()->getHeroLevel(), 10);
    EXPECT_EQ(setting("moneyNum"), 5) << "no price";
    EXPECT_TRUE(sentAnalytics(20002));
    EXPECT_TRUE(sentAnalytics(40032));
    EXPECT_EQ(postsNamed("change_bullet_label").size(), 1u);
    EXPECT_EQ(postsNamed("change_bullet_label")[0].payload, kRow);
    // The next level is now 11, not a multiple of ten, so the two buttons have changed places
    // again.
    EXPECT_TRUE(visible("levelupControl"));
    EXPECT_FALSE(visible("levelup_2Control"));
}

struct ShortCase {
    int gold;
    int worldExp;
    // 1 expects the offer titled for missing gold, 2 the one for missing experience.
    int kind; // 0: paid
};

class HeroUpPayment : public HeroUpDialogTest, public ::testing::WithParamInterface<ShortCase> {};

TEST_P(HeroUpPayment, PaysOrOffersTheFreeLevel)
{
    // Level 1 costs 1815 gold and 100 experience here, the sample's own prices at ratio 1.0.
    // Enough of both pays and raises the level; a shortage of either opens the offer and leaves
    // level and gold as they were.
    const ShortCase c = GetParam();
    setSetting("moneyNum", c.gold);
    setSetting("worldExp", c.worldExp);
    ASSERT_NE(openPanel(), nullptr); // level 1: 1815 gold, 100 experience
    clearRecords();
    EXPECT_TRUE(press("HeroUpDialog/onLevelup"));
    // The paid case ends inside this block with a return, so the checks after it hold for the two
    // shortages alone.
    if (c.kind == 0) {
        EXPECT_EQ(offer(), nullptr);
        EXPECT_EQ(row()->getHeroLevel(), 2);
        // Written without their own commit: the level-up's commit stores them with the level.
        const std::vector<testsupport::SettingEvent> written = settingsWritten();
        ASSERT_GE(written.size(), 2u);
        // The order is part of the check: gold is written first, experience second, and neither
        // write asks for its own commit.
        EXPECT_EQ(written[0].key, "moneyNum");
        EXPECT_FALSE(written[0].immediate);
        EXPECT_EQ(written[1].key, "worldExp");
        EXPECT_FALSE(written[1].immediate);
        // Read from the database, not from the model: with 1815 gold and 100 experience held, both
        // stored values have to be 0 next to level 2.
        EXPECT_EQ(storedInt("SELECT value FROM NavicatDictionary WHERE key = 'moneyNum'"), c.gold - 1815);
        EXPECT_EQ(storedInt("SELECT value FROM NavicatDictionary WHERE key = 'worldExp'"), c.worldExp - 100);
        EXPECT_EQ(storedInt("SELECT heroLevel FROM UserRole WHERE id = 1"), 2);
        return;
    }
    ASSERT_NE(offer(), nullptr);
    EXPECT_EQ(offer()->getUserRoleId(), kRow);
    const std::string title = dynamic_cast<engine::Label*>(find("FreeLevelupDialog/titleLabel"))->getString();
    EXPECT_EQ(title, c.kind == 1 ? "Not enough gold." : "Not enough experience.");
    EXPECT_EQ(row()->getHeroLevel(), 1);
    // Opening the offer must not charge anything; the gold held stays whole even though it was too
    // little.
    EXPECT_EQ(setting("moneyNum"), c.gold);
}

// Gold is checked before experience: with 1000 gold and 10 experience both fall short, and the
// title names gold. The last case holds exactly the price, which has to be enough.
INSTANTIATE_TEST_SUITE_P(Cases, HeroUpPayment,
                         ::testing::Values(ShortCase{1000, 5000, 1}, ShortCase{1000, 10, 1}, ShortCase{2000, 10, 2},
                                           ShortCase{1815, 100, 0}));

TEST_F(HeroUpDialogTest, TheFiftiethLevelOpensTheSkinChoice)
{
    heroAt(49, 1);
    setSetting("moneyNum", 100000);
    setSetting("worldExp", 100000);
    TestRoleDouble* hero = battleHero();
    ASSERT_NE(openPanel(), nullptr);
    clearRecords();
    EXPECT_TRUE(press("HeroUpDialog/onLevelup_2"));
    EXPECT_EQ(row()->getHeroLevel(), 50);
    EXPECT_EQ(text("experienceLabel"), "MAX");
    EXPECT_FLOAT_EQ(panel->getExpTimer()->getPercentage(), 100.0f);
    EXPECT_FALSE(visible("powerLabel"));
    EXPECT_FALSE(visible("lineLabel"));
    // Reaching the top while the panel is open plays "tlSelection_2"; a panel opened at level 50
    // runs "tlSelection", as the next test shows.
    EXPECT_EQ(panel->getCCBAnimationManager()->getRunningSequenceName(), "tlSelection_2");
    EXPECT_EQ(hero->getAttAndLineSets(), 1);

    // At the top both level-up buttons take nothing.
    clearRecords();
    // Calling the handlers directly goes past the buttons, so it is the handlers' own check of the
    // level that has to hold. The posted notice is the third way to a level and must be refused as
    // well.
    panel->onLevelup(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    panel->onLevelup_2(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    NotificationPayload::post("heroup_dialog_levelup");
    EXPECT_EQ(setting("moneyNum"), 100000);
    EXPECT_EQ(setting("worldExp"), 100000);
    EXPECT_EQ(offer(), nullptr);
    EXPECT_EQ(hostCallCount("showAD"), 0);
    // Still the one update from the step to 50: none of the three attempts reached the hero in
    // battle.
    EXPECT_EQ(hero->getAttAndLineSets(), 1);
}

TEST_F(HeroUpDialogTest, TheSecondSkinLineIsChosenOnce)
{
    heroAt(50, 1);
    TestRoleDouble* hero = battleHero();
    ASSERT_NE(openPanel(), nullptr);
    EXPECT_EQ(panel->getCCBAnimationManager()->getRunningSequenceName(), "tlSelection");
    EXPECT_FALSE(visible("selection_1Control"));
    EXPECT_TRUE(visible("selection_2Control"));
    EXPECT_EQ(DragonBoneManager::getInstance()->getArmatureKind(panel->getArmature1()), DragonBoneManager::CLOCK_UI);
    EXPECT_EQ(DragonBoneManager::getInstance()->getArmatureKind(panel->getArmature2()), -1);
    clearRecords();
    EXPECT_TRUE(press("HeroUpDialog/onSelection_2"));
    EXPECT_EQ(row()->getChooseHero(), 2);
    ASSERT_EQ(postsNamed("home_dialog_change_role_choose").size(), 1u);
    EXPECT_EQ(postsNamed("home_dialog_change_role_choose")[0].payload, 2);
    EXPECT_EQ(hero->getSkinLines(), std::vector<int>{2});
    EXPECT_TRUE(visible("selection_1Control"));
    EXPECT_FALSE(visible("selection_2Control"));
    EXPECT_EQ(DragonBoneManager::getInstance()->getArmatureKind(panel->getArmature2()), DragonBoneManager::CLOCK_UI);
    EXPECT_EQ(DragonBoneManager::getInstance()->getArmatureKind(panel->getArmature1()), -1);

    // The button is hidden by now, so the handler is called directly. The records were not cleared
    // after the first press, so a count that stays at 1 proves that the second one posted nothing.
    panel->onSelection_2(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    EXPECT_EQ(postsNamed("home_dialog_change_role_choose").size(), 1u) << "a second press does nothing";
    EXPECT_EQ(hero->getSkinLines(), std::vector<int>{2});
    EXPECT_EQ(storedInt("SELECT chooseHero FROM UserRole WHERE id = 1"), 2) << "saved at once";
}

TEST_F(HeroUpDialogTest, ATapOutsideTheBackgroundHidesThePanel)
{
    ASSERT_NE(openPanel(), nullptr);
    // The middle of a 720 by 1280 screen lies inside the background box, while (20, 20) lies near
    // a corner and outside it.
    tap(engine::Vec2(360.0f, 640.0f));
    EXPECT_TRUE(panel->isVisible()) << "inside the box";
    clearRecords();
    tap(engine::Vec2(20.0f, 20.0f));
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->getLocalZOrder(), HeroUpDialog::kHiddenZOrder);
    // Hiding lets go of the hero and the armatures, yet the closing post still carries the hero's
    // row for its listeners.
    EXPECT_EQ(panel->getUserRole(), nullptr);
    EXPECT_EQ(panel->getArmature1(), nullptr);
    ASSERT_EQ(postsNamed("role_cell_levelup_end").size(), 1u);
    EXPECT_EQ(postsNamed("role_cell_levelup_end")[0].payload, kRow);
    // Hidden, the panel takes no touch, and the level-up notice finds no hero.
    NotificationPayload::post("heroup_dialog_levelup");
    EXPECT_EQ(row()->getHeroLevel(), 1);
}

TEST_F(HeroUpDialogTest, ShowingAnotherHeroLetsTheFirstGo)
{
    // The second hero is made owned and given level 7, so that its label cannot be mistaken for
    // the first hero's "Lv.1".
    changePackaged(DataBaseService::kPlayerDataBase, "UPDATE UserRole SET status = 1, heroLevel = 7 WHERE id = 2;");
    ASSERT_NE(openPanel(), nullptr);
    // Shown again without being hidden first: the panel has to replace its hero in place.
    panel->showDialog(2);
    EXPECT_EQ(panel->getUserRole()->getID(), 2);
    EXPECT_EQ(text("levelLabel"), "Lv.7");
}

TEST_F(HeroUpDialogTest, TheOfferGrantsThroughAWatchedVideoOnly)
{
    setSetting("moneyNum", 10);
    ASSERT_NE(openPanel(), nullptr);
    // Supplied before the offer's button is pressed, because that press is what asks the host for
    // a video. The 10 gold held are far below the price of 1815, which brings up the offer.
    host.supplyResult("showAD", kShowAd);
    EXPECT_TRUE(press("HeroUpDialog/onLevelup"));
    ASSERT_NE(offer(), nullptr);
    clearRecords();
    EXPECT_TRUE(press("FreeLevelupDialog/onLevelup"));
    // The video's outcome is reported by calling the native callback directly, as the host would,
    // and one frame is run before the outcome is checked.
    JniService::getInstance()->nativePlayVideoFail();
    runFrames(1);
    EXPECT_NE(offer(), nullptr) << "a failure leaves the offer open";
    EXPECT_TRUE(sentAnalytics(20001));
    EXPECT_EQ(row()->getHeroLevel(), 1);
    find("PromptDialog")->removeFromParent(); // the toast would take the next tap

    EXPECT_TRUE(press("FreeLevelupDialog/onLevelup"));
    JniService::getInstance()->nativePlayVideoSuccess();
    runFrames(1);
    // The records were last cleared before the failed video, so a single post also shows that the
    // failure sent none.
    EXPECT_EQ(postsNamed("heroup_dialog_levelup").size(), 1u);
    EXPECT_EQ(offer(), nullptr);
    EXPECT_EQ(row()->getHeroLevel(), 2) << "the panel granted the level";
    // The level came from the video, so the 10 gold are still there.
    EXPECT_EQ(setting("moneyNum"), 10);
}

TEST_F(HeroUpDialogTest, WithoutItsPriceRowTheLevelUpButtonsDoNothing)
{
    changePackaged(DataBaseService::kInfoDataBase, "DELETE FROM HeroLevelupInfo WHERE id = 1;");
    setSetting("moneyNum", 100000);
    setSetting("worldExp", 100000);
    // The capture has to be open before the panel is, since the missing row is logged while the
    // panel is being shown.
    engine::LogCapture log;
    ASSERT_NE(openPanel(), nullptr);
    EXPECT_TRUE(log.contains("no HeroLevelupInfo row 1"));
    EXPECT_FALSE(panel->hasPrice());
    clearRecords();
    // The button still takes the press; it is the handler that stops for lack of a price. With
    // 100000 of both gold and experience held, a shortage cannot be the cause.
    EXPECT_TRUE(press("HeroUpDialog/onLevelup"));
    panel->onLevelup_2(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    EXPECT_EQ(offer(), nullptr);
    EXPECT_EQ(hostCallCount("showAD"), 0);
    EXPECT_EQ(row()->getHeroLevel(), 1);
    EXPECT_EQ(setting("moneyNum"), 100000);
}

// Embedded in an owner's layout, the panel's touches follow its z-order: hidden below the owner it
// gets none, shown above it it is asked first.
TEST_F(HeroUpDialogTest, InsideItsOwnerThePanelIsAskedFirstOnlyWhileShown)
{
    // Replaces the owner's layout with a bare one: a layer of 720 by 1280 with the panel as its
    // single child, so no other control can take the taps.
    useLayout("Exp_RewardDialog.ccbi",
              "{\"rootClass\": \"Exp_RewardDialog\", \"root\": {\"type\": \"layer\", \"properties\": {\"size\": "
              "[720, 1280]}, \"children\": [{\"type\": \"file\", \"member\": \"heroupCCB\", \"file\": "
              "\"ccb/HeroUpDialog.ccbi\"}]}}");
    // The layout nests one class in the other, so a loader is given for both.
    CCBBase* owner = SceneFactory::getLayer("Exp_RewardDialog", {{"Exp_RewardDialog", CCBBaseLoader<Exp_RewardDialog>::loader()},
                                                                 {"HeroUpDialog", CCBBaseLoader<HeroUpDialog>::loader()}});
    ASSERT_NE(owner, nullptr);
    SceneManager::getInstance()->addNodeToScene("Exp_RewardDialog", owner);
    runFrames(1);
    auto* embedded = dynamic_cast<HeroUpDialog*>(find("Exp_RewardDialog/heroupCCB"));
    ASSERT_NE(embedded, nullptr);
    EXPECT_FALSE(embedded->isVisible());
    EXPECT_EQ(embedded->getLocalZOrder(), HeroUpDialog::kHiddenZOrder);
    clearRecords();
    tap(engine::Vec2(20.0f, 20.0f));
    // A tap at this point closes a shown panel and posts the notice. No post here means that the
    // hidden panel was not reached.
    EXPECT_TRUE(postsNamed("role_cell_levelup_end").empty()) << "the owner took the tap";
    embedded->showDialog(kRow);
    tap(engine::Vec2(360.0f, 640.0f));
    EXPECT_TRUE(embedded->isVisible());
    tap(engine::Vec2(20.0f, 20.0f));
    EXPECT_FALSE(embedded->isVisible());
    // One post over the whole test, since the records were cleared while the panel was still
    // hidden: it comes from the last tap.
    EXPECT_EQ(postsNamed("role_cell_levelup_end").size(), 1u);
}

} // namespace
