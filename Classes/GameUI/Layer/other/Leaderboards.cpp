/*
 * Sends four values to the host in one pass, three read from the settings and the level from the
 * battle service, without skipping a value that is zero.
 */
#include "GameUI/Layer/other/Leaderboards.h"

#include "Dao/DictionaryDao.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/JniService.h"

void Leaderboards::submitBestScores()
{
    JniService* host = JniService::getInstance();
    DictionaryDao* settings = DictionaryDao::getInstance();
    host->submitScoreToGP(1, settings->findIntValue("bestScoreMode1"));
    host->submitScoreToGP(2, BattleService::getInstance()->getGameLevel());
    host->submitScoreToGP(4, settings->findIntValue("bestScoreMode2"));
    host->submitScoreToGP(3, settings->findIntValue("bestScoreMode3"));
}
