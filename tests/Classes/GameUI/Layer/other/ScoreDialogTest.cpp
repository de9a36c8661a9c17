/*
 * Checks the rating dialog: the two heroes it poses and what each of its buttons leaves behind.
 * The heroes are built when the dialog opens, from rows of the packaged data, so a changed row
 * must be in place before that. Both buttons close the dialog, but only agreeing stores a setting,
 * calls the host and records an event.
 */
#include "support/game/ScreenKit.h"

#include "GameUI/Layer/other/ScoreDialog.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/DragonBoneManager.h"

#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"

namespace {

using ScoreDialogTest = testsupport::ScreenKit;

TEST_F(ScoreDialogTest, TwoHeroesPoseTheSecondMirrored)
{
    ScoreDialog* dialog = open<ScoreDialog>("ScoreDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ScoreDialog::ccbMembers().emptyMembers(dialog), std::vector<std::string>{});
    struct Pose {
        skeleton::Armature* armature;
        const char* holder;
        float scaleX;
    };
    // A negative x scale mirrors the second hero at the same size as the first; the y scale is 2
    // for both, so neither is turned upside down.
    for (const Pose& c : {Pose{dialog->getFirstHero(), "ScoreDialog/role_1Node", 2.0f},
                          Pose{dialog->getSecondHero(), "ScoreDialog/role_2Node", -2.0f}}) {
        SCOPED_TRACE(c.holder);
        ASSERT_NE(c.armature, nullptr);
        skeleton::ArmatureDisplay* display = DragonBoneManager::getInstance()->getDisplay(c.armature);
        EXPECT_EQ(display->getParent(), find(c.holder));
        EXPECT_FLOAT_EQ(display->getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(display->getScaleY(), 2.0f);
        EXPECT_EQ(DragonBoneManager::getInstance()->getArmatureKind(c.armature), DragonBoneManager::CLOCK_UI);
        EXPECT_EQ(c.armature->getAnimation()->getLastAnimationName(), "wait_ui_3");
    }
}

TEST_F(ScoreDialogTest, RatingStoresTheChoiceAndAsksTheHostOnceDecliningStoresNothing)
{
    ASSERT_NE(open<ScoreDialog>("ScoreDialog"), nullptr);
    ASSERT_TRUE(press("ScoreDialog/onThanks"));
    EXPECT_EQ(ScreenPath::find("ScoreDialog").node, nullptr);
    EXPECT_EQ(setting("clickRate"), 0);
    EXPECT_EQ(hostCallCount("rate"), 0);

    ASSERT_NE(open<ScoreDialog>("ScoreDialog"), nullptr);
    // Clears what opening the dialog may have recorded, so the counts below belong to the press
    // alone.
    clearRecords();
    ASSERT_TRUE(press("ScoreDialog/onSure"));
    EXPECT_EQ(ScreenPath::find("ScoreDialog").node, nullptr);
    EXPECT_EQ(setting("clickRate"), 1);
    EXPECT_EQ(hostCallCount("rate"), 1);
    ASSERT_EQ(analytics().size(), 1u);
    EXPECT_EQ(analytics()[0].id, 10200);
    EXPECT_EQ(analytics()[0].text, "place,HomeDialog,,");
}

TEST_F(ScoreDialogTest, AHeroWithoutARowIsLeftOut)
{
    // Removes the row behind the first hero only. Its holder must stay empty while the second hero
    // is still built, so one missing row does not spoil the dialog.
    changePackaged(DataBaseService::kInfoDataBase, "DELETE FROM \"RoleInfo\" WHERE \"id\" = 10505;");
    ScoreDialog* dialog = open<ScoreDialog>("ScoreDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getFirstHero(), nullptr);
    EXPECT_EQ(find("ScoreDialog/role_1Node")->getChildrenCount(), 0u);
    EXPECT_NE(dialog->getSecondHero(), nullptr);
}

} // namespace
