/*
 * Checks the wheel's own rules: which roll gives which outcome, which hero is offered, where the
 * spin stops and what each sector pays. The pure roll functions are tested without a scene; the
 * rest open a real wheel over the run-end kit. A spin makes its draws in a fixed order, the
 * offered hero on opening, the outcome on the tap and the stop offset on the first frame, and the
 * tests seed or read the recorded draws at those points. Tables are changed before the wheel
 * opens, because it picks its hero then.
 */
#include "TurntableFixture.h"

#include "GameUI/Layer/Battle/RunEndScreens.h"
#include "GameUI/Layer/Battle/Turntable_1Dialog.h"
#include "GameUI/Layer/other/Get_HeroDialog.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"

#include "engine/audio/AudioEngine.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "skeleton/display/ArmatureDisplay.h"
#include "skeleton/event/EventObject.h"

#include <algorithm>
#include <set>

namespace {

BattleService* battle()
{
    return BattleService::getInstance();
}

// The table name picks the function: "gold" goes to outcomeOfGoldRoll, the other two to
// outcomeOfRoll with its stage flag on or off.
struct RollCase {
    const char* table; // "stage", "other" or "gold"
    int roll;
    int outcome;
};

TEST(TurntableRollTest, EachBoundaryGivesItsOutcome)
{
    // Both ends of the ranges are listed, so a limit moved by one fails. Stage gives 28 rolls to
    // each gold sum and 85 to 100 to the hero; the other modes change every 25 rolls, which
    // already puts the hero at 76.
    const RollCase cases[] = {
        {"stage", 1, 4},  {"stage", 28, 4}, {"stage", 29, 3}, {"stage", 56, 3}, {"stage", 57, 2},
        {"stage", 84, 2}, {"stage", 85, 1}, {"stage", 100, 1}, {"other", 1, 4}, {"other", 25, 4},
        {"other", 26, 3}, {"other", 50, 3}, {"other", 51, 2}, {"other", 75, 2}, {"other", 76, 1},
        {"other", 84, 1}, {"gold", 1, 4},   {"gold", 14, 4},  {"gold", 15, 3}, {"gold", 49, 3},
        {"gold", 50, 2},  {"gold", 74, 2},  {"gold", 75, 1},
    };
    for (const RollCase& c : cases) {
        const std::string table = c.table;
        const int outcome = table == "gold" ? Turntable_1Dialog::outcomeOfGoldRoll(c.roll)
                                            : Turntable_1Dialog::outcomeOfRoll(c.roll, table == "stage");
        EXPECT_EQ(outcome, c.outcome) << table << " r = " << c.roll;
    }
}

TEST(TurntableRollTest, PiecesFollowTheBossesKilled)
{
    // The pairs fit half the bosses, rounded down, less one, held between 1 and 5: 8 gives 4 - 1 =
    // 3, while 20 would give 9 and is held at 5.
    const std::pair<int, int> cases[] = {{0, 1}, {4, 1}, {5, 1}, {6, 2}, {7, 2}, {8, 3}, {12, 5}, {20, 5}};
    for (const auto& [bosses, pieces] : cases) {
        EXPECT_EQ(Turntable_1Dialog::pieceCountOf(bosses), pieces) << bosses << " bosses";
    }
}

TEST(TurntableRollTest, TheTravelIncludesTheLastNegativeStep)
{
    // About six full turns (2160 degrees) and 21.46 more. The wheel is set back by this angle on
    // its first frame so that it ends at the target.
    EXPECT_NEAR(Turntable_1Dialog::spinTravel(), 2181.46f, 0.01f);
}

class Turntable_1DialogTest : public testsupport::TurntableFixture {
protected:
    // The outcomes of `draws` spins drawn as the tap draws them.
    std::set<int> outcomesOf(int draws, bool stageMode, bool heroWon, bool giveGold)
    {
        // A set is enough, as the tests ask which outcomes can come and not how often.
        std::set<int> outcomes;
        for (int i = 0; i < draws; ++i) outcomes.insert(Turntable_1Dialog::drawOutcome(stageMode, heroWon, giveGold));
        return outcomes;
    }
    int highestRoll(const std::string& what) const
    {
        // Stays 0 when no draw of that name was recorded, which is how a case states that no gold
        // re-draw took place.
        int highest = 0;
        for (const engine::EventFields& fields : eventsNamed("draw")) {
            if (field(fields, "what").asString() == what) highest = std::max(highest, field(fields, "roll").asInt());
        }
        return highest;
    }
    Get_HeroDialog* heroPopUp() const
    {
        for (engine::Node* child : scene()->getChildren()) {
            if (auto* popUp = dynamic_cast<Get_HeroDialog*>(child)) return popUp;
        }
        return nullptr;
    }
    std::string text(const std::string& name) { return dynamic_cast<engine::Label*>(member(name))->getString(); }
};

// One mix of mode, earlier hero win and gold bias, with the highest roll each of the two draws may
// reach.
struct DrawCase {
    const char* name;
    bool stageMode;
    bool heroWon;
    bool giveGold;
    bool heroCanCome;
    int highestPlain; // the highest "wheelOutcome" roll seen at most
    int highestGold;  // the highest "wheelRedraw" roll seen at most (0: none drawn)
};

TEST_F(Turntable_1DialogTest, AfterAStageHeroWinTheHeroNeverComesAgain)
{
    // A hero win caps the plain roll at 84. In stage mode that is below the hero's 85, so the hero
    // is out, and the re-draw stops at 74, one short of the hero. In the other modes 76 to 84
    // still give the hero, so it can come again.
    const DrawCase cases[] = {
        {"stage, hero won", true, true, false, false, 84, 0},
        {"stage, hero won, gold-biased", true, true, true, false, 84, 74},
        {"other modes, hero won", false, true, false, true, 84, 0},
        {"other modes, hero won, gold-biased", false, true, true, true, 84, 75},
        {"stage, gold-biased", true, false, true, true, 100, 75},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        clearRecords();
        // A fixed seed gives the same 3000 draws on each run, so the checks on the highest roll
        // cannot fail by chance.
        seed(7);
        const std::set<int> outcomes = outcomesOf(3000, c.stageMode, c.heroWon, c.giveGold);
        EXPECT_EQ(outcomes.count(1) == 1, c.heroCanCome);
        EXPECT_EQ(outcomes.count(2) + outcomes.count(3) + outcomes.count(4), 3u) << "every gold sum comes";
        EXPECT_LE(highestRoll("wheelOutcome"), c.highestPlain);
        // The roll must also come within one of its limit; otherwise a range that is too narrow
        // would pass.
        EXPECT_GE(highestRoll("wheelOutcome"), c.highestPlain - 1);
        EXPECT_EQ(highestRoll("wheelRedraw"), c.highestGold);
    }
}

// The offset is the second draw of a spin, 1 to 89 degrees within the outcome's 90-degree sector;
// the cases take both ends.
struct StopCase {
    int outcome;
    int stopOffset;
};

TEST_F(Turntable_1DialogTest, TheSpinStopsOnFrame172AtItsTarget)
{
    for (const StopCase& c : {StopCase{1, 1}, StopCase{1, 89}, StopCase{2, 1}, StopCase{2, 89}, StopCase{3, 1},
                              StopCase{3, 89}, StopCase{4, 1}, StopCase{4, 89}}) {
        SCOPED_TRACE("outcome " + std::to_string(c.outcome) + ", t " + std::to_string(c.stopOffset));
        ASSERT_NE(openWheel(GAME_MODE_STAGE), nullptr);
        seedNextDraw(101, 1, [&](int roll) { return Turntable_1Dialog::outcomeOfRoll(roll, true) == c.outcome; });
        EXPECT_TRUE(press("Turntable_1Dialog/onReward"));
        // The tap has used the first seed for the outcome. The stop is drawn on the next frame, so
        // the generator is seeded again between the two.
        seedNextDraw(90, 1, [&](int t) { return t == c.stopOffset; });
        runFrames(1);
        // Sectors are centred on multiples of 90 degrees. Outcome 1 stops between -44 and 44;
        // outcome 4 with offset 1 gives 1 - 45 + 270 = 226, and with 89 it gives 314.
        const float target = static_cast<float>(c.stopOffset - 45 + (c.outcome - 1) * 90);
        EXPECT_FLOAT_EQ(wheel->getTarget(), target);
        engine::Node* turntable = member("turntableNode");
        EXPECT_FLOAT_EQ(turntable->getRotation(), target - Turntable_1Dialog::spinTravel()) << "set back on frame 1";
        // The added 1 is the frame already run above to draw the stop.
        EXPECT_EQ(untilSettled() + 1, 172);
        EXPECT_NEAR(turntable->getRotation(), target, 0.1f);
        EXPECT_GT(turntable->getRotation(), target) << "the last negative step is in the travel, not the turn";
        wheel->removeFromParent();
        closeRewardPopUps();
        // The settled spin opened the follow-up, which must not stay over the next case's wheel.
        if (engine::Node* followUp = shown("Turntable_2Dialog")) followUp->removeFromParent();
    }
}

// How many heroes of each quality are owned and free, and what the wheel should then offer.
struct CandidateCase {
    const char* name;
    int owned1, free1, owned2, free2;
    int offeredQuality; // 0: no hero, the 200-gold sector
    int candidates;
};

// Takes its table as parameters rather than in a loop, so each row gets a fresh fixture and its
// hero rows are inserted before any wheel has read the tables.
class Turntable_1DialogCandidateTest : public Turntable_1DialogTest,
                                       public ::testing::WithParamInterface<CandidateCase> {};

TEST_P(Turntable_1DialogCandidateTest, TheOfferedQualityFollowsTheHeroesOwned)
{
    const CandidateCase& c = GetParam();
    useGoldHeroes(c.owned1, c.free1, c.owned2, c.free2);
    ASSERT_NE(openWheel(GAME_MODE_STAGE), nullptr);
    EXPECT_EQ(wheel->getCandidateCount(), c.candidates);
    auto* portrait = dynamic_cast<engine::Sprite*>(member("roleSprite"));
    if (c.offeredQuality == 0) {
        EXPECT_EQ(wheel->getPrizeHero(), 0);
        EXPECT_TRUE(member("goldNode")->isVisible());
        EXPECT_FALSE(portrait->isVisible());
        EXPECT_FALSE(member("roleNode")->isVisible()) << "no preview without a hero";
        EXPECT_EQ(wheel->getPreview().getDisplay(), nullptr);
        // The checks below need a hero and a preview, and this row has neither.
        return;
    }
    // The id carries its quality in the hundreds: 90201 / 100 = 902, and 902 % 10 = 2.
    EXPECT_EQ(wheel->getPrizeHero() / 100 % 10, c.offeredQuality) << "hero " << wheel->getPrizeHero();
    // Owned heroes have the lowest numbers of their quality, so a number above the owned count is
    // a free hero.
    EXPECT_GT(wheel->getPrizeHero() % 100, c.offeredQuality == 1 ? c.owned1 : c.owned2) << "a hero not owned";
    EXPECT_FALSE(member("goldNode")->isVisible());
    EXPECT_TRUE(portrait->isVisible());
    ASSERT_NE(wheel->getPreview().getDisplay(), nullptr);
    EXPECT_EQ(wheel->getPreview().getDisplay()->getParent(), member("roleNode"));
    ASSERT_FALSE(eventsNamed("draw").empty());
    // Opening the wheel draws the hero last, so the newest record is the pick. Its roll is an
    // index into the candidates and must stay below their count.
    const engine::EventFields pick = eventsNamed("draw").back();
    EXPECT_EQ(field(pick, "what").asString(), "wheelHero");
    EXPECT_EQ(field(pick, "result").asInt(), wheel->getPrizeHero());
    EXPECT_LT(field(pick, "roll").asInt(), c.candidates);
}

// Quality 1 is offered while a free hero of it remains, even a single one; quality 2 follows once
// quality 1 is all owned, and with both used up no hero is left. The row names become test names,
// so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Owned, Turntable_1DialogCandidateTest,
    ::testing::Values(CandidateCase{"threeOfQualityOne", 3, 2, 0, 2, 1, 2},
                      CandidateCase{"twoOfQualityOneOnly", 2, 3, 0, 2, 1, 3},
                      CandidateCase{"threeOfQualityTwoAndOneLeftOfOne", 5, 1, 3, 2, 1, 1},
                      CandidateCase{"qualityOneAllOwned", 5, 0, 3, 2, 2, 2},
                      CandidateCase{"everyHeroOwned", 5, 0, 3, 0, 0, 0}),
    [](const ::testing::TestParamInfo<CandidateCase>& param) { return std::string(param.param.name); });

struct PrizeCase {
    int outcome;
    int gold;
};

TEST_F(Turntable_1DialogTest, GoldSectorsPayTheirSumAndReportIt)
{
    for (const PrizeCase& c : {PrizeCase{4, 50}, PrizeCase{3, 100}, PrizeCase{2, 150}}) {
        SCOPED_TRACE("outcome " + std::to_string(c.outcome));
        ASSERT_NE(openWheel(GAME_MODE_STAGE), nullptr);
        // Read after opening and for each case, since the sums won earlier stay in the saved
        // money.
        const int money = setting("moneyNum");
        clearRecords();
        spinTo(c.outcome);
        EXPECT_EQ(setting("moneyNum"), money + c.gold);
        EXPECT_EQ(text("goldLabel"), std::to_string(money + c.gold));
        EXPECT_EQ(screensAdded("GetDialog"), 1);
        EXPECT_FALSE(sentAnalytics(63000));
        const std::vector<testsupport::AnalyticsRecord> sent = analytics();
        // The gold is reported as text under its source id, so both have to match in the same
        // record.
        EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), [&](const testsupport::AnalyticsRecord& r) {
            return r.id == Turntable_1Dialog::kGoldSource && r.text == std::to_string(c.gold);
        })) << "the gold reported with its source";
        // spinTo saw the outcome right after the tap; once the prize is paid it is back to 0.
        EXPECT_EQ(wheel->getOutcome(), 0);
        wheel->removeFromParent();
        closeRewardPopUps();
        if (engine::Node* followUp = shown("Turntable_2Dialog")) followUp->removeFromParent();
    }
}

TEST_F(Turntable_1DialogTest, WithoutAHeroTheHeroSectorPays200)
{
    // All eight heroes are owned, so the hero sector turns into the 200-gold one.
    useGoldHeroes(5, 0, 3, 0);
    ASSERT_NE(openWheel(GAME_MODE_STAGE), nullptr);
    const int money = setting("moneyNum");
    spinTo(1);
    EXPECT_EQ(setting("moneyNum"), money + 200);
    // This report goes with the hero sector itself, so it is sent even when the sector pays gold;
    // the smaller sums do not send it.
    EXPECT_TRUE(sentAnalytics(63000));
    EXPECT_FALSE(wheel->isHeroWon());
    EXPECT_FALSE(member("getSprite")->isVisible());
}

TEST_F(Turntable_1DialogTest, TheStageHeroIsGivenByTheHeroPopUp)
{
    changePackaged(DataBaseService::kInfoDataBase,
                   "UPDATE \"RoleInfo\" SET \"getChannel\" = 7 WHERE \"getChannel\" = 1 AND \"id\" <> 10002;");
    // A count above zero, so that the reset by the hero win can be seen.
    setSetting("turntableCount", 4);
    ASSERT_NE(openWheel(GAME_MODE_STAGE), nullptr);
    ASSERT_EQ(wheel->getPrizeHero(), 10002) << "the one gold hero not owned";
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(member("roleSprite"))->getSpriteFrameName(), "role_10002.png");
    const int money = setting("moneyNum");
    spinTo(1);
    EXPECT_EQ(screensAdded("GetDialog"), 1) << "the hero pop-up under the name \"GetDialog\"";
    Get_HeroDialog* popUp = heroPopUp();
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->getRoleId(), wheel->getPrizeHero());
    // Won on the first spin, before any video, so closing the pop-up must not start the next
    // level.
    EXPECT_FALSE(popUp->getCloseWithNextCross());
    EXPECT_TRUE(wheel->isHeroWon());
    EXPECT_FALSE(wheel->isHeroWonAfterVideo());
    EXPECT_TRUE(member("getSprite")->isVisible());
    EXPECT_EQ(setting("turntableCount"), 0);
    EXPECT_EQ(setting("moneyNum"), money);
    EXPECT_TRUE(sentAnalytics(63000));
    EXPECT_TRUE(sentAnalytics(17004)) << "no gold: reported as 0";
}

TEST_F(Turntable_1DialogTest, PieceModeOffersPiecesOfAPieceHero)
{
    onlyPieceHero10602();
    // The boss count has to be set before the wheel opens, since the piece count is checked before
    // any spin: 8 bosses give 3 pieces.
    battle()->setBossKill(8);
    setSetting("turntableSpecoalCount", 3);
    ASSERT_NE(openWheel(GAME_MODE_SAW), nullptr);
    EXPECT_TRUE(wheel->isPieceMode());
    EXPECT_EQ(wheel->getPrizeHero(), 10602);
    EXPECT_EQ(wheel->getPieceCount(), 3);
    EXPECT_FALSE(member("roleSprite")->isVisible());
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(member("fragment_1Sprite"))->getSpriteFrameName(), "game_suipian_10602.png");
    EXPECT_EQ(text("fragment_1Label"), "x3");
    EXPECT_EQ(text("gold_1Label"), "+50");
    EXPECT_EQ(text("gold_4Label"), "+200");
    spinTo(1);
    EXPECT_TRUE(wheel->isHeroWon());
    EXPECT_EQ(screensAdded("GetDialog"), 1);
    EXPECT_EQ(setting("turntableSpecoalCount"), 0);
    EXPECT_TRUE(sentAnalytics(40002)) << "the saw mode's spin";
}

TEST_F(Turntable_1DialogTest, ATapWhileSpinningOrWithoutSpinsDoesNothing)
{
    ASSERT_NE(openWheel(GAME_MODE_STAGE), nullptr);
    // A sign that the first tap was taken: starting the spin sets it to 0.
    battle()->setBossReward(1);
    EXPECT_TRUE(press("Turntable_1Dialog/onReward"));
    EXPECT_EQ(battle()->getBossReward(), 0);
    runFrames(10);
    const int outcome = wheel->getOutcome();
    const int frame = wheel->getSpinFrame();
    // Calls the handler directly, so the wheel's own check is tested and not the state of its
    // button.
    wheel->onReward(senderButton(), touchUpInside());
    EXPECT_EQ(wheel->getOutcome(), outcome);
    EXPECT_EQ(wheel->getSpinsLeft(), 0);
    EXPECT_EQ(wheel->getSpinFrame(), frame);
    untilSettled();
    std::vector<std::string> drawn;
    for (const engine::EventFields& fields : eventsNamed("draw")) drawn.push_back(field(fields, "what").asString());
    // The hero comes from opening, the other two from the one spin. A second tap that got through
    // would add another "wheelOutcome".
    EXPECT_EQ(drawn, (std::vector<std::string>{"wheelHero", "wheelOutcome", "wheelStop"})) << "one roll, one stop";
    closeRewardPopUps();
    wheel->onReward(senderButton(), touchUpInside());
    EXPECT_FALSE(wheel->isSpinning()) << "no spin left";
}

TEST_F(Turntable_1DialogTest, WithoutTheWheelNodeTheSpinStillSettles)
{
    // A layout with nothing but its root leaves the wheel without the node it turns. The spin must
    // still count its 172 frames, or the run could never go on.
    useLayout("Turntable_1Dialog.ccbi", rootOnlyLayout("Turntable_1Dialog"));
    ASSERT_NE(openWheel(GAME_MODE_STAGE), nullptr);
    EXPECT_EQ(spinTo(3), 172);
    EXPECT_EQ(screensAdded("Turntable_2Dialog"), 1);
}

TEST_F(Turntable_1DialogTest, ClosingStopsThePreviewsLastSoundAndClock)
{
    ASSERT_NE(openWheel(GAME_MODE_STAGE), nullptr);
    skeleton::ArmatureDisplay* display = wheel->getPreview().getDisplay();
    ASSERT_NE(display, nullptr);
    EXPECT_FLOAT_EQ(display->getScaleX(), 2.0f);
    // The event makes the preview play a sound, which gives a real sound id to follow. It is
    // stored before the notice so that the same sound is asked about afterwards.
    fireSkeletonEvent(display, skeleton::EventObject::SOUND_EVENT, "sound_hit_1");
    const int sound = wheel->getPreview().getSoundId();
    ASSERT_NE(sound, -1);
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    EXPECT_EQ(audio->getState(sound), engine::AudioEngine::AudioState::PLAYING);
    // Posted by hand, without a follow-up on the scene, so what changes is the wheel's own answer
    // to the notice.
    postBare("turntable_close");
    EXPECT_NE(audio->getState(sound), engine::AudioEngine::AudioState::PLAYING);
    EXPECT_EQ(DragonBoneManager::getInstance()->getArmatureKind(wheel->getPreview().getArmature()), -1);
    EXPECT_NE(shown("Turntable_1Dialog"), nullptr) << "the follow-up removes the wheel, not the notice";
}

} // namespace
