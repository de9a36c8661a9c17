#include "GameUI/Layer/other/PlaceholderWays.h"

#include "Dao/DictionaryDao.h"
#include "GameUI/Layer/other/PlaceholderDialog.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/SceneManager.h"
#include "Sprite/AttackNature.h"
#include "Sprite/RoleBaseSprite.h"

#include <functional>

namespace {

using Call = std::function<void(PlaceholderDialog&)>;

struct Way {
    const char* choice;
    Call call;
};

struct Screen {
    std::vector<const char*> names;
    std::vector<Way> ways;
};

// The hero whose death offer runs the death again when declined.
constexpr int kDeathTryoutHero = 10803;
// The lucky wheel's tag when the revive offer runs out with wheel spins earned.
constexpr int kWheelTag = 1002;

BattleService* battle()
{
    return BattleService::getInstance();
}

void reviveTimeout(PlaceholderDialog& screen)
{
    battle()->noticeLevelEnd("timeout");
    if (battle()->getBossReward() < 1) {
        PlaceholderWays::openSettlement();
        battle()->setGameScore(0);
        battle()->setHoldVictory(0);
    } else if (PlaceholderDialog* wheel = PlaceholderDialog::create("Turntable_1Dialog")) {
        wheel->setTag(kWheelTag);
        SceneManager::getInstance()->addNodeToScene("Turntable_1Dialog", wheel);
    }
    screen.close();
}

void declineTryout(PlaceholderDialog& screen)
{
    screen.close();
    RoleBaseSprite* hero = battle()->getUserRole();
    if (screen.getHeroId() != kDeathTryoutHero || !screen.getDeadTryout() || !hero) return;
    battle()->setDeadCount(0);
    hero->setDeadth(false);
    AttackNature* attack = AttackNature::create();
    hero->underAttack(attack);
    battle()->setDeadCount(0);
}

void takeTryout(PlaceholderDialog& screen)
{
    screen.close();
    if (screen.getDeadTryout()) {
        battle()->changeRoleByIdToRelive(screen.getHeroId());
        battle()->relive(1);
    } else {
        battle()->changeRoleById(screen.getHeroId());
    }
}

void nextLevelOrEnd(PlaceholderDialog& screen)
{
    screen.close();
    if (battle()->getIsWin()) {
        DictionaryDao::getInstance()->setValue(battle()->getGameLevel(), "gameLevel", true);
        battle()->initWithNextCrossMap(false);
    } else {
        PlaceholderWays::openSettlement();
    }
}

void restartRun(PlaceholderDialog& screen)
{
    battle()->setRoleGiftRelive(false);
    screen.close();
    battle()->setReStart(true);
    battle()->initWithNextCrossMap(false);
    battle()->shieldGuide();
}

const std::vector<Screen>& screens()
{
    static const std::vector<Screen> table = {
        {{"ResurrectionDialog"},
         {{"decline",
           [](PlaceholderDialog& screen) {
               screen.close();
               battle()->noticeEnemyAttack();
           }},
          {"video",
           [](PlaceholderDialog& screen) {
               screen.close();
               battle()->relive(1);
           }},
          {"timeout", reviveTimeout}}},
        {{"TrialDialog"}, {{"decline", declineTryout}, {"video", takeTryout}}},
        {{"GamblingDialog", "Turntable_1Dialog"}, {{"continue", nextLevelOrEnd}}},
        {{"GoldDialog"},
         {{"continue",
           [](PlaceholderDialog& screen) {
               screen.close();
               battle()->setGameMode(GAME_MODE_STAGE);
               battle()->initWithNextCrossMap(false);
           }}}},
        {{"Settlement_3Dialog"},
         {{"home",
           [](PlaceholderDialog& screen) {
               screen.close();
               battle()->initWithNextCrossMap(true);
           }},
          {"restart", restartRun}}},
        {{"VictoryDialog", "Get_HeroDialog", "ExplainDialog", "Explain_HeroDialog"},
         {{"close", [](PlaceholderDialog& screen) { screen.close(); }}}},
    };
    return table;
}

const Screen* screenNamed(const std::string& name)
{
    for (const Screen& screen : screens()) {
        for (const char* each : screen.names) {
            if (name == each) return &screen;
        }
    }
    return nullptr;
}

} // namespace

namespace PlaceholderWays {

std::vector<std::string> choicesOf(const std::string& name)
{
    std::vector<std::string> choices;
    if (const Screen* screen = screenNamed(name)) {
        for (const Way& way : screen->ways) choices.emplace_back(way.choice);
    }
    return choices;
}

bool take(PlaceholderDialog& screen, const std::string& choice)
{
    const Screen* entry = screenNamed(screen.getName());
    if (!entry) return false;
    for (const Way& way : entry->ways) {
        if (choice == way.choice) {
            way.call(screen);
            return true;
        }
    }
    return false;
}

void openSettlement()
{
    PlaceholderDialog* settlement = PlaceholderDialog::create("Settlement_3Dialog");
    if (!settlement) return;
    SceneManager::getInstance()->addNodeToScene("Settlement_3Dialog", settlement);
    settlement->initData(1);
}

} // namespace PlaceholderWays
