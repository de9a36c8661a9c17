/*
 * Runs seven screens of the game against layouts that bind none of their members, then against the
 * sample layouts, to show that handlers cope with both. A replacement layout has to be registered
 * before its screen opens, since opening is what loads it. The last test goes further and checks
 * results that must not depend on any label or button being there.
 */
#include "support/game/ScreenKit.h"

#include "GameUI/Layer/other/AdviceDialog.h"
#include "GameUI/Layer/other/BossDialog.h"
#include "GameUI/Layer/other/FriendsLayer.h"
#include "GameUI/Layer/other/GMDialog.h"
#include "GameUI/Layer/other/QuestionnaireDialog.h"
#include "GameUI/Layer/other/ScoreDialog.h"
#include "GameUI/Layer/other/SettingsDialog.h"
#include "GameUI/Layer/other/ShareDialog.h"
#include "Service/Game/BattleService.h"

namespace {

using SettingsScreensMissingMembersTest = testsupport::ScreenKit;

// A layout that binds no member: every screen skips what it lacks, at loading and at every
// handler, and nothing breaks.
TEST_F(SettingsScreensMissingMembersTest, EveryHandlerSkipsTheMembersALayoutLacks)
{
    // This screen's layout file name carries an "_A" suffix, unlike the others here; the root name
    // inside does not.
    useLayout("SettingsDialog_A.ccbi", rootOnlyLayout("SettingsDialog"));
    exercise<SettingsDialog>("SettingsDialog");
    useLayout("GMDialog.ccbi", rootOnlyLayout("GMDialog"));
    exercise<GMDialog>("GMDialog");
    useLayout("ScoreDialog.ccbi", rootOnlyLayout("ScoreDialog"));
    exercise<ScoreDialog>("ScoreDialog");
    useLayout("ShareDialog.ccbi", rootOnlyLayout("ShareDialog"));
    exercise<ShareDialog>("ShareDialog");
    useLayout("QuestionnaireDialog.ccbi", rootOnlyLayout("QuestionnaireDialog"));
    exercise<QuestionnaireDialog>("QuestionnaireDialog");
    useLayout("BossDialog.ccbi", rootOnlyLayout("BossDialog"));
    exercise<BossDialog>("BossDialog");
    useLayout("FriendsLayer.ccbi", rootOnlyLayout("FriendsLayer"));
    exercise<FriendsLayer>("FriendsLayer");
}

// The counterpart of the test above: with the members bound, the handlers take the branches that a
// bare layout skips.
TEST_F(SettingsScreensMissingMembersTest, EveryHandlerRunsOnTheSampleLayouts)
{
    exercise<SettingsDialog>("SettingsDialog");
    exercise<GMDialog>("GMDialog");
    exercise<ScoreDialog>("ScoreDialog");
    exercise<ShareDialog>("ShareDialog");
    exercise<QuestionnaireDialog>("QuestionnaireDialog");
    exercise<BossDialog>("BossDialog");
    exercise<FriendsLayer>("FriendsLayer");
}

TEST_F(SettingsScreensMissingMembersTest, TheFilledScreensWithoutMembersStillInitialise)
{
    useLayout("QuestionnaireDialog.ccbi", rootOnlyLayout("QuestionnaireDialog"));
    useLayout("BossDialog.ccbi", rootOnlyLayout("BossDialog"));
    QuestionnaireDialog* question = open<QuestionnaireDialog>("QuestionnaireDialog");
    ASSERT_NE(question, nullptr);
    question->initData(1);
    // The handlers are called directly, because a layout with only a root has no buttons to press.
    // An answer is picked before sending.
    question->onB(senderButton(), touchUpInside());
    question->onSend(senderButton(), touchUpInside());
    EXPECT_EQ(ScreenPath::find("QuestionnaireDialog").node, nullptr) << "the answer is still sent";
    // The level is set before the boss screen is filled: level 3 belongs to chapter 1, which has 5
    // bosses.
    BattleService::getInstance()->setGameLevel(3);
    BossDialog* boss = open<BossDialog>("BossDialog");
    ASSERT_NE(boss, nullptr);
    boss->initData(false);
    EXPECT_EQ(boss->getChapterId(), 1);
    EXPECT_EQ(boss->getBossCount(), 5);
}

} // namespace
