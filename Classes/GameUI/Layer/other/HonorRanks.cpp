/*
 * Turns a game mode's stored settings into an honor rank and shows that rank's table row on a
 * panel. The rank is clamped before it is used for a lookup, and the drawing helper works on a row
 * already found. Only the row lookup keeps state: the ranks whose absence was logged.
 */
#include "GameUI/Layer/other/HonorRanks.h"

#include "Dao/DictionaryDao.h"
#include "Model/HonorInfo.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/UiService.h"

#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cstdio>

namespace {

int modeSetting(const char* format, int mode)
{
    char key[48];
    std::snprintf(key, sizeof(key), format, mode);
    return DictionaryDao::getInstance()->findIntValue(key);
}

} // namespace

int HonorRanks::clampRank(int rank)
{
    // A never-set 0 becomes 1, and 25 becomes 19.
    return std::clamp(rank, kFirstRank, kTopRank);
}

int HonorRanks::rankOf(int mode)
{
    return clampRank(modeSetting("honorLevel%d", mode));
}

int HonorRanks::bestScoreOf(int mode)
{
    return modeSetting("bestScoreMode%d", mode);
}

int HonorRanks::nextScoreOf(int mode)
{
    return modeSetting("nextHonorLevelScore%d", mode);
}

HonorInfo* HonorRanks::row(int rank, const char* reader)
{
    DataBaseService* database = DataBaseService::getInstance();
    auto* found = database ? dynamic_cast<HonorInfo*>(
                                 database->findUniqueByProperty(HonorInfo::CLAZZ, "id", rank, nullptr, true))
                           : nullptr;
    // insert reports true only for a rank not yet in the set, and a found row never reaches it, so
    // repeated refreshes do not repeat the line.
    if (!found && _missingLogged.insert(rank).second)
        ENGINE_TRACE("%s: no HonorInfo row for the rank %d; its panel stays as laid out", reader, rank);
    return found;
}

void HonorRanks::showRank(const HonorInfo& row, engine::Sprite* icon, engine::Label* name, engine::Label* level)
{
    if (icon) icon->setSpriteFrame(row.getIconRes());
    if (name) name->setString(row.getDesc());
    if (level) level->setString(UiService::getHonorSmallLevel(row.getSmallLevel()));
}
