/*
 * Tests the seven-day event screen, its day tabs and its two task rows against the UserMarvel rows
 * behind them. Each test first writes progress into those rows or into the marvelDailyCount
 * setting, then opens the dialog, since tabs and bars are read as the screen opened from that
 * state. Handlers are then called directly with a touch, and the outcome is read back from the
 * rows, the money setting, the sent analytics and the progress bars. The last tests send skeleton
 * events to the hero's armature and run the kit's general exercise over the screen.
 */
#include "support/game/ScreenKit.h"

#include "Dao/MarvelDao.h"
#include "GameUI/Layer/marvel/MarvelDialog.h"
#include "GameUI/Layer/marvel/Marvel_1Layer.h"
#include "GameUI/Layer/marvel/Marvel_2Layer.h"
#include "Model/ModelList.h"
#include "Model/UserMarvel.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/SoundService.h"

#include "engine/scene/Label.h"
#include "engine/widgets/ParticleSystemQuad.h"
#include "engine/widgets/ScrollView.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/armature/Bone.h"
#include "skeleton/display/ArmatureDisplay.h"
#include "skeleton/event/EventObject.h"

namespace {

class MarvelDialogTest : public testsupport::ScreenKit {
protected:
    static MarvelDao* dao() { return MarvelDao::getInstance(); }
    static UserMarvel* day(int id) { return dao()->getUserMarvelById(id); }
    // Day `id` with both tasks complete and `taken` of their rewards taken (task 1 first).
    static void finish(int id, int taken)
    {
        UserMarvel* row = day(id);
        row->setMarvelRewardOpen(1);
        row->setTask1Complete(1);
        row->setTask2Complete(1);
        row->setMarvelRewardComplete(1);
        row->setTask1GetReward(taken >= 1 ? 1 : 0);
        row->setTask2GetReward(taken >= 2 ? 1 : 0);
        // The counter runs one step beyond the two task flags: 1 and 2 count task rewards, 3 means
        // the day's own pieces were taken too. So finish(id, 3) sets both flags and marks the day
        // as fully paid.
        row->setMarvelRewardGet(taken);
    }
    std::vector<Marvel_1Layer*> tabs()
    {
        // The tabs sit two levels down, in the container of a scroll view under dayLayer. Both
        // levels are filtered by type, so other nodes placed there do not disturb the count. The
        // dialog must be open when this is called.
        std::vector<Marvel_1Layer*> out;
        for (engine::Node* child : find("MarvelDialog/dayLayer")->getChildren()) {
            auto* view = dynamic_cast<engine::ScrollView*>(child);
            if (!view) continue;
            for (engine::Node* cell : view->getContainer()->getChildren()) {
                if (auto* tab = dynamic_cast<Marvel_1Layer*>(cell)) out.push_back(tab);
            }
        }
        return out;
    }
};

TEST_F(MarvelDialogTest, BarsAreClampedPercentagesAndZeroWithoutADivisor)
{
    EXPECT_FLOAT_EQ(Marvel_2Layer::percentOf(0, 3), 0.0f);
    EXPECT_NEAR(Marvel_2Layer::percentOf(1, 3), 33.333f, 0.01f);
    // 5 of 3 would be 166.7 percent, so this checks the upper clamp; the next line checks that a
    // target of 0 gives 0 instead of a division.
    EXPECT_FLOAT_EQ(Marvel_2Layer::percentOf(5, 3), 100.0f);
    EXPECT_FLOAT_EQ(Marvel_2Layer::percentOf(2, 0), 0.0f);
    EXPECT_FLOAT_EQ(MarvelDialog::percentOf(0, 7), 0.0f);
    EXPECT_FLOAT_EQ(MarvelDialog::percentOf(7, 7), 100.0f);
    EXPECT_FLOAT_EQ(MarvelDialog::percentOf(1, 0), 0.0f);
}

TEST_F(MarvelDialogTest, TheTaskRowsBarsShowTheirShareOfTheTarget)
{
    // Day 1: "Kill 10 enemies" and "Clear 3 levels".
    struct Case {
        int kills;
        int levels;
        float killBar;
        float levelBar;
    };
    // The first case gives 0 of 10 kills and 1 of 3 levels, so 0 and 33.3 percent. The second has
    // 12 of 10 kills, which must stop at 100, and exactly 3 of 3 levels.
    for (const Case& c : {Case{0, 1, 0.0f, 100.0f / 3.0f}, Case{12, 3, 100.0f, 100.0f}}) {
        SCOPED_TRACE(c.levels);
        setSetting("marvelDailyCount", 1);
        day(1)->setTask1Progress(c.kills);
        day(1)->setTask2Progress(c.levels);
        MarvelDialog* dialog = open<MarvelDialog>("MarvelDialog");
        ASSERT_NE(dialog, nullptr);
        EXPECT_NEAR(dialog->getTaskRow(1)->getProgressBar()->getPercentage(), c.killBar, 0.01f);
        EXPECT_NEAR(dialog->getTaskRow(2)->getProgressBar()->getPercentage(), c.levelBar, 0.01f);
        // Removed so that the next case opens a new dialog, which works out its bars from the new
        // progress.
        dialog->removeFromParent();
    }
}

TEST_F(MarvelDialogTest, OpeningHighlightsTheNewestDaysTabAndShowsItsTasks)
{
    setSetting("marvelDailyCount", 2);
    MarvelDialog* dialog = open<MarvelDialog>("MarvelDialog");
    ASSERT_NE(dialog, nullptr);
    const std::vector<Marvel_1Layer*> strip = tabs();
    ASSERT_EQ(strip.size(), 7u);
    for (Marvel_1Layer* tab : strip) {
        auto* label = dynamic_cast<engine::Label*>(tab->getChildByName("dayLabel"));
        (void)label;
    }
    for (Marvel_1Layer* tab : strip) {
        SCOPED_TRACE(tab->getDay());
        engine::Node* label = nullptr;
        // The label is matched by its layout member name among the tab's direct children.
        for (engine::Node* child : tab->getChildren()) {
            if (child->getLayoutMember() == "dayLabel") label = child;
        }
        ASSERT_NE(label, nullptr);
        const engine::Color3B expected = tab->getDay() == 2 ? engine::Color3B(255, 255, 255) : engine::Color3B(200, 200, 200);
        // Comparing red alone is enough, because the two greys differ in that channel: 255 for day
        // 2, 200 for the others.
        EXPECT_EQ(label->getColor().r, expected.r);
    }
    EXPECT_TRUE(sentAnalytics(40025));
    EXPECT_FLOAT_EQ(dialog->getProgressBar()->getPercentage(), 0.0f);
}

TEST_F(MarvelDialogTest, ATaskRowPaysOnceAndTheSecondClaimSends40026)
{
    setSetting("moneyNum", 0);
    setSetting("marvelDailyCount", 1);
    // The test keeps this row pointer, and the claims below show up through it without another
    // lookup.
    UserMarvel* row = day(1);
    row->setMarvelRewardOpen(1);
    row->setTask1Complete(1);
    row->setTask2Complete(1);
    row->setMarvelRewardComplete(1);
    MarvelDialog* dialog = open<MarvelDialog>("MarvelDialog");
    ASSERT_NE(dialog, nullptr);
    Marvel_2Layer* first = dialog->getTaskRow(1);
    Marvel_2Layer* second = dialog->getTaskRow(2);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->isClaimable());
    first->onReceive(nullptr, touchUpInside());
    // A second touch on a paid row must change nothing. If it counted, the counter would reach 2
    // here and 40026 would go out with task 2 still unpaid.
    first->onReceive(nullptr, touchUpInside());
    EXPECT_EQ(row->getMarvelRewardGet(), 1);
    EXPECT_FALSE(sentAnalytics(40026));
    const int afterOne = setting("moneyNum");
    EXPECT_GT(afterOne, 0);
    second->onReceive(nullptr, touchUpInside());
    EXPECT_EQ(row->getMarvelRewardGet(), 2);
    EXPECT_TRUE(sentAnalytics(40026));
}

TEST_F(MarvelDialogTest, ADayPaysItsPiecesOnlyOnceBothRewardsWereTaken)
{
    finish(1, 1);
    MarvelDialog* dialog = open<MarvelDialog>("MarvelDialog");
    ASSERT_NE(dialog, nullptr);
    // With a counter of 1 the day refuses to pay, so the counter stays and 40027 is not sent.
    dialog->onDay_1(nullptr, touchUpInside());
    EXPECT_EQ(day(1)->getMarvelRewardGet(), 1) << "one task reward left";
    EXPECT_FALSE(sentAnalytics(40027));
    finish(1, 2);
    // The same open dialog now finds a counter of 2, pays and moves it to 3, which makes one day
    // of seven, or 14.29 percent.
    dialog->onDay_1(nullptr, touchUpInside());
    EXPECT_EQ(day(1)->getMarvelRewardGet(), 3);
    EXPECT_TRUE(sentAnalytics(40027));
    EXPECT_NEAR(dialog->getProgressBar()->getPercentage(), 100.0f / 7.0f, 0.01f);
    for (int id = 1; id <= 7; ++id) finish(id, 3);
    // The rows were changed behind the dialog's back, so the bar has to be recomputed by hand
    // before it is read.
    dialog->updateData();
    EXPECT_FLOAT_EQ(dialog->getProgressBar()->getPercentage(), 100.0f);
}

TEST_F(MarvelDialogTest, TheEventHeroAddsParticlesAtItsBonePlaysItsSoundsAndIdlesAfterEachPlay)
{
    SoundService::getInstance();
    SoundService::setSwitches(false, true);
    MarvelDialog* dialog = open<MarvelDialog>("MarvelDialog");
    ASSERT_NE(dialog, nullptr);
    skeleton::ArmatureDisplay* display = DragonBoneManager::getInstance()->getDisplay(dialog->getRoleArmature());
    ASSERT_NE(display, nullptr) << "hero 11401 has a UserRole row";
    skeleton::Bone* bone = dialog->getRoleArmature()->getBone("particleBone");
    ASSERT_NE(bone, nullptr) << "the sample skin has the particle bone";
    // Collects the particle children anew on each call, so the count can be compared before and
    // after an event.
    const auto particles = [display] {
        std::vector<engine::ParticleSystemQuad*> found;
        for (engine::Node* child : display->getChildren()) {
            if (auto* system = dynamic_cast<engine::ParticleSystemQuad*>(child)) found.push_back(system);
        }
        return found;
    };
    fireSkeletonEvent(display, skeleton::EventObject::FRAME_EVENT, "playParticle");
    ASSERT_EQ(particles().size(), 1u);
    EXPECT_EQ(particles()[0]->getPosition(), bone->getGlobalPosition());
    // Same event type with another name: the count must stay at 1, which shows that the name
    // decides.
    fireSkeletonEvent(display, skeleton::EventObject::FRAME_EVENT, "otherEvent");
    EXPECT_EQ(particles().size(), 1u);

    // Drops what opening the screen recorded, so that the effects gathered below come from the
    // sound event alone.
    events.clear();
    fireSkeletonEvent(display, skeleton::EventObject::SOUND_EVENT, "sound_marvel_1");
    std::vector<std::string> effects;
    for (const engine::EventFields& fields : eventsNamed("sound")) {
        if (field(fields, "kind").asString() == "effect") effects.push_back(field(fields, "name").asString());
    }
    // The event name loses its "sound_" prefix on the way: "sound_marvel_1" is played as
    // "marvel_1".
    EXPECT_EQ(effects, std::vector<std::string>{"marvel_1"});

    fireSkeletonEvent(display, skeleton::EventObject::COMPLETE);
    EXPECT_EQ(dialog->getRoleArmature()->getAnimation()->getLastAnimationName(), "wait_ui_2");
    SoundService::setSwitches(false, false);
}

TEST_F(MarvelDialogTest, EveryHandlerAndNotificationRunsCleanly)
{
    exercise<MarvelDialog>("MarvelDialog");
}

} // namespace
