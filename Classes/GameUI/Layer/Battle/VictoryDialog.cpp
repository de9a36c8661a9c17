/*
 * Fills a banner from the finished battle and hands its recording to the share service. The loader
 * calls onNodeLoaded, which writes the labels and the best score; onEnter then makes the banner
 * the timeline manager's delegate, so that the end of one timeline removes it. onVideo starts the
 * share with callbacks that keep no pointer to the banner, and sendShareEvent reports the press
 * and each result.
 */
#include "GameUI/Layer/Battle/VictoryDialog.h"

#include "Dao/DictionaryDao.h"
#include "GameUI/Base/CCBBaseLoader.h"
#include "GameUI/Base/SceneFactory.h"
#include "GameUI/Layer/Battle/RunEndScreens.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/JniService.h"

#include "engine/layout/TimelineManager.h"

#include <algorithm>
#include <cstdio>

namespace {

BattleService* battle()
{
    return BattleService::getInstance();
}

void sendShareEvent(int id)
{
    JniService::getInstance()->onEventOneByOne(id, "id", "sharevideo", "", "");
}

} // namespace

VictoryDialog* VictoryDialog::createInstance()
{
    return dynamic_cast<VictoryDialog*>(
        SceneFactory::getLayer("VictoryDialog.ccbi", "VictoryDialog", CCBBaseLoader<VictoryDialog>::loader()));
}

const CCBMemberTable<VictoryDialog>& VictoryDialog::ccbMembers()
{
    static const auto table = CCBMemberTable<VictoryDialog>()
                                  .member("currentLabel", &VictoryDialog::currentLabel)
                                  .member("levelLabel", &VictoryDialog::levelLabel)
                                  .member("goldLabel", &VictoryDialog::goldLabel)
                                  .member("pumpkinLabel", &VictoryDialog::pumpkinLabel)
                                  .handler("onVideo", &VictoryDialog::onVideo);
    return table;
}

void VictoryDialog::onNodeLoaded(engine::Node*, engine::NodeLoader*)
{
    DictionaryDao* settings = DictionaryDao::getInstance();
    const int score = battle()->getGameScore();
    if (currentLabel) currentLabel->setString(std::to_string(score));
    if (levelLabel) {
        char text[96];
        std::snprintf(text, sizeof(text), "%s %d", settings->findInfoStringValue("game_stage").c_str(),
                      battle()->getGameLevel());
        levelLabel->setString(text);
    }
    if (goldLabel) goldLabel->setString("+" + std::to_string(battle()->getGoldGet()));
    if (pumpkinLabel) pumpkinLabel->setString("+" + std::to_string(battle()->getNanguaNum()));
    const std::string key = "bestScoreMode" + std::to_string(battle()->getGameMode());
    // Keeps the higher of the stored and the new score: with 300 stored under "bestScoreMode2", a
    // run of 250 in mode 2 writes 300 back, one of 320 writes 320.
    settings->setValue(std::max(settings->findIntValue(key), score), key, true);
    _shareGold = RunEndScreens::kShareGold;
}

void VictoryDialog::onEnter()
{
    CCBDialog::onEnter();
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->setDelegate(this);
    JniService::getInstance()->stopReCorder();
}

void VictoryDialog::onExit()
{
    // Undoes onEnter, so the manager holds no pointer to a banner that has left the scene.
    if (engine::TimelineManager* manager = getCCBAnimationManager()) manager->setDelegate(nullptr);
    CCBDialog::onExit();
}

void VictoryDialog::completedAnimationSequenceNamed(const std::string& name)
{
    // Other timelines that end leave the banner open.
    if (name == "tlVictory") removeFromParent();
}

void VictoryDialog::onVideo(engine::Ref*, engine::Control::EventType)
{
    sendShareEvent(40030);
    // A copy, because capturing this would leave the callback with a dangling pointer once the
    // banner is gone.
    const int gold = _shareGold;
    JniService::getInstance()->shareReCorder(
        [gold] {
            sendShareEvent(40021);
            RunEndScreens::shareSucceeded(gold);
        },
        [] { sendShareEvent(40022); });
}
