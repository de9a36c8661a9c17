/*
 * Builds a table of game screens through their factories and checks that each comes up fully
 * wired: no declared member left empty, no handler or callback logged as unresolved, and nothing
 * written to the Android log. A table row pairs a function that sets host state with a deferred
 * builder, so the state is in place before the screen exists. For each row the test sets the
 * state, starts two log captures, builds and attaches the screen, runs two frames and reads the
 * captures. The host state sits in the JniService and BattleService singletons and carries over
 * from row to row, so row order matters.
 */
#include "GameUI/Layer/Battle/FragmentLayer.h"
#include "GameUI/Layer/Battle/GamblingDialog.h"
#include "GameUI/Layer/Battle/GameLayer.h"
#include "GameUI/Layer/Battle/GoldDialog.h"
#include "GameUI/Layer/Battle/HeadDialog.h"
#include "GameUI/Layer/Battle/ResurrectionDialog.h"
#include "GameUI/Layer/Battle/SettlementDialog.h"
#include "GameUI/Layer/Battle/Settlement_2Dialog.h"
#include "GameUI/Layer/Battle/Settlement_3Dialog.h"
#include "GameUI/Layer/Battle/VictoryDialog.h"
#include "GameUI/Layer/Battle/StartDialog.h"
#include "GameUI/Layer/Battle/TrialDialog.h"
#include "GameUI/Layer/hero/Game_RoleDialog.h"
#include "GameUI/Layer/hero/RoleDialog.h"
#include "GameUI/Layer/hero/Role_1Layer.h"
#include "GameUI/Layer/hero/Role_2Layer.h"
#include "GameUI/Layer/marvel/MarvelDialog.h"
#include "GameUI/Layer/marvel/MarvelRoleLayer.h"
#include "GameUI/Layer/marvel/Marvel_RewardDialog.h"
#include "GameUI/Layer/marvel/Marvel_1Layer.h"
#include "GameUI/Layer/marvel/Marvel_2Layer.h"
#include "GameUI/Layer/other/AdviceDialog.h"
#include "GameUI/Layer/other/BossDialog.h"
#include "GameUI/Layer/other/ChallengeDialog.h"
#include "GameUI/Layer/other/ExplainDialog.h"
#include "GameUI/Layer/other/Explain_HeroDialog.h"
#include "GameUI/Layer/other/FriendsLayer.h"
#include "GameUI/Layer/other/FlashLayer.h"
#include "GameUI/Layer/other/FreeDialog.h"
#include "GameUI/Layer/other/GMDialog.h"
#include "GameUI/Layer/other/GetDialog.h"
#include "GameUI/Layer/other/HomeDialog.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/JniService.h"
#include "GameUI/Layer/other/Get_HeroDialog.h"
#include "GameUI/Layer/other/LevelDialog.h"
#include "GameUI/Layer/other/Level_ExplainDialog.h"
#include "GameUI/Layer/other/LevelupDialog.h"
#include "GameUI/Layer/other/LoadingDialog.h"
#include "GameUI/Layer/other/ReachDialog.h"
#include "GameUI/Layer/other/RewardDialog.h"
#include "GameUI/Layer/other/RewardLayer.h"
#include "GameUI/Layer/other/Share_2Dialog.h"
#include "GameUI/Layer/other/PromptDialog.h"
#include "GameUI/Layer/other/PromptLayer.h"
#include "GameUI/Layer/other/Prompt_2Layer.h"
#include "GameUI/Layer/other/Prompt_3Layer.h"
#include "GameUI/Layer/other/QuestionnaireDialog.h"
#include "GameUI/Layer/other/ScoreDialog.h"
#include "GameUI/Layer/other/SettingsDialog.h"
#include "GameUI/Layer/other/Time_RewardDialog.h"
#include "GameUI/Layer/other/ZongziDialog.h"
#include "GameUI/Layer/other/Zongzi_RewardDialog.h"
#include "GameUI/Layer/other/ZongziduihuanDialog.h"
#include "GameUI/Layer/other/ChristmasDialog.h"
#include "GameUI/Layer/other/DailyDialog.h"
#include "GameUI/Layer/other/ShareDialog.h"
#include "Service/Game/BattleService.h"
#include "support/game/ScreenKit.h"

#include "engine/base/Log.h"
#include "platform/AndroidLog.h"

#include <functional>

namespace {

using BuiltScreensTest = testsupport::ScreenKit;

// One packaged variant of a built screen: how the test makes the host choose it, and the screen
// made through its createInstance with what its table declares left empty.
struct Variant {
    // Used as the trace label in failure messages, nothing else. It may differ from the class that
    // is built: the "Settlement_4Dialog" row makes a Settlement_3Dialog.
    std::string name;
    // Must run before emptyMembers, because the settings it writes have to be there when
    // createInstance picks what to load.
    std::function<void(testsupport::ScreenKit&)> choose;
    std::function<std::vector<std::string>()> emptyMembers; // made, opened; null when not made
};

// Packs the build of one screen type into a function with no arguments, so that screens of
// unrelated types fit in one table. T needs a static createInstance returning a pointer and a
// static ccbMembers whose result can list the members still empty on an instance. The name is kept
// as a bare pointer and read later, so pass a string literal or something else that outlives the
// table.
template <typename T> std::function<std::vector<std::string>()> made(const char* shown)
{
    // Nothing is built when the table is filled in. The screen is made when the test calls this
    // function, after the row's settings are applied and both captures are listening.
    return [shown]() -> std::vector<std::string> {
        T* screen = T::createInstance();
        // A failed creation returns a one-entry list instead of an empty one, so the caller's
        // comparison fails with a readable text and the null pointer is never used.
        if (!screen) return {"<not made>"};
        // The screen joins the scene under the given name before its members are read, and it is
        // still there for the frames the test runs afterwards.
        SceneManager::getInstance()->addNodeToScene(shown, screen);
        return T::ccbMembers().emptyMembers(screen);
    };
}

// Leaves the host as the earlier rows left it, which is not the same as restoring defaults. The
// rows between HomeDialog_X and ReachDialog, for example, follow a row that set the mobil type to
// 1.
void noChoice(testsupport::ScreenKit&) {}

// Sets both values and so also undoes earlier rows: HomeDialog_A comes right after GameLayer_X,
// which has set the SDK version to 1, and needs it back at 0.
void plainEdition(testsupport::ScreenKit&)
{
    JniService::getInstance()->setMobilType(0);
    BattleService::getInstance()->setSdkVersion(0);
}

// Changes the mobil type alone and keeps the SDK version it finds. Both rows that use it directly
// follow a plainEdition row, which has just set that version to 0; keep such pairs together when
// moving rows.
void otherEdition(testsupport::ScreenKit&)
{
    JniService::getInstance()->setMobilType(1);
}

// Each screen loads from each of its packaged layouts with every member bound and every handler
// and callback resolved, and no member of the wrong kind.
TEST_F(BuiltScreensTest, EveryBuiltScreenLoadsCleanFromEveryVariant)
{
    // In a row the first string labels the variant and the one passed to made names the node in
    // the scene, so two variants of a class share the second: GameLayer and GameLayer_X both
    // attach as "GameLayer". The plain GameLayer row has to stay ahead of GameLayer_X, since it
    // makes no choice of its own and would otherwise run with the SDK version that row sets.
    const std::vector<Variant> variants = {
        {"GetDialog", noChoice, made<GetDialog>("GetDialog")},
        {"Get_HeroDialog", noChoice, made<Get_HeroDialog>("Get_HeroDialog")},
        {"LoadingDialog", noChoice, made<LoadingDialog>("LoadingDialog")},
        {"PromptDialog", noChoice, made<PromptDialog>("PromptDialog")},
        {"PromptLayer", noChoice, made<PromptLayer>("PromptLayer")},
        {"Prompt_2Layer", noChoice, made<Prompt_2Layer>("Prompt_2Layer")},
        {"Prompt_3Layer", noChoice, made<Prompt_3Layer>("Prompt_3Layer")},
        {"StartDialog", noChoice, made<StartDialog>("StartDialog")},
        {"GameLayer", noChoice, made<GameLayer>("GameLayer")},
        {"GameLayer_X", [](testsupport::ScreenKit&) { BattleService::getInstance()->setSdkVersion(1); },
         made<GameLayer>("GameLayer")},
        {"HomeDialog_A", plainEdition, made<HomeDialog>("HomeDialog")},
        {"HomeDialog_X", otherEdition, made<HomeDialog>("HomeDialog")},
        {"FlashLayer", noChoice, made<FlashLayer>("FlashLayer")},
        {"FreeDialog", noChoice, made<FreeDialog>("FreeDialog")},
        {"ExplainDialog", noChoice, made<ExplainDialog>("ExplainDialog")},
        {"Explain_HeroDialog", noChoice, made<Explain_HeroDialog>("Explain_HeroDialog")},
        {"ChallengeDialog", noChoice, made<ChallengeDialog>("ChallengeDialog")},
        {"ResurrectionDialog", noChoice, made<ResurrectionDialog>("ResurrectionDialog")},
        {"TrialDialog", noChoice, made<TrialDialog>("TrialDialog")},
        {"Settlement_4Dialog", noChoice, made<Settlement_3Dialog>("Settlement_3Dialog")},
        {"VictoryDialog", noChoice, made<VictoryDialog>("VictoryDialog")},
        {"GamblingDialog", noChoice, made<GamblingDialog>("GamblingDialog")},
        {"GoldDialog", noChoice, made<GoldDialog>("GoldDialog")},
        {"SettlementDialog", noChoice, made<SettlementDialog>("SettlementDialog")},
        {"Settlement_2Dialog", noChoice, made<Settlement_2Dialog>("Settlement_2Dialog")},
        {"FragmentLayer", noChoice, made<FragmentLayer>("FragmentLayer")},
        {"Fragment_2Layer", noChoice, made<Fragment_2Layer>("Fragment_2Layer")},
        {"HeadDialog", noChoice, made<HeadDialog>("HeadDialog")},
        {"LevelDialog", noChoice, made<LevelDialog>("LevelDialog")},
        {"Level_ExplainDialog", noChoice, made<Level_ExplainDialog>("Level_ExplainDialog")},
        {"LevelupDialog", noChoice, made<LevelupDialog>("LevelupDialog")},
        {"Share_2Dialog", noChoice, made<Share_2Dialog>("Share_2Dialog")},
        {"ReachDialog", plainEdition, made<ReachDialog>("ReachDialog")},
        {"ReachDialog_X", otherEdition, made<ReachDialog>("ReachDialog")},
        {"RewardDialog", noChoice, made<RewardDialog>("RewardDialog")},
        {"RewardLayer", noChoice, made<RewardLayer>("RewardLayer")},
        {"SettingsDialog_A", noChoice, made<SettingsDialog>("SettingsDialog")},
        {"GMDialog", noChoice, made<GMDialog>("GMDialog")},
        {"ScoreDialog", noChoice, made<ScoreDialog>("ScoreDialog")},
        {"ShareDialog", noChoice, made<ShareDialog>("ShareDialog")},
        {"QuestionnaireDialog", noChoice, made<QuestionnaireDialog>("QuestionnaireDialog")},
        {"BossDialog", noChoice, made<BossDialog>("BossDialog")},
        {"AdviceDialog", noChoice, made<AdviceDialog>("AdviceDialog")},
        {"FriendsLayer", noChoice, made<FriendsLayer>("FriendsLayer")},
        {"Time_RewardDialog", noChoice, made<Time_RewardDialog>("Time_RewardDialog")},
        {"DailyDialog", noChoice, made<DailyDialog>("DailyDialog")},
        {"ChristmasDialog", noChoice, made<ChristmasDialog>("ChristmasDialog")},
        {"ZongziDialog", noChoice, made<ZongziDialog>("ZongziDialog")},
        {"Zongzi_RewardDialog", noChoice, made<Zongzi_RewardDialog>("Zongzi_RewardDialog")},
        {"ZongziduihuanDialog", noChoice, made<ZongziduihuanDialog>("ZongziduihuanDialog")},
        {"MarvelDialog", noChoice, made<MarvelDialog>("MarvelDialog")},
        {"Marvel_1Layer", noChoice, made<Marvel_1Layer>("Marvel_1Layer")},
        {"Marvel_2Layer", noChoice, made<Marvel_2Layer>("Marvel_2Layer")},
        {"Marvel_RewardDialog", noChoice, made<Marvel_RewardDialog>("Marvel_RewardDialog")},
        {"Role_1Layer as the draw's cell", noChoice, made<MarvelRoleLayer>("MarvelRoleLayer")},
        {"Role_1Layer as the hero cell", noChoice, made<Role_1Layer>("Role_1Layer")},
        {"Role_2Layer", noChoice, made<Role_2Layer>("Role_2Layer")},
        {"RoleDialog", noChoice, made<RoleDialog>("RoleDialog")},
        {"Game_RoleDialog", noChoice, made<Game_RoleDialog>("Game_RoleDialog")},
    };
    for (const Variant& variant : variants) {
        SCOPED_TRACE(variant.name);
        // Called before the captures exist, so whatever the switch itself might log is not charged
        // to the screen.
        variant.choose(*this);
        // Both captures are local to the loop body. Each row starts with empty ones, and a
        // complaint about one screen cannot fail the next.
        engine::LogCapture log;
        platform::AndroidLogCapture android;
        // This call is what builds and attaches the screen; the comparison then lists the members
        // left empty. It is an EXPECT, so a bad screen is reported and the remaining rows still
        // run.
        EXPECT_EQ(variant.emptyMembers(), std::vector<std::string>{});
        // Two frames let the attached screen run, so that messages logged after loading are caught
        // as well as those from the load.
        runFrames(2);
        for (const std::string& line : log.lines()) {
            // Only these two phrases count as failures. Other log lines pass unnoticed, so a
            // change to the wording of either message in the loader would make this check succeed
            // without testing anything.
            const bool unresolved =
                line.find(": no handler \"") != std::string::npos || line.find(": no callback \"") != std::string::npos;
            EXPECT_FALSE(unresolved) << line;
        }
        // Here there is no filter: a single captured Android line fails the row, and its text is
        // printed.
        for (const platform::AndroidLogLine& line : android.lines()) ADD_FAILURE() << "assertion: " << line.text;
    }
}

} // namespace
