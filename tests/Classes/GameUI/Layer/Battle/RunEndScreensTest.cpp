/*
 * Takes the run-end screens through their handlers with full layouts, with layouts stripped to the
 * root, and with a hero's table row removed. The first two runs share exerciseAll() and judge the
 * result by the Android log, which has to stay empty. The other tests open the settlement through
 * RunEndScreens and look at the card it puts into the scene. Layouts and tables are changed before
 * a screen opens, as it reads them while it is built.
 */
#include "RunEndFixture.h"

#include "GameUI/Layer/Battle/FragmentLayer.h"
#include "GameUI/Layer/Battle/GamblingDialog.h"
#include "GameUI/Layer/Battle/GoldDialog.h"
#include "GameUI/Layer/Battle/HeadDialog.h"
#include "GameUI/Layer/Battle/ResurrectionDialog.h"
#include "GameUI/Layer/Battle/RunEndScreens.h"
#include "GameUI/Layer/Battle/SettlementDialog.h"
#include "GameUI/Layer/Battle/Settlement_2Dialog.h"
#include "GameUI/Layer/Battle/Settlement_3Dialog.h"
#include "GameUI/Layer/Battle/VictoryDialog.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/BattleService.h"

#include "platform/AndroidLog.h"

namespace {

class RunEndScreensTest : public testsupport::RunEndFixture {
protected:
    // Every handler, timeline callback and notification of each screen, the screens closing
    // themselves on the way (ASan holds the rest).
    void exerciseAll()
    {
        // One piece in the battle's store gives the screens that list pieces something to show.
        BattleService::getInstance()->addDebrisNums(10602);
        exercise<ResurrectionDialog>("ResurrectionDialog");
        exercise<Settlement_3Dialog>("Settlement_3Dialog");
        exercise<VictoryDialog>("VictoryDialog");
        exercise<GamblingDialog>("GamblingDialog");
        exercise<GoldDialog>("GoldDialog");
        exercise<SettlementDialog>("SettlementDialog");
        exercise<Settlement_2Dialog>("Settlement_2Dialog");
        exercise<HeadDialog>("HeadDialog");
        exercise<FragmentLayer>("FragmentLayer");
        exercise<Fragment_2Layer>("Fragment_2Layer");
    }
};

TEST_F(RunEndScreensTest, EveryHandlerOfTheSampleScreensRunsCleanly)
{
    platform::AndroidLogCapture android;
    exerciseAll();
    EXPECT_TRUE(android.lines().empty());
}

TEST_F(RunEndScreensTest, ScreensMissingEveryMemberStillPayAndGoOn)
{
    // Layout file and root class. Settlement_3Dialog is built from the Settlement_4Dialog layout,
    // so that is the name replaced here.
    const std::pair<const char*, const char*> layouts[] = {
        {"ResurrectionDialog.ccbi", "ResurrectionDialog"}, {"Settlement_4Dialog.ccbi", "Settlement_4Dialog"},
        {"VictoryDialog.ccbi", "VictoryDialog"},           {"GamblingDialog.ccbi", "GamblingDialog"},
        {"GoldDialog.ccbi", "GoldDialog"},                 {"SettlementDialog.ccbi", "SettlementDialog"},
        {"Settlement_2Dialog.ccbi", "Settlement_2Dialog"}, {"HeadDialog.ccbi", "HeadDialog"},
        {"FragmentLayer.ccbi", "FragmentLayer"},           {"Fragment_2Layer.ccbi", "Fragment_2Layer"},
    };
    // Each layout is swapped for one with nothing below its root, so the screens' member pointers
    // stay null while the handlers run.
    for (const auto& [file, rootClass] : layouts) useLayout(file, rootOnlyLayout(rootClass));
    platform::AndroidLogCapture android;
    exerciseAll();
    EXPECT_TRUE(android.lines().empty()) << "missing members are no members of the wrong kind";
}

TEST_F(RunEndScreensTest, WithoutTheirPieceAreaThePiecesAreStillDoubled)
{
    useLayout("Settlement_4Dialog.ccbi", rootOnlyLayout("Settlement_4Dialog"));
    // One piece is collected, so doubling has to leave two, although the stripped layout has no
    // place to draw them.
    BattleService::getInstance()->addDebrisNums(10602);
    RunEndScreens::openSettlement(false);
    auto* card = dynamic_cast<Settlement_3Dialog*>(shown("Settlement_3Dialog"));
    ASSERT_NE(card, nullptr);
    card->onDouble(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    EXPECT_EQ(BattleService::getInstance()->getDebrisNums().at(10602), 2);
}

TEST_F(RunEndScreensTest, AnOfferHeroWithoutItsRowFallsToTheNextOfferKind)
{
    // The first not-owned channel-2 hero, one video from its unlock, loses its table row.
    changePackaged(DataBaseService::kPlayerDataBase, "UPDATE \"UserRole\" SET \"videoNum\" = 2 WHERE \"id\" = 3;");
    // The hero keeps its UserRole row but loses the RoleInfo row that describes it, so it can be
    // picked for the offer and then not be shown.
    changePackaged(DataBaseService::kInfoDataBase, "DELETE FROM \"RoleInfo\" WHERE \"id\" = 10206;");
    setSetting("moneyNum", 0);
    RunEndScreens::openSettlement(false);
    auto* card = dynamic_cast<Settlement_3Dialog*>(shown("Settlement_3Dialog"));
    ASSERT_NE(card, nullptr);
    // The card ends on its plain timeline, and offer id 0 means that no hero is on offer.
    EXPECT_EQ(card->getLastTimeline(), "tlOrdinary");
    EXPECT_EQ(card->getOfferRoleId(), 0);
}

} // namespace
