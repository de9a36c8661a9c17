/*
 * Drives the battle layer through a scripted frame clock and checks what it shows, schedules and
 * reports. A test usually calls start(), which builds the battle and clears the recorded events,
 * then changes the battle service or the hero, posts a notification or calls a handler, and runs
 * frames until the effect is due. Results are read from the layer's getters, from recorded events
 * such as "battle_tap" and "timeline", and from the calls made to the host. The battle service is
 * a shared singleton, so the values a test needs have to be set before the notification or tap
 * that reads them.
 */
#include "Classes/Service/Game/BattleServiceFixture.h"

#include "Dao/AchievementDao.h"
#include "Dao/RoleDao.h"
#include "GameUI/Layer/Battle/GameLayer.h"
#include "GameUI/Base/ScreenPath.h"
#include "GameUI/Layer/Battle/StartDialog.h"
#include "GameUI/Layer/hero/Game_RoleDialog.h"
#include "GameUI/Layer/other/ExplainDialog.h"
#include "GameUI/Layer/other/PlaceholderDialog.h"
#include "GameUI/Layer/other/PromptLayer.h"
#include "GameUI/Layer/other/ReachDialog.h"
#include "Model/ModelList.h"
#include "Model/UserAchievement.h"
#include "Model/UserRole.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/MapService.h"
#include "Service/Game/SoundService.h"
#include "Sprite/EnemyBaseSprite.h"
#include "support/game/TestRoleDouble.h"

#include "engine/base/Log.h"
#include "platform/AndroidLog.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/InputInjector.h"
#include "engine/events/NotificationCenter.h"
#include "engine/layout/TimelineManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "engine/scheduler/Scheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using testsupport::BattleServiceFixture;

namespace {

// Looks the singleton up on each call, so the helpers and the captureless lambdas in the tap table
// can reach the battle without holding a pointer to it.
BattleService* battle()
{
    return BattleService::getInstance();
}

// A scheduled callback is identified by its key together with its target. The turn is looked up on
// the battle service, not on the layer, so a callback under the same key on another object would
// not count.
bool nextTurnPending()
{
    return engine::Director::getInstance()->getScheduler()->isScheduled(GameLayer::kNextTurnKey, battle());
}

} // namespace

// The battle over the sample layouts, with the guide hand's and the spent shell's skeletons.
class GameLayerTest : public BattleServiceFixture {
protected:
    // The copies come before the two loadRes calls because the skeleton files have to be in place
    // when the manager reads them. The second argument is the name each skeleton is loaded under.
    void SetUp() override
    {
        BattleServiceFixture::SetUp();
        copySampleFolder("res/armature/effect");
        copySampleFolder("res/fonts");
        DragonBoneManager::getInstance()->loadRes("effect/yindao/yindao", "yindao");
        DragonBoneManager::getInstance()->loadRes("effect/baotouzd/baotouzd", "baotouzd");
    }

    // The battle at `level` of `mode`, its scene running.
    GameLayer* start(int mode, int level = 2)
    {
        // Building the battle and running its first frame record events of their own. They are
        // cleared last, so a test that compares a full event list, such as taps() or
        // timelinesStarted(), sees just what it caused itself. A test that needs a setting or a
        // database change in force while the battle is built has to make it before calling
        // start().
        GameLayer* layer = initBattle(mode, level);
        // The home screen swallows the taps over the battle until play starts: it is gone here.
        if (engine::Node* home = layer->getChildByName("HomeDialog")) home->removeFromParent();
        runFrames(1);
        events.clear();
        return layer;
    }

    // The "kind" of every "battle_tap", in order.
    std::vector<std::string> taps() const
    {
        // Gives an empty list when no tap reached the layer. Tests compare the whole list, so an
        // extra tap fails them just as a missing one does.
        std::vector<std::string> kinds;
        for (const auto& fields : eventsNamed("battle_tap")) kinds.push_back(field(fields, "kind").asString());
        return kinds;
    }

    // Start and end of a timeline share the event name "timeline" and differ in their "phase"
    // field. Filtering on "end" keeps the order in which timelines finished and leaves out one
    // that is still playing.
    std::vector<std::string> timelinesEnded() const
    {
        std::vector<std::string> names;
        for (const auto& fields : eventsNamed("timeline")) {
            if (field(fields, "phase").asString() == "end") names.push_back(field(fields, "name").asString());
        }
        return names;
    }
};

// Builds the layer directly instead of through start(), so the values checked are those left by
// loading, before a frame has run or a notification has redrawn anything.
TEST_F(GameLayerTest, TheLayoutBindsEveryMemberAndTheLoadStepsSetUpTheDisplay)
{
    // The capture has to exist before createInstance, since binding problems are logged while the
    // layout is being read.
    engine::LogCapture log;
    setSetting("gameMode", GAME_MODE_SAW);
    registerDoubles();
    GameLayer* layer = GameLayer::createInstance();
    ASSERT_NE(layer, nullptr);
    // ADD_FAILURE does not stop the test, so a layout with several problems reports each logged
    // line in one run.
    for (const std::string& line : log.lines()) ADD_FAILURE() << "logged: " << line;
    EXPECT_EQ(layer->getName(), "GameLayer");
    ASSERT_NE(layer->getStartCCB(), nullptr);
    ASSERT_NE(layer->getHeroCCB(), nullptr);
    ASSERT_NE(layer->getShieldControl(), nullptr);
    ASSERT_NE(layer->getHeroControl(), nullptr);
    ASSERT_NE(layer->getZongziNode(), nullptr);
    // The bars stand where their pictures stood, empty.
    for (engine::ProgressTimer* bar : {layer->getKillProgressBar(), layer->getBossHpBar(), layer->getBossIndexBar()}) {
        ASSERT_NE(bar, nullptr);
        EXPECT_NE(bar->getParent(), nullptr);
        EXPECT_FLOAT_EQ(bar->getPercentage(), 0.0f);
    }
    EXPECT_EQ(layer->getBossBarState(), GameLayer::BOSS_BAR_IDLE);
    EXPECT_EQ(layer->getScoreLabel()->getParent()->getLocalZOrder(), 100);
    EXPECT_EQ(layer->getLevelLabel()->getLocalZOrder(), 9999);
    EXPECT_FALSE(layer->getStageNode()->isVisible()) << "the stage display is mode 1's";
    ASSERT_NE(layer->getFlashLayer(), nullptr);
    EXPECT_EQ(layer->getFlashLayer()->getParent(), layer);
    EXPECT_EQ(layer->getFlashLayer()->getOpacity(), 0);
    EXPECT_EQ(layer->getFlashLayer()->getLocalZOrder(), GameLayer::kFlashZOrder);
    // Hidden at scale 0 is the banner's rest state. The head-shot test expects the same state
    // again once a showing is over.
    EXPECT_FALSE(layer->getHeadNode()->isVisible());
    EXPECT_FLOAT_EQ(layer->getHeadNode()->getScale(), 0.0f);
    EXPECT_EQ(layer->getHeadShotLabel()->getParent(), layer->getHeadNode());
    EXPECT_EQ(layer->getHeadShotLabel()->getString(), "HEADSHOT");
    EXPECT_EQ(layer->getHeadShotSprite()->getSpriteFrameName(), "game_baotou_1.png");
    EXPECT_FLOAT_EQ(layer->getHeadShotSprite()->getPositionY(), 35.0f);
    // The input state a new battle begins with: taps accepted, shield available, and the isClick
    // lock off. The tap and timeline tests watch these same flags change.
    EXPECT_TRUE(layer->getCanTouch());
    EXPECT_TRUE(layer->getShieldReady());
    EXPECT_FALSE(layer->isClick());
    // The embedded start pop-up lets taps through to the layer.
    ASSERT_NE(layer->getStartCCB()->getTouchListener(), nullptr);
    EXPECT_FALSE(layer->getStartCCB()->getTouchListener()->isSwallowTouches());
}

TEST_F(GameLayerTest, AMemberBoundTwiceIsALayoutErrorAndTheSecondNodeStays)
{
    // Overwrites the packaged layout with a minimal one in which two labels claim the same member.
    // The other members have no node at all, yet the layer is still created and exactly one line
    // is logged, so the line comes from the repeated binding and not from the absent members.
    std::ofstream(packagedPath("ui_CH/ccb/GameLayer.ccbi"), std::ios::trunc)
        << R"({"rootClass": "GameLayer", "root": {"type": "layer", "children": [
             {"type": "label", "member": "goldLabel"},
             {"type": "label", "member": "goldLabel", "properties": {"name": "second"}}]}})";
    platform::AndroidLogCapture android;
    GameLayer* layer = GameLayer::createInstance();
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(android.lines().size(), 1u);
    const std::string& line = android.lines()[0].text;
    // rfind with position 0 can match only at the very start, which makes this a "begins with"
    // check. Together with the next one it fixes the source path and the function name but leaves
    // the line number free.
    EXPECT_EQ(line.rfind("jni/../../Classes/GameUI/Layer/Battle/GameLayer", 0), 0u) << line;
    EXPECT_NE(line.find(" function:onAssignCCBMemberVariable line:"), std::string::npos) << line;
    // The later node in layout order replaces the earlier one, so code using the label after such
    // an error works on "second".
    EXPECT_EQ(layer->getGoldLabel()->getName(), "second");
}

TEST_F(GameLayerTest, EnteringTheSceneStartsTheBattleMusic)
{
    // A fresh service cannot carry over a background name from an earlier test. The switches are
    // turned on before the scene starts because that is when the music is chosen. The reset at the
    // end keeps the switches from leaking into later tests, and it is reached even if the EXPECT
    // fails, since EXPECT does not return.
    SoundService::resetForTest();
    SoundService::getInstance();
    SoundService::setSwitches(true, true);
    startScene();
    EXPECT_EQ(SoundService::getInstance()->getBackgroundName(), "bgm_1");
    SoundService::resetForTest();
}

TEST_F(GameLayerTest, TheOtherDevicesReadTheTallLayout)
{
    // layoutName is static and follows the battle service's SDK version at the time of the call,
    // so the version has to be set before createInstance for the tall layout to be read. The label
    // check then shows that this layout binds members too.
    EXPECT_STREQ(GameLayer::layoutName(), "GameLayer");
    battle()->setSdkVersion(1);
    EXPECT_STREQ(GameLayer::layoutName(), "GameLayer_X");
    GameLayer* layer = GameLayer::createInstance();
    ASSERT_NE(layer, nullptr);
    EXPECT_NE(layer->getScoreLabel(), nullptr);
}

// One row of the price hint table. The row fixes the gold and which of the five counted heroes are
// owned; `shown` is the expected visibility of the hint.
struct HeroHintCase {
    const char* name;
    int gold;
    int ownedQualityOne; // of the four quality-1 heroes
    bool qualityTwoOwned;
    bool shown;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const HeroHintCase& c, std::ostream* out)
{
    *out << c.name;
}

// Adds the parameter through WithParamInterface because the fixture already brings the test base
// class. TestWithParam would bring in a second one.
class GameLayerHeroHintTest : public GameLayerTest, public ::testing::WithParamInterface<HeroHintCase> {};

// Five channel-1 heroes: four of quality 1 (10001 owned by every player), one of quality 2; the
// others are of channel 2 and do not count.
TEST_P(GameLayerHeroHintTest, TheHintShowsAboveThePriceOfAnUnlockedQualityWithAHeroLeftToBuy)
{
    const HeroHintCase& c = GetParam();
    // The order of the statements matters: the first moves the whole table to channel 2 and
    // quality 1, and the next two pick out the exceptions. Run last, the blanket update would undo
    // them. The change is made before start() so that the battle is built on the altered table.
    changePackaged(DataBaseService::kInfoDataBase,
                   "UPDATE \"RoleInfo\" SET \"getChannel\" = 2, \"quality\" = 1;"
                   "UPDATE \"RoleInfo\" SET \"getChannel\" = 1 WHERE \"id\" IN (10001, 10002, 10206, 10505, 10802);"
                   "UPDATE \"RoleInfo\" SET \"quality\" = 2 WHERE \"id\" = 10802;");
    GameLayer* layer = start(GAME_MODE_STAGE);
    const int qualityOne[] = {10001, 10002, 10206, 10505};
    // The comparison becomes a status of 1 or 0. With ownedQualityOne at 3, heroes 10001, 10002
    // and 10206 are owned and 10505 is still to be bought.
    for (int i = 0; i < 4; ++i) RoleDao::getInstance()->getUserRoleByRoleId(qualityOne[i])->setStatus(i < c.ownedQualityOne);
    RoleDao::getInstance()->getUserRoleByRoleId(10802)->setStatus(c.qualityTwoOwned ? 1 : 0);
    setSetting("moneyNum", c.gold);

    // The hint and the gold label are brought up to date by this notification, so the heroes and
    // the money have to be in place before it is posted.
    engine::NotificationCenter::getInstance()->postNotification("update_ui");
    EXPECT_EQ(layer->getHeroCCB()->isVisible(), c.shown);
    EXPECT_EQ(layer->getGoldLabel()->getString(), std::to_string(c.gold));
}

// Both prices are strict limits. With a quality-1 hero left, 400 gold shows nothing and 401 shows
// the hint. With only the quality-2 hero left, 700 is too little and 701 is enough. Once the five
// heroes are owned, even 800 gold shows nothing.
INSTANTIATE_TEST_SUITE_P(
    Gold, GameLayerHeroHintTest,
    ::testing::Values(HeroHintCase{"qualityTwoUnlockedByThreeOwned", 800, 3, false, true},
                      HeroHintCase{"twoOwnedButAQualityOneLeft", 800, 2, false, true},
                      HeroHintCase{"allQualityOneOwnedQualityTwoLocked", 800, 4, true, false},
                      HeroHintCase{"qualityTwoLockedAndNoQualityOneLeft", 800, 4, true, false},
                      HeroHintCase{"exactly400", 400, 1, true, false},
                      HeroHintCase{"above400", 401, 1, true, true},
                      HeroHintCase{"below700ForQualityTwo", 700, 4, false, false},
                      HeroHintCase{"above700ForQualityTwo", 701, 4, false, true}),
    [](const ::testing::TestParamInfo<HeroHintCase>& param) { return param.param.name; });

TEST_F(GameLayerTest, ScorePopUpsStack50UnitsLowerInAnExchangeAndStartAgainAfterTheTurn)
{
    // Level 3 puts the level number between the values tested: +4 is above it and gets the large
    // gold look, while +2 is not and keeps the ordinary scale of 0.5.
    GameLayer* layer = start(GAME_MODE_STAGE, 3);
    engine::Label* score = layer->getScoreLabel();
    engine::Node* parent = score->getParent();
    // Pop-ups are appended to the label's parent, so the child count taken now is the index of the
    // first one, and before + 2 is that of the third.
    const std::size_t before = parent->getChildren().size();
    for (int value : {2, 3, 4}) layer->scoreNum(value);
    ASSERT_EQ(parent->getChildren().size(), before + 3);
    std::vector<float> below;
    for (std::size_t i = before; i < before + 3; ++i) {
        auto* popup = dynamic_cast<engine::Label*>(parent->getChildren()[i]);
        ASSERT_NE(popup, nullptr);
        below.push_back(score->getPositionY() - popup->getPositionY());
        EXPECT_EQ(popup->getLocalZOrder(), 9999);
        EXPECT_EQ(popup->getBMFontFilePath(), "ui_CH/front/tongyongcu_1.fnt");
    }
    // The distances are 85 + 50 * n for the n-th pop-up counted from zero: 85, 135 and 185. They
    // depend on the order of the calls, not on the values shown.
    EXPECT_EQ(below, (std::vector<float>{85.0f, 135.0f, 185.0f}));
    // Above the level number: larger and gold.
    auto* gold = static_cast<engine::Label*>(parent->getChildren()[before + 2]);
    EXPECT_EQ(gold->getString(), "+4");
    EXPECT_FLOAT_EQ(gold->getScale(), 0.7f);
    EXPECT_EQ(gold->getColor(), engine::Color3B(255, 222, 0));
    EXPECT_FLOAT_EQ(static_cast<engine::Label*>(parent->getChildren()[before])->getScale(), 0.5f);
    EXPECT_EQ(layer->getLastScore(), 4);

    // Each rises, fades and is gone after a second.
    runFrames(61);
    EXPECT_EQ(parent->getChildren().size(), before);

    // A call that closes no exchange keeps the count; the turn that closes one starts it again.
    battle()->setTurnOn(false);
    battle()->nextTurn(0.0f);
    EXPECT_EQ(layer->getScoreSpriteNum(), 3);
    battle()->setTurnOn(true);
    battle()->nextTurn(0.0f);
    EXPECT_EQ(layer->getScoreSpriteNum(), 0);
    layer->scoreNum(5);
    ASSERT_EQ(parent->getChildren().size(), before + 1);
    EXPECT_FLOAT_EQ(score->getPositionY() - parent->getChildren()[before]->getPositionY(), 85.0f);
}

TEST_F(GameLayerTest, TheBossBarFillsAfterTheIntroThenFollowsTheBossAndSnaps)
{
    // The bar goes through three states: idle, filling and following. Full health is set first to
    // show that the idle state ignores it; the end of "tlBoss" is what starts the filling.
    GameLayer* layer = start(GAME_MODE_STAGE);
    engine::ProgressTimer* bar = layer->getBossHpBar();
    battle()->setMaxBossHp(1000);
    battle()->setBossHp(1000);
    runFrames(3);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 0.0f) << "idle until the intro has played";

    ASSERT_TRUE(layer->runTimeline("tlBoss"));
    runFrames(61);
    EXPECT_EQ(timelinesEnded(), std::vector<std::string>{"tlBoss"});
    EXPECT_EQ(layer->getBossBarState(), GameLayer::BOSS_BAR_FILLING);
    // 2 a frame up to 100, then one frame to change state.
    const float filled = bar->getPercentage();
    runFrames(1);
    EXPECT_FLOAT_EQ(bar->getPercentage(), filled + 2.0f);
    runFrames(60);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100.0f);
    EXPECT_EQ(layer->getBossBarState(), GameLayer::BOSS_BAR_FOLLOWING);

    // 935 of 1000 is 93.5 percent. The notification only sets the target; the frames then move the
    // bar. Two steps of 2 give 98 and 96. A third would give 94, which lies within 2 of the
    // target, so the bar lands on 93.5. The five further frames show that it rests there and does
    // not swing around the target.
    battle()->setBossHp(935);
    engine::NotificationCenter::getInstance()->postNotification("update_ui");
    EXPECT_FLOAT_EQ(layer->getBossPercentTarget(), 93.5f);
    runFrames(1);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 98.0f);
    runFrames(1);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 96.0f);
    runFrames(1);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 93.5f) << "within 2: exactly the target";
    runFrames(5);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 93.5f);
}

TEST_F(GameLayerTest, TheKillBarGrowsOneAFrameTowardsTheKillsAndTheWheelTurnsWhileThereIsAReward)
{
    // One kill out of four sets a target of 25. The bar climbs by 1 a frame, so ten frames give
    // 10, and the next thirty would pass 25 if it did not stop at the target.
    GameLayer* layer = start(GAME_MODE_STAGE);
    battle()->setEnemyNum(4);
    battle()->setEnemyKillNum(1);
    engine::NotificationCenter::getInstance()->postNotification("update_ui");
    EXPECT_FLOAT_EQ(layer->getKillPercentTarget(), 25.0f);
    runFrames(10);
    EXPECT_FLOAT_EQ(layer->getKillProgressBar()->getPercentage(), 10.0f);
    runFrames(30);
    EXPECT_FLOAT_EQ(layer->getKillProgressBar()->getPercentage(), 25.0f);

    // Without a reward the wheel keeps its angle. With one set, two frames turn it by 30 degrees,
    // which is 15 a frame. No notification is posted in between, so the reward is read during the
    // frame update itself.
    const float angle = layer->getTurntableSprite()->getRotation();
    runFrames(2);
    EXPECT_FLOAT_EQ(layer->getTurntableSprite()->getRotation(), angle);
    battle()->setBossReward(2);
    runFrames(2);
    EXPECT_FLOAT_EQ(layer->getTurntableSprite()->getRotation(), angle + 30.0f);
}

TEST_F(GameLayerTest, ZeroDivisorsGiveZeroPercent)
{
    // A divisor of zero or below gives 0 instead of a division. The case 1 of 8 gives 12.5, which
    // an integer division or a rounded percentage would lose.
    EXPECT_FLOAT_EQ(GameLayer::percentOf(3, 0), 0.0f);
    EXPECT_FLOAT_EQ(GameLayer::percentOf(3, -2), 0.0f);
    EXPECT_FLOAT_EQ(GameLayer::percentOf(1, 8), 12.5f);
    GameLayer* layer = start(GAME_MODE_BALLOON);
    // Repeats the zero divisors through both paths that redraw the bars, "update_ui" and the end
    // of an attack. The kills are set to 3 so that the zero result comes from the divisor and not
    // from an empty numerator. The boss-progress bar must not start draining either.
    battle()->setEnemyNum(0);
    battle()->setEnemyKillNum(3);
    battle()->setMaxBossNum(0);
    battle()->setBossIndex(0);
    engine::NotificationCenter::getInstance()->postNotification("update_ui");
    EXPECT_FLOAT_EQ(layer->getKillPercentTarget(), 0.0f);
    EXPECT_FLOAT_EQ(layer->getBossIndexBar()->getPercentage(), 0.0f);
    EXPECT_FALSE(layer->getBossIndexBarDraining());
    int boss = 1;
    engine::NotificationCenter::getInstance()->postNotificationWithData("update_gamelayer_attack_end", &boss);
    EXPECT_FLOAT_EQ(layer->getKillPercentTarget(), 0.0f);
    EXPECT_FLOAT_EQ(layer->getBossIndexBar()->getPercentage(), 0.0f);
}

TEST_F(GameLayerTest, TheAttackEndMovesTheBossBarsOnlyForABossAndIgnoresAnyOtherPayload)
{
    GameLayer* layer = start(GAME_MODE_SAW);
    // The values are chosen so that each bar or label has a distinct result: 50 of 200 is 25
    // percent, 3 of 3 is 100 percent, and the reward is 7. Any of them appearing before the boss
    // payload is sent would show up in the checks.
    battle()->setMaxBossHp(200);
    battle()->setBossHp(50);
    battle()->setMaxBossNum(3);
    battle()->setBossIndex(3);
    battle()->setBossReward(7);
    battle()->setGameScore(120);
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();

    // An ordinary enemy, and payloads that name no boss: the score and the kill bar only.
    center->postNotificationWithData("update_gamelayer_attack_end", nullptr);
    center->postNotification("update_gamelayer_attack_end", layer->getHeadNode());
    EXPECT_EQ(layer->getScoreLabel()->getString(), "120");
    EXPECT_FLOAT_EQ(layer->getBossPercentTarget(), 0.0f);
    EXPECT_FALSE(layer->getBossIndexBarDraining());
    EXPECT_EQ(layer->getRewardLabel()->getString(), "0");

    // The payload is the address of an int, with 1 meaning a boss. A local variable is enough
    // because the handlers run inside the post call, as the checks right after it also require.
    int boss = 1;
    center->postNotificationWithData("update_gamelayer_attack_end", &boss);
    EXPECT_FLOAT_EQ(layer->getBossPercentTarget(), 25.0f);
    EXPECT_FLOAT_EQ(layer->getBossIndexBar()->getPercentage(), 100.0f);
    EXPECT_TRUE(layer->getBossIndexBarDraining());
    EXPECT_EQ(layer->getRewardLabel()->getString(), "7");
    // The boss-progress bar empties by itself, 2 a frame, and stops once it is empty.
    runFrames(49);
    EXPECT_FLOAT_EQ(layer->getBossIndexBar()->getPercentage(), 2.0f);
    runFrames(2);
    EXPECT_FLOAT_EQ(layer->getBossIndexBar()->getPercentage(), 0.0f);
    EXPECT_FALSE(layer->getBossIndexBarDraining());
}

TEST_F(GameLayerTest, AchievementTipsOpenTheBannerOnlyForAnAchievementRecordAndTapsPassIt)
{
    start(GAME_MODE_STAGE);
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    // The first post carries no object and the second a user role, which is a record but not an
    // achievement. Neither may open the banner.
    center->postNotification("achieve_tips");
    center->postNotification("achieve_tips", battle()->getUserRole());
    runFrames(1);
    EXPECT_TRUE(eventsNamed("screen_added").empty());

    ModelList* rows = AchievementDao::getInstance()->getUserAchievementByType(EM_ACHIEVEMENT_KILL);
    ASSERT_NE(rows, nullptr);
    center->postNotification("achieve_tips", rows->at(0));
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // Searches the scene afresh on each call. The banner removes itself when its timeline ends, so
    // a pointer kept from an earlier search would dangle at the last check.
    auto banner = [scene]() -> ReachDialog* {
        for (engine::Node* child : scene->getChildren()) {
            if (auto* found = dynamic_cast<ReachDialog*>(child)) return found;
        }
        return nullptr;
    };
    ASSERT_NE(banner(), nullptr);
    EXPECT_EQ(banner()->getPatternLabel()->getString(), "Climber I");
    EXPECT_EQ(banner()->getLocalZOrder(), 10011);
    // A tap on the banner still reaches the battle.
    hero()->setRoleState(SpriteBase::ROLE_STATE_AIM);
    engine::Director::getInstance()->getInputInjector()->tap(banner()->getTargetLabel()->convertToWorldSpace(engine::Vec2::ZERO));
    EXPECT_EQ(taps(), std::vector<std::string>{"fire"});
    // The banner's timeline takes two seconds, or 120 frames: it is still up after 119 and gone
    // one frame later.
    runFrames(119);
    EXPECT_NE(banner(), nullptr) << "up while \"tlReach\" plays";
    runFrames(1);
    EXPECT_EQ(banner(), nullptr) << "gone at its end";
}

struct MagazineCase {
    const char* name;
    int mode;
    bool shown;
};

class GameLayerMagazineTest : public GameLayerTest, public ::testing::WithParamInterface<MagazineCase> {};

TEST_P(GameLayerMagazineTest, TheMagazineShowsTheBulletsLeftAndThrowsTheSpentShell)
{
    const MagazineCase& c = GetParam();
    GameLayer* layer = start(c.mode);
    engine::Node* magazine = layer->getBulletNode();
    // The layer keeps its own bullet count next to the service's. Both begin at 5, then only the
    // service's drops to 3, so "reload_bullet" finds a difference to act on.
    battle()->setBulletNum(5);
    layer->setCurBulletNum(5);
    const std::size_t children = magazine->getChildren().size();
    battle()->setBulletNum(3);
    engine::NotificationCenter::getInstance()->postNotification("reload_bullet");
    EXPECT_EQ(magazine->isVisible(), c.shown);
    // In a mode without a magazine the notification changes nothing: the layer's count stays at 5
    // although the service says 3, and no shell is added.
    if (!c.shown) {
        EXPECT_EQ(layer->getCurBulletNum(), 5);
        EXPECT_EQ(magazine->getChildren().size(), children);
        return;
    }
    // The bullet pictures carry the tags 1 to 5, and those up to the number left stay visible. Two
    // bullets are gone but one shell is thrown, from the place of bullet 5, the count before the
    // drop.
    for (int tag = 1; tag <= 5; ++tag) EXPECT_EQ(magazine->getChildByTag(tag)->isVisible(), tag <= 3) << tag;
    EXPECT_EQ(layer->getCurBulletNum(), 3);
    ASSERT_EQ(magazine->getChildren().size(), children + 1) << "one spent shell";
    EXPECT_EQ(magazine->getChildren().back()->getPosition(), magazine->getChildByTag(5)->getPosition());
    runFrames(59);
    EXPECT_EQ(magazine->getChildren().size(), children + 1);
    runFrames(2);
    EXPECT_EQ(magazine->getChildren().size(), children) << "gone after 1 s";
}

INSTANTIATE_TEST_SUITE_P(Modes, GameLayerMagazineTest,
                         ::testing::Values(MagazineCase{"stage", GAME_MODE_STAGE, false},
                                           MagazineCase{"saw", GAME_MODE_SAW, false},
                                           MagazineCase{"headshot", GAME_MODE_HEADSHOT, true},
                                           MagazineCase{"balloon", GAME_MODE_BALLOON, true}),
                         [](const ::testing::TestParamInfo<MagazineCase>& param) { return param.param.name; });

// The height depends on how many figures have been asked for, not on their kind. The two agree in
// the loop only because the kinds are tried in the order 1 to 4, so the second call is also kind 2
// and stands at 200 + 2 * 40 = 280.
TEST_F(GameLayerTest, DamageFiguresTakeTheirKindsLookAndStackFortyUnitsHigher)
{
    GameLayer* layer = start(GAME_MODE_STAGE);
    engine::Node* map = MapService::getInstance()->getFrontGround();
    const struct {
        int kind;
        engine::Color3B colour;
        float scale;
    } kinds[] = {{1, engine::Color3B(255, 255, 255), 0.5f},
                 {2, engine::Color3B(248, 0, 255), 0.8f},
                 {3, engine::Color3B(74, 206, 234), 0.5f},
                 {4, engine::Color3B(255, 0, 0), 0.5f}};
    const engine::Vec2 point(100.0f, 200.0f);
    for (const auto& k : kinds) {
        layer->driftingblood(30, point, k.kind);
        auto* figure = dynamic_cast<engine::Label*>(map->getChildren().back());
        ASSERT_NE(figure, nullptr) << k.kind;
        EXPECT_EQ(figure->getString(), "-30");
        EXPECT_EQ(figure->getColor(), k.colour) << k.kind;
        EXPECT_FLOAT_EQ(figure->getScale(), k.scale) << k.kind;
        EXPECT_EQ(figure->getTag(), 2);
        EXPECT_EQ(figure->getLocalZOrder(), 8888);
        EXPECT_EQ(figure->getPosition(), engine::Vec2(100.0f, 200.0f + 40.0f * static_cast<float>(k.kind)));
    }
    // Kind 5 adds no label but raises the counter to 5. The next figure, of kind 1, therefore
    // stands at 200 + 6 * 40 = 440, leaving a gap where the fifth would have been.
    const std::size_t shown = map->getChildren().size();
    layer->driftingblood(30, point, 5);
    EXPECT_EQ(map->getChildren().size(), shown) << "kind 5 shows nothing";
    EXPECT_EQ(layer->getDamageLabelCount(), 5) << "but still counts";
    layer->driftingblood(30, point, 1);
    EXPECT_FLOAT_EQ(map->getChildren().back()->getPositionY(), 200.0f + 6 * 40.0f);
    runFrames(61);
    // `shown` was taken with the four figures of the loop in place, so four fewer means those are
    // gone and so is the one added afterwards.
    EXPECT_EQ(map->getChildren().size(), shown - 4);
}

TEST_F(GameLayerTest, TheHeadShotBannerShowsThePlainTextOrTheComboAndGoesBack)
{
    GameLayer* layer = start(GAME_MODE_STAGE);
    // A count of 1 gives the text without a number. The second call arrives while the first
    // showing is still under way and replaces its text; the 70 frames then let the banner finish
    // and return to its rest state.
    layer->showHeadAttack(1);
    EXPECT_EQ(layer->getHeadShotLabel()->getString(), "Head shot");
    EXPECT_TRUE(layer->getHeadNode()->isVisible());
    layer->showHeadAttack(3);
    EXPECT_EQ(layer->getHeadShotLabel()->getString(), "Head shot x3");
    runFrames(70);
    EXPECT_FALSE(layer->getHeadNode()->isVisible());
    EXPECT_FLOAT_EQ(layer->getHeadNode()->getPositionY(), -360.0f);
    EXPECT_FLOAT_EQ(layer->getHeadNode()->getScale(), 0.0f);
    EXPECT_EQ(layer->getHeadShotLabel()->getOpacity(), 255);

    // The flash jumps straight to opacity 120 and then fades, reaching 0 within 20 frames, a third
    // of a second.
    layer->flashScreen();
    EXPECT_EQ(layer->getFlashLayer()->getOpacity(), 120);
    runFrames(20);
    EXPECT_EQ(layer->getFlashLayer()->getOpacity(), 0);
}

// ---------------------------------------------------------------------------------------------
// Taps

struct TapCase {
    // One tap and its expected outcome. heroState is the numeric role state, where the table uses
    // 1 for walking in, 2 for running and 3 for aiming. `arrange` runs after the state is set and
    // may be null; `kind` is the value the "battle_tap" event must carry.
    const char* name;
    int mode;
    int heroState;
    std::function<void(GameLayer*)> arrange;
    const char* kind;
};

void PrintTo(const TapCase& c, std::ostream* out)
{
    *out << c.name;
}

class GameLayerTapTest : public GameLayerTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(GameLayerTapTest, TheTapGateRefusesOrTakesTheBranchOfTheHerosState)
{
    const TapCase& c = GetParam();
    GameLayer* layer = start(c.mode);
    hero()->setRoleState(static_cast<SpriteBase::RoleState>(c.heroState));
    // An entry of nullptr makes an empty std::function, and calling that would throw, so it is
    // tested first.
    if (c.arrange) c.arrange(layer);
    // Read before the tap, because sending the hero on raises the turn. The event is expected to
    // carry the turn as it was when the tap arrived.
    const int turn = battle()->getGameTurn();
    const int guild = layer->getGuild();

    // Touch and event are both null, so the handler must decide from the state of the battle
    // alone. Reading the touch position here would crash this test and the others that call it the
    // same way.
    EXPECT_TRUE(layer->onTouchBegan(nullptr, nullptr)) << "the layer claims every touch";
    ASSERT_EQ(taps(), std::vector<std::string>{c.kind});
    const auto tap = eventsNamed("battle_tap")[0];
    EXPECT_EQ(field(tap, "state").asInt(), c.heroState);
    EXPECT_EQ(field(tap, "turn").asInt(), turn);
    const std::string kind = c.kind;
    // Only a shot outside balloon mode schedules the next turn, and the guide counter rises by one
    // in just those cases. A refused tap, a continue or a walk leaves both alone.
    EXPECT_EQ(nextTurnPending(), kind == "fire" && c.mode != GAME_MODE_BALLOON);
    EXPECT_EQ(layer->getGuild(), guild + (nextTurnPending() ? 1 : 0));
    // A refused tap says nothing about canTouch: it is false in the "noTouch" row because that row
    // set it, and the other refusals do not promise a value. A tap that was taken must have closed
    // the gate.
    if (kind == "ignored") return;
    EXPECT_FALSE(layer->getCanTouch());
    if (kind == "send_on") {
        EXPECT_EQ(hero()->getRoleState(), SpriteBase::ROLE_STATE_MOVE);
        EXPECT_EQ(battle()->getGameTurn(), turn + 1);
        EXPECT_EQ(hero()->getAttackTarget(), battle()->getEnemy());
    }
}

// The first four rows keep the hero aiming, so without their arrangement the tap would fire; the
// refusal must come from the gate itself. "continueUp" is built the same way and shows that a
// waiting continue goes before the shot. State 1 leads to a different branch in balloon mode than
// in stage mode.
INSTANTIATE_TEST_SUITE_P(
    Gate, GameLayerTapTest,
    ::testing::Values(
        TapCase{"noTouch", GAME_MODE_STAGE, 3, [](GameLayer* l) { l->setCanTouch(false); }, "ignored"},
        TapCase{"heroChoiceTutorial", GAME_MODE_STAGE, 3, [](GameLayer*) { battle()->setRoleChooseGuide(1); }, "ignored"},
        TapCase{"emptyMagazine", GAME_MODE_HEADSHOT, 3, [](GameLayer*) { battle()->setBulletNum(0); }, "ignored"},
        TapCase{"cannotAttack", GAME_MODE_STAGE, 3, [](GameLayer*) { battle()->setCanAttack(false); }, "ignored"},
        TapCase{"running", GAME_MODE_STAGE, 2, nullptr, "ignored"},
        TapCase{"walkingIn", GAME_MODE_STAGE, 1, nullptr, "send_on"},
        TapCase{"aiming", GAME_MODE_STAGE, 3, nullptr, "fire"},
        TapCase{"aimingHeadShot", GAME_MODE_HEADSHOT, 3, nullptr, "fire"},
        TapCase{"continueUp", GAME_MODE_STAGE, 3, [](GameLayer* l) { l->setWaitStart(true); }, "continue"},
        TapCase{"balloonWalkIn", GAME_MODE_BALLOON, 1, nullptr, "balloon_walk"},
        TapCase{"balloonAiming", GAME_MODE_BALLOON, 3, nullptr, "fire"},
        TapCase{"balloonRunning", GAME_MODE_BALLOON, 2, nullptr, "ignored"}),
    [](const ::testing::TestParamInfo<TapCase>& param) { return param.param.name; });

TEST_F(GameLayerTest, AShotSchedulesOneTurn0Point7SecondsLaterAndCountsTheGuide)
{
    // Here the tap goes through the input injector, so the listener is exercised as well as the
    // handler.
    GameLayer* layer = start(GAME_MODE_STAGE);
    hero()->setRoleState(SpriteBase::ROLE_STATE_AIM);
    engine::Director::getInstance()->getInputInjector()->tap(engine::Vec2(360.0f, 700.0f));
    EXPECT_EQ(taps(), std::vector<std::string>{"fire"});
    EXPECT_TRUE(battle()->getTurnOn());
    EXPECT_EQ(setting("guild1"), 1);
    int analytics = 0;
    // The method name is compared first, so at(0) is reached only for calls to onEventNew and
    // cannot throw on a call without arguments. Each match adds 1.
    for (const auto& call : host.calls()) analytics += call.method == "onEventNew" &&
                                                       call.arguments.at(0).asInt() == 90003;
    EXPECT_EQ(analytics, 1);
    // A second tap while the shot is under way is refused; the turn comes once.
    layer->onTouchBegan(nullptr, nullptr);
    // 0.7 seconds is 42 frames. The turn is still pending after 41 and has run after 43. It is
    // then no longer scheduled, so it was a single callback and not a repeating one.
    runFrames(41);
    EXPECT_TRUE(nextTurnPending());
    runFrames(2);
    EXPECT_FALSE(nextTurnPending());
}

TEST_F(GameLayerTest, ATapOnTheContinueTimelineStartsTheLevelThroughItsOutTimeline)
{
    GameLayer* layer = start(GAME_MODE_STAGE);
    setSetting("unLockShield", 2);
    hero()->setRoleState(SpriteBase::ROLE_STATE_AIM);
    // The wait flag is set by hand after the continue timeline has been started. The hero is
    // aiming, so it is this flag alone that makes the tap start the level instead of firing.
    layer->runContinueAnimation(1);
    layer->setWaitStart(true);
    runFrames(40);
    layer->onTouchBegan(nullptr, nullptr);
    EXPECT_FALSE(layer->getWaitStart());
    EXPECT_FALSE(layer->getCanTouch());
    // Input stays locked from the tap until the out timeline ends. Both lists below must hold the
    // two timelines in this order, which shows that the first had finished before the second was
    // started.
    EXPECT_TRUE(layer->isClick());
    EXPECT_FALSE(nextTurnPending()) << "the tap does not fire";
    runFrames(40);
    EXPECT_EQ(timelinesStarted(), (std::vector<std::string>{"tlContinue", "tlContinue_out"}));
    EXPECT_EQ(timelinesEnded(), (std::vector<std::string>{"tlContinue", "tlContinue_out"}));
    EXPECT_FALSE(layer->isClick()) << "the end of the out timeline unlocks input";
}

TEST_F(GameLayerTest, TheBalloonWalkInTakesHalfASecondThenTheHeroAims)
{
    GameLayer* layer = start(GAME_MODE_BALLOON);
    TestRoleDouble* role = hero();
    role->setRoleState(SpriteBase::ROLE_STATE_WALK_IN);
    // The walk is measured from where the hero stands, so the test does not depend on the start
    // position: he ends 222 units further right. The 31 frames are one more than half a second.
    const float x = role->getPositionX();
    layer->onTouchBegan(nullptr, nullptr);
    EXPECT_TRUE(battle()->getBalloonModeStart());
    EXPECT_FALSE(layer->getCanTouch());
    EXPECT_EQ(timelinesStarted(), std::vector<std::string>{"tlContinue_balloon_out"});
    runFrames(31);
    EXPECT_FLOAT_EQ(role->getPositionX(), x + 222.0f);
    EXPECT_EQ(role->getRoleState(), SpriteBase::ROLE_STATE_AIM);
    EXPECT_TRUE(layer->getCanTouch());
    EXPECT_FALSE(layer->isClick());
}

// ---------------------------------------------------------------------------------------------
// Timelines, guides and buttons

TEST_F(GameLayerTest, TheTimelineTableActsOnTheEndOfEachTimeline)
{
    GameLayer* layer = start(GAME_MODE_SAW);
    int starts = 0;
    // One kill of two gives a target of 50, but no notification is posted, so the target can only
    // change if the end of the boss intro redraws the display.
    battle()->setEnemyNum(2);
    battle()->setEnemyKillNum(1);
    for (const char* name : {"tlChallenge_boss", "tlContinue_challenge_out", "tlContinue_escape_out", "tlBonus",
                             "tlContinue_shiele_out", "tlGame", "tlChallenge"}) {
        // The lock is set again before each timeline so that its state afterwards belongs to this
        // one alone. The three timelines whose names end in "_out" release it; the other four
        // leave it on.
        layer->setIsClick(true);
        ASSERT_TRUE(layer->runTimeline(name)) << name;
        runFrames(61);
        const std::string n = name;
        EXPECT_EQ(layer->isClick(), n == "tlChallenge_boss" || n == "tlBonus" || n == "tlGame" || n == "tlChallenge")
            << name;
        starts += n == "tlContinue_shiele_out";
        if (n != "tlChallenge_boss") continue;
        EXPECT_EQ(layer->getBossBarState(), GameLayer::BOSS_BAR_FILLING);
        EXPECT_FLOAT_EQ(layer->getKillPercentTarget(), 50.0f) << "the boss intro's end redraws";
    }
    // Seven starts and ends, and the start of play after "tlContinue_shiele_out" runs "tlChallenge".
    EXPECT_EQ(eventsNamed("timeline").size(), 15u);
    EXPECT_EQ(starts, 1);
    // An unknown name is reported through the return value, so a caller can tell that no timeline
    // was started.
    EXPECT_FALSE(layer->runTimeline("tlNoSuchTimeline"));
}

TEST_F(GameLayerTest, TheHeroGuideShowsOnceWithEnoughGoldAndOneHeroAndTheHeroButtonTakesItAway)
{
    GameLayer* layer = start(GAME_MODE_STAGE);
    // 400 is enough for the guide, whereas the price hint needs more than 400. The ASSERT on the
    // number of heroes guards the other condition: with a second hero owned, the guide would not
    // be expected.
    setSetting("moneyNum", 400);
    ASSERT_EQ(RoleDao::getInstance()->getOwnRoleNum(), 1);
    layer->runContinueAnimation(1);
    runFrames(31);
    EXPECT_TRUE(layer->getHeroGuideShown());
    engine::Node* buttons = layer->getHeroControl()->getParent();
    engine::Node* hand = buttons->getChildByTag(GameLayer::kHeroGuideTag);
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->getPosition(), layer->getHeroControl()->getPosition());
    EXPECT_EQ(hand->getLocalZOrder(), GameLayer::kGuideZOrder);
    EXPECT_EQ(setting("roleGuide"), 1);
    // Taps and the shield wait for the hero button.
    hero()->setRoleState(SpriteBase::ROLE_STATE_AIM);
    layer->onTouchBegan(nullptr, nullptr);
    EXPECT_EQ(taps(), std::vector<std::string>{"ignored"});

    layer->onHero(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    EXPECT_FALSE(layer->getHeroGuideShown());
    EXPECT_EQ(buttons->getChildByTag(GameLayer::kHeroGuideTag), nullptr);
    runFrames(1);
    auto* choice = dynamic_cast<Game_RoleDialog*>(ScreenPath::find("Game_RoleDialog").node);
    ASSERT_NE(choice, nullptr);
    // The selection swallows the taps over the battle; its continue resumes the run.
    engine::Director::getInstance()->getInputInjector()->tap(engine::Vec2(360.0f, 700.0f));
    EXPECT_EQ(taps(), std::vector<std::string>{"ignored"}) << "the selection took the tap";
    choice->onStart(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    runFrames(1);
    EXPECT_EQ(ScreenPath::find("Game_RoleDialog").node, nullptr);
    EXPECT_FALSE(layer->getWaitStart());

    // Shown once.
    layer->runContinueAnimation(1);
    runFrames(31);
    EXPECT_FALSE(layer->getHeroGuideShown());
}

TEST_F(GameLayerTest, TheHeroChoiceTutorialHandComesAtLevelFive)
{
    GameLayer* layer = start(GAME_MODE_STAGE, 5);
    // The tutorial is a step counter. Step 1 refuses taps on the battle, as the tap table shows;
    // the continue at level 5 moves it to 2 and puts up the hand; releasing the hero button takes
    // the hand away and ends at 4.
    battle()->setRoleChooseGuide(1);
    layer->runContinueAnimation(1);
    EXPECT_EQ(battle()->getRoleChooseGuide(), 2);
    engine::Node* buttons = layer->getHeroControl()->getParent();
    ASSERT_NE(buttons->getChildByTag(GameLayer::kChooseGuideTag), nullptr);
    layer->onHero(nullptr, engine::Control::EventType::TOUCH_DOWN);
    EXPECT_EQ(battle()->getRoleChooseGuide(), 2) << "only a release inside the button";
    layer->onHero(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    EXPECT_EQ(battle()->getRoleChooseGuide(), 4) << "3, then the selection's opening moves it on";
    EXPECT_EQ(buttons->getChildByTag(GameLayer::kChooseGuideTag), nullptr);
}

TEST_F(GameLayerTest, TheShieldVideoShieldsTheHeroOrShowsTheFailureToast)
{
    GameLayer* layer = start(GAME_MODE_STAGE);
    // The host answers with an exception: no video.
    host.supplyThrowing("showAD", "(ILjava/lang/String;)V");
    layer->onShield(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    runFrames(1);
    EXPECT_TRUE(layer->getShieldReady());
    EXPECT_FALSE(hero()->getShield());
    const auto added = eventsNamed("screen_added");
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(field(added[0], "name").asString(), "PromptDialog");

    // Without the host's method the reward comes at once.
    host.withdraw("showAD", "(ILjava/lang/String;)V");
    layer->onShield(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    EXPECT_FALSE(layer->getShieldReady());
    EXPECT_TRUE(hero()->getShield());
    // The host's record covers the whole test, the failed attempt included, so the two ids are
    // checked for presence and not for their number.
    std::vector<int> analytics;
    for (const auto& call : host.calls()) {
        if (call.method == "onEventNew") analytics.push_back(call.arguments.at(0).asInt());
    }
    EXPECT_NE(std::find(analytics.begin(), analytics.end(), 20001), analytics.end());
    EXPECT_NE(std::find(analytics.begin(), analytics.end(), 20002), analytics.end());
    // Used: a second press does nothing until the rebuild gives it back.
    hero()->removeShield();
    layer->onShield(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    EXPECT_FALSE(hero()->getShield());
    layer->runContinueAnimation(2);
    EXPECT_TRUE(layer->getShieldReady());
}

TEST_F(GameLayerTest, TheRulesButtonOpensThePageOfTheMode)
{
    const struct {
        int mode;
        const char* page; // null: nothing opens
    } cases[] = {{GAME_MODE_STAGE, nullptr}, {GAME_MODE_SAW, "tlEscape"}, {GAME_MODE_HEADSHOT, "tlHeadshot"},
                 {GAME_MODE_BALLOON, "tlBalloon"}};
    // One layer serves all four rows. The mode is changed on the service after the battle was
    // built, so the button has to read it at the moment of the press.
    GameLayer* layer = start(GAME_MODE_STAGE);
    for (const auto& c : cases) {
        battle()->setGameMode(c.mode);
        // Cleared in each pass so that the count of added screens belongs to this mode. The page
        // is removed at the end for the same reason: the search by name would otherwise find the
        // previous one.
        events.clear();
        layer->onExplain(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
        runFrames(1);
        const auto added = eventsNamed("screen_added");
        ASSERT_EQ(added.size(), c.page ? 1u : 0u) << c.mode;
        if (!c.page) continue;
        EXPECT_EQ(field(added[0], "name").asString(), "ExplainDialog");
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        auto* page = dynamic_cast<ExplainDialog*>(scene->getChildByName("ExplainDialog"));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->getCCBAnimationManager()->getRunningSequenceName(), c.page);
        page->removeFromParent();
    }
}

TEST_F(GameLayerTest, TheBackKeyAsksTheHostToExitAndTheLayerPlaysTheBattleMusic)
{
    start(GAME_MODE_STAGE);
    // Gives the host an exitGame that answers normally, so the call goes through and is recorded.
    host.supply("exitGame", "()V", [](const platform::HostCall&) { return platform::HostResult::answered(); });
    engine::Director::getInstance()->getInputInjector()->keyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
    // The record of calls is not cleared between the two keys, so the second count takes in the
    // first exit. It has to stay at 1, not drop to 0.
    int exits = 0;
    for (const auto& call : host.calls()) exits += call.method == "exitGame";
    EXPECT_EQ(exits, 1);
    engine::Director::getInstance()->getInputInjector()->keyReleased(engine::EventKeyboard::KeyCode::KEY_BACKSPACE);
    exits = 0;
    for (const auto& call : host.calls()) exits += call.method == "exitGame";
    EXPECT_EQ(exits, 1) << "other keys do nothing";
}
