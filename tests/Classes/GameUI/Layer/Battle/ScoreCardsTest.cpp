/*
 * Checks the cards shown after a level: the score card with its rankings, the trial, Thor and turn
 * forms of the second settlement card, the head-shot banner and the piece cells. The second card
 * is opened first and then told its form by initData(): 1 for the turn, 3 for the trial, 4 for
 * Thor. Results are read from the settings, the hero's database row, the calls to the host and the
 * recorded battle flow. The parameterised tests run one script over several modes or stored video
 * counts.
 */
#include "RunEndFixture.h"

#include "Dao/RoleDao.h"
#include "GameUI/Layer/Battle/FragmentLayer.h"
#include "GameUI/Layer/Battle/HeadDialog.h"
#include "GameUI/Layer/Battle/SettlementDialog.h"
#include "GameUI/Layer/Battle/Settlement_2Dialog.h"
#include "Model/UserRole.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/BattleService.h"

#include "engine/base/Log.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "platform/AndroidLog.h"

namespace {

BattleService* battle()
{
    return BattleService::getInstance();
}

using ScoreCardsTest = testsupport::RunEndFixture;

// A game mode and the leaderboard entries expected from it, in the order they are sent.
struct BoardCase {
    int mode;
    std::vector<std::string> submitted; // "board:score"
};

class SettlementDialogBoardsTest : public ScoreCardsTest, public ::testing::WithParamInterface<BoardCase> {};

TEST_P(SettlementDialogBoardsTest, TheRankingsSubmitTheModesBoards)
{
    battle()->setGameMode(GetParam().mode);
    // Level and best score differ, so a board that is sent the wrong one of the two shows up.
    battle()->setGameLevel(6);
    battle()->setBestScore(120);
    SettlementDialog* card = open<SettlementDialog>("SettlementDialog");
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(SettlementDialog::ccbMembers().emptyMembers(card).empty());
    // Drops what opening the card recorded, so that the calls counted below come from the press.
    clearRecords();
    EXPECT_TRUE(press("SettlementDialog/onRankings"));
    std::vector<std::string> submitted;
    // Argument 0 is the board and argument 1 the score: 1 and 120 become "1:120".
    for (const platform::HostCall& call : host.callsTo("submitScoreToGP")) {
        submitted.push_back(std::to_string(call.arguments.at(0).asInt()) + ":" +
                            std::to_string(call.arguments.at(1).asInt()));
    }
    EXPECT_EQ(submitted, GetParam().submitted);
    EXPECT_EQ(hostCallCount("openGPLeaderboards"), 1);
    EXPECT_TRUE(sentAnalytics(10100));
}

// Mode 1 fills two boards, the best score on 1 and the level on 2. Modes 2 and 3 use boards 4 and
// 3, crosswise to their numbers. Mode 4 submits nothing, yet the leaderboards still open.
INSTANTIATE_TEST_SUITE_P(Modes, SettlementDialogBoardsTest,
                         ::testing::Values(BoardCase{1, {"1:120", "2:6"}}, BoardCase{2, {"4:120"}},
                                           BoardCase{3, {"3:120"}}, BoardCase{4, {}}));

TEST_F(ScoreCardsTest, TheScoreCardKeepsTheStageScoreAndClearsTheOthersOnClosing)
{
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        battle()->setGameMode(mode);
        battle()->setGameScore(77);
        SettlementDialog* card = open<SettlementDialog>("SettlementDialog");
        ASSERT_NE(card, nullptr);
        // The best score is stored as soon as the card opens, under a key for each mode such as
        // "bestScoreMode1".
        EXPECT_EQ(setting("bestScoreMode" + std::to_string(mode)), 77);
        EXPECT_EQ(find("SettlementDialog/levelLabel")->isVisible(), mode == 1);
        EXPECT_TRUE(press("SettlementDialog/onHome"));
        // The card closes with a short delay, so frames must run before the scene and the score
        // are checked.
        runFrames(10);
        EXPECT_EQ(shown("SettlementDialog"), nullptr) << "0.1 s later";
        EXPECT_EQ(battle()->getGameScore(), mode == 1 ? 77 : 0);
    }
}

// A hero's stored video count before the trial, and what its row and the settings must hold
// afterwards.
struct TrialCase {
    const char* name;
    int videosBefore;
    int status;
    int tryout;
    // True when "lastUserRole" is expected to take 10001, false when it has to stay 0.
    bool lastStored;
};

class Settlement_2DialogTrialTest : public ScoreCardsTest, public ::testing::WithParamInterface<TrialCase> {};

// The hero costs three videos. From 2 the trial video makes 3, so the hero is owned: status 1, no
// tryout. From 0 it makes 1, so the hero is lent: status 0, tryout 1. Either way the battle goes
// on with it.
TEST_P(Settlement_2DialogTrialTest, TheTrialVideoOwnsOrLendsTheHero)
{
    const TrialCase& c = GetParam();
    // 10206: row 3, three videos to unlock.
    changePackaged(DataBaseService::kPlayerDataBase,
                   "UPDATE \"UserRole\" SET \"videoNum\" = " + std::to_string(c.videosBefore) + " WHERE \"id\" = 3;");
    // Starts from 0 so that the owning case can show that nothing was written.
    setSetting("lastUserRole", 0);
    // The card learns from the battle which hero it offers, so this is set before it opens. Taking
    // the trial clears it again.
    battle()->setTryoutRoleId(10206);
    Settlement_2Dialog* card = open<Settlement_2Dialog>("Settlement_2Dialog");
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(Settlement_2Dialog::ccbMembers().emptyMembers(card).empty());
    card->initData(3);
    EXPECT_EQ(card->getLastTimeline(), "tlTrial");
    EXPECT_EQ(find("Settlement_2Dialog/roleNode")->getChildrenCount(), 1u);
    EXPECT_TRUE(press("Settlement_2Dialog/onTrial"));
    const UserRole* row = RoleDao::getInstance()->getUserRoleByRoleId(10206);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getVideoNum(), c.videosBefore + 1);
    EXPECT_EQ(row->getStatus(), c.status);
    EXPECT_EQ(row->getTryout(), c.tryout);
    EXPECT_EQ(setting("lastUserRole"), c.lastStored ? 10001 : 0);
    EXPECT_EQ(setting("usedRoleProbation"), 10206);
    EXPECT_EQ(RoleDao::getInstance()->getUsedRoleId(), 10206);
    EXPECT_EQ(battle()->getTryoutRoleId(), 0);
    // The order counts: the hero is changed before the battle is rebuilt, and the shield guide
    // comes last.
    EXPECT_EQ(runFlow(), (std::vector<std::string>{"changeRoleById(10206)", "initWithNextCrossMap(false)", "shieldGuide()"}));
    EXPECT_EQ(shown("Settlement_2Dialog"), nullptr);
}

// The last argument names each case after its own text. GoogleTest accepts only letters, digits
// and underscores there, and the names must differ.
INSTANTIATE_TEST_SUITE_P(Videos, Settlement_2DialogTrialTest,
                         ::testing::Values(TrialCase{"theLastVideoOwnsIt", 2, 1, 0, false},
                                           TrialCase{"anEarlyVideoLendsIt", 0, 0, 1, true}),
                         [](const ::testing::TestParamInfo<TrialCase>& used) { return std::string(used.param.name); });

TEST_F(ScoreCardsTest, TheThorCardHandsTheHeroOverAtOnce)
{
    battle()->setTryoutRoleId(10206);
    battle()->setGameLevel(5);
    Settlement_2Dialog* card = open<Settlement_2Dialog>("Settlement_2Dialog");
    ASSERT_NE(card, nullptr);
    card->initData(4);
    EXPECT_EQ(card->getLastTimeline(), "tlTrial_thor");
    const UserRole* row = RoleDao::getInstance()->getUserRoleByRoleId(10206);
    ASSERT_NE(row, nullptr);
    // No button has been pressed yet: initData(4) alone lends the hero, counts a video and changes
    // the role.
    EXPECT_EQ(row->getTryout(), 1);
    EXPECT_EQ(row->getVideoNum(), 1);
    EXPECT_EQ(runFlow(), std::vector<std::string>{"changeRoleById(10206)"});
    auto* level = dynamic_cast<engine::Label*>(find("Settlement_2Dialog/levelLabel"));
    ASSERT_NE(level, nullptr);
    // The battle already stands at level 5, so the card shows one less.
    EXPECT_EQ(level->getString(), "Level 4") << "the level just cleared";
    EXPECT_TRUE(press("Settlement_2Dialog/onTrial"));
    // Entry 0 is the role change made by initData(4). The press adds the rebuild straight after
    // it, without handing the hero over again.
    EXPECT_EQ(runFlow().at(1), "initWithNextCrossMap(false)");
}

TEST_F(ScoreCardsTest, TheTurnCardOpensTheSlotMachineForAVideo)
{
    Settlement_2Dialog* card = open<Settlement_2Dialog>("Settlement_2Dialog");
    ASSERT_NE(card, nullptr);
    card->initData(1);
    EXPECT_EQ(card->getLastTimeline(), "tlTurn");
    // The video succeeds within the press, so the slot machine is there and the card gone without
    // running a frame.
    EXPECT_TRUE(press("Settlement_2Dialog/onTurn"));
    EXPECT_EQ(screensAdded("GamblingDialog"), 1);
    EXPECT_EQ(shown("Settlement_2Dialog"), nullptr);
}

TEST_F(ScoreCardsTest, TheHeadShotBannerCountsTheComboAndLetsTapsThrough)
{
    engine::LogCapture log;
    platform::AndroidLogCapture android;
    HeadDialog* banner = open<HeadDialog>("HeadDialog");
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(HeadDialog::ccbMembers().emptyMembers(banner).empty());
    // A single head shot carries no count; from a combo of 2 the number is added as " x2".
    banner->initData(1);
    EXPECT_EQ(banner->getHeadLabel()->getString(), "HEADSHOT");
    banner->initData(2);
    EXPECT_EQ(banner->getHeadLabel()->getString(), "HEADSHOT x2");
    EXPECT_TRUE(banner->isVisible());
    ASSERT_NE(banner->getTouchListener(), nullptr);
    EXPECT_FALSE(banner->getTouchListener()->isSwallowTouches()) << "taps go through to the battle";
    // 70 frames outlast the banner's timeline. The banner is then hidden but not removed, so the
    // pointer stays valid for the checks below.
    runFrames(70);
    EXPECT_FALSE(banner->isVisible()) << "hidden after \"tlHead\"";
    EXPECT_EQ(banner->getParent(), scene()) << "kept for the next combo";
    EXPECT_TRUE(android.lines().empty());
}

TEST_F(ScoreCardsTest, APieceCellShowsItsHerosPictureAndTheFullCount)
{
    FragmentLayer* cell = FragmentLayer::createInstance();
    ASSERT_NE(cell, nullptr);
    // The hero id becomes part of the picture's frame name, and 1234 is written out in full rather
    // than shortened.
    cell->initData(10602, 1234);
    EXPECT_EQ(cell->getFragmentSprite()->getSpriteFrameName(), "game_suipian_10602.png");
    EXPECT_EQ(cell->getNumberLabel()->getString(), "x1234");
    Fragment_2Layer* picture = Fragment_2Layer::createInstance();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(Fragment_2Layer::ccbMembers().emptyMembers(picture).empty());
}

} // namespace
