/*
 * Drives the lucky wheel for the tests: opens it in a game mode, picks a generator seed so that
 * the next draw falls as wanted, and steps frames until the spin ends. The spin helpers work on
 * the pointer openWheel stores, so it has to succeed before they run. The hero helpers rewrite the
 * packaged tables and so belong before the wheel is opened.
 */
#include "TurntableFixture.h"

#include "GameUI/Layer/Battle/RunEndScreens.h"
#include "GameUI/Layer/Battle/Turntable_1Dialog.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/SoundService.h"
#include "Util/UtilMath.h"

namespace testsupport {

void TurntableFixture::SetUp()
{
    RunEndFixture::SetUp();
    SoundService::getInstance();
    SoundService::setSwitches(false, true);
}

void TurntableFixture::TearDown()
{
    SoundService::setSwitches(false, false);
    RunEndFixture::TearDown();
}

Turntable_1Dialog* TurntableFixture::openWheel(int mode, bool giveGold)
{
    BattleService::getInstance()->setGameMode(mode);
    wheel = RunEndScreens::openWheel(giveGold);
    // A method returning a value cannot use ASSERT, so a null wheel does not stop the test here;
    // callers check the result before they spin.
    EXPECT_NE(wheel, nullptr) << "the wheel's layout reads";
    return wheel;
}

void TurntableFixture::seedNextDraw(int max, int min, const std::function<bool(int)>& wanted)
{
    for (unsigned int value = 1; value < 100000; ++value) {
        seed(value);
        if (wanted(UtilMath::getRandNumber(max, min))) {
            // The trial draw has already moved the generator on, so it is seeded again to make the
            // code under test repeat that draw.
            seed(value);
            return;
        }
    }
    ADD_FAILURE() << "no seed gives the draw wanted";
}

int TurntableFixture::spinTo(int outcome)
{
    const bool stage = !wheel->isPieceMode();
    // The upper bound is exclusive: 101 gives rolls 1 to 100. After a hero win it falls to 85, so
    // in stage mode, where the hero starts at 85, asking for outcome 1 finds no seed and fails.
    seedNextDraw(wheel->isHeroWon() ? 85 : 101, 1,
                 [&](int roll) { return Turntable_1Dialog::outcomeOfRoll(roll, stage) == outcome; });
    wheel->onReward(senderButton(), touchUpInside());
    EXPECT_EQ(wheel->getOutcome(), outcome);
    return untilSettled();
}

int TurntableFixture::untilSettled()
{
    int frames = 0;
    while (wheel->isSpinning() && frames < 400) {
        runFrames(1);
        ++frames;
    }
    return frames;
}

void TurntableFixture::useGoldHeroes(int owned1, int free1, int owned2, int free2)
{
    // The old channel-1 heroes must move away before the insert, or the new rows would be moved
    // with them.
    std::string info = "UPDATE \"RoleInfo\" SET \"getChannel\" = 7 WHERE \"getChannel\" = 1; "
                       "INSERT INTO \"RoleInfo\" (\"id\", \"name\", \"quality\", \"armatureRes\", \"armatureUIRes\", "
                       "\"getChannel\", \"levelUpArmatureRes\") VALUES ";
    std::string player = "INSERT INTO \"UserRole\" (\"id\", \"userRoleInfo_id\", \"status\") VALUES ";
    bool first = true;
    const auto add = [&](int quality, int count, bool owned, int& next) {
        for (int i = 0; i < count; ++i, ++next) {
            // Owned heroes are added first and so take the lowest numbers: with owned1 = 3 and
            // free1 = 2, ids 90101 to 90103 are owned and 90104 and 90105 are free. Row ids leave
            // room for 20 per quality; a 21st of quality 1 would get 941, the first row of quality
            // 2.
            const std::string id = std::to_string(90000 + quality * 100 + next);
            const std::string row = std::to_string(900 + quality * 20 + next);
            info += std::string(first ? "" : ", ") + "(" + id + ", 'h', " + std::to_string(quality) +
                    ", 'hero_101', 'hero_101', 1, 'hero_101_up')";
            player += std::string(first ? "" : ", ") + "(" + row + ", " + id + ", " + (owned ? "1" : "0") + ")";
            first = false;
        }
    };
    int next1 = 1;
    int next2 = 1;
    add(1, owned1, true, next1);
    add(1, free1, false, next1);
    add(2, owned2, true, next2);
    add(2, free2, false, next2);
    changePackaged(DataBaseService::kInfoDataBase, info + ";");
    changePackaged(DataBaseService::kPlayerDataBase, player + ";");
}

void TurntableFixture::onlyPieceHero10602()
{
    // The other piece heroes leave channel 5 for channel 7; their owned status is not touched.
    changePackaged(DataBaseService::kInfoDataBase,
                   "UPDATE \"RoleInfo\" SET \"getChannel\" = 7 WHERE \"getChannel\" = 5 AND \"id\" <> 10602;");
}

engine::Node* TurntableFixture::member(const std::string& name)
{
    return find("Turntable_1Dialog/" + name);
}

} // namespace testsupport
