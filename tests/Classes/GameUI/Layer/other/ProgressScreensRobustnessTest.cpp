#include "ProgressScreensFixture.h"

#include "Dao/AchievementDao.h"
#include "GameUI/Layer/other/LevelDialog.h"
#include "GameUI/Layer/other/Level_ExplainDialog.h"
#include "GameUI/Layer/other/LevelupDialog.h"
#include "GameUI/Layer/other/ReachDialog.h"
#include "GameUI/Layer/other/RewardDialog.h"
#include "GameUI/Layer/other/RewardLayer.h"
#include "GameUI/Layer/other/Share_2Dialog.h"
#include "Model/ModelList.h"
#include "Model/UserAchievement.h"

#include "platform/AndroidLog.h"

namespace {

using ProgressScreensRobustnessTest = testsupport::ProgressScreensFixture;

// Every handler, timeline callback and observed notification of the honor and achievement screens,
// from their packaged layouts and from layouts holding their root alone: no crash (ASan holds the
// rest) and no member of the wrong kind.
TEST_F(ProgressScreensRobustnessTest, EveryHandlerAndNotificationPassesOnFullAndRootOnlyLayouts)
{
    // Something to claim, so the claims and the receive-all video run.
    ModelList* rows = AchievementDao::getInstance()->getUserAchievementByType(EM_ACHIEVEMENT_KILL);
    ASSERT_NE(rows, nullptr);
    auto* row = static_cast<UserAchievement*>(rows->at(0));
    row->setProgress(5);
    row->setIsComplete(1);
    platform::AndroidLogCapture android;
    exercise<LevelDialog>("LevelDialog");
    exercise<Level_ExplainDialog>("Level_ExplainDialog");
    exercise<LevelupDialog>("LevelupDialog");
    exercise<Share_2Dialog>("Share_2Dialog");
    exercise<ReachDialog>("ReachDialog");
    exercise<RewardDialog>("RewardDialog");
    exercise<RewardLayer>("RewardLayer");

    for (const char* file : {"LevelDialog", "LevelupDialog", "Share_2Dialog", "ReachDialog", "RewardDialog", "RewardLayer"})
        useLayout(std::string(file) + ".ccbi", rootOnlyLayout(file));
    useLayout("Level_ExplainDialog.ccbi", rootOnlyLayout("ExplainDialog"));
    exercise<LevelDialog>("LevelDialog");
    exercise<Level_ExplainDialog>("Level_ExplainDialog");
    exercise<LevelupDialog>("LevelupDialog");
    exercise<Share_2Dialog>("Share_2Dialog");
    exercise<ReachDialog>("ReachDialog");
    exercise<RewardDialog>("RewardDialog");
    exercise<RewardLayer>("RewardLayer");
    EXPECT_TRUE(android.lines().empty()) << "missing members are no members of the wrong kind";
}

} // namespace
