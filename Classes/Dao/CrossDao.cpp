/*
 * Answers questions about stages by turning chapter, stage or level numbers into queries on the
 * database service. Single-column lookups use the service's property search, while those by
 * chapter and stage together, and the player's last stage, use the prepared statements below.
 * Lists are never null, so callers can loop at once, but single records can be and need a test. No
 * lookup changes a row.
 */
#include "Dao/CrossDao.h"

#include "Model/CrossInfo.h"
#include "Model/CrossmapInfo.h"
#include "Model/ModelList.h"
#include "Model/UserCross.h"
#include "Service/DataBase/DataBaseService.h"

#include "engine/base/Log.h"

namespace {

// The two tables spell their chapter and stage columns differently, so each has its own statement;
// both take the chapter first and the stage second.
const char* const kStageOfChapter = "SELECT * FROM \"CrossInfo\" WHERE \"bcrossId\" = ? AND \"mcrossId\" = ?";
const char* const kUserStageOfChapter = "SELECT * FROM \"UserCross\" WHERE \"bCrossId\" = ? AND \"mCrossId\" = ?";
// Both columns sort upward, as ascending is SQL's default for the first one too;
// getLastUserCrossInfo() relies on the highest stage coming last.
const char* const kUserStagesInOrder = "SELECT * FROM \"UserCross\" ORDER BY \"bCrossId\", \"mCrossId\" ASC";

DataBaseService* database()
{
    DataBaseService* service = DataBaseService::getInstance();
    if (!service) ENGINE_TRACE("the stages cannot be reached: no database");
    return service;
}

// Turns a failed read into an empty list, which callers cannot tell from a chapter or stage
// without rows.
ModelList* orEmpty(ModelList* list)
{
    return list ? list : ModelList::create();
}

// The order has to match the two placeholders; swapped values would ask for chapter `stage` and
// stage `chapter`.
engine::ValueVector chapterAndStage(int chapter, int stage)
{
    return {engine::Value(chapter), engine::Value(stage)};
}

} // namespace

CrossDao* CrossDao::s_instance = nullptr;

CrossDao* CrossDao::getInstance()
{
    if (!s_instance) {
        s_instance = new CrossDao();
        s_instance->initCrossData();
    }
    return s_instance;
}

void CrossDao::resetForTest()
{
    engine::safeRelease(s_instance);
}

CrossDao::~CrossDao() = default;

CrossInfo* CrossDao::getCrossInfoByLevel(int level)
{
    DataBaseService* service = database();
    if (!service) return nullptr;
    auto* stage = dynamic_cast<CrossInfo*>(service->findUniqueByProperty(CrossInfo::CLAZZ, "id", level, nullptr, true));
    // Also logged when a row of another type came back, since the cast then gives null.
    if (!stage) ENGINE_TRACE("no stage for level %d", level);
    return stage;
}

ModelList* CrossDao::getCrossInfoById(int chapter)
{
    DataBaseService* service = database();
    return orEmpty(service ? service->findByPropetry(CrossInfo::CLAZZ, "bcrossId", chapter) : nullptr);
}

CrossInfo* CrossDao::getCrossInfoById(int chapter, int stage)
{
    DataBaseService* service = database();
    if (!service) return nullptr;
    ModelList* rows =
        service->findByPropetries(CrossInfo::CLAZZ, kStageOfChapter, chapterAndStage(chapter, stage), true);
    // The list may be null after a failed read or empty without a match, so both are tested before
    // the first row is taken; further matches are ignored.
    return rows && !rows->empty() ? dynamic_cast<CrossInfo*>(rows->at(0)) : nullptr;
}

ModelList* CrossDao::getCrossmapInfoByIndex(int stage)
{
    DataBaseService* service = database();
    return orEmpty(service ? service->findByPropetry(CrossmapInfo::CLAZZ, "cross", stage) : nullptr);
}

UserCross* CrossDao::getUserCrossByCrossId(int chapter, int stage)
{
    DataBaseService* service = database();
    if (!service) return nullptr;
    ModelList* rows =
        service->findByPropetries(UserCross::CLAZZ, kUserStageOfChapter, chapterAndStage(chapter, stage), true);
    // Null here means that the player has no row for this stage, or that the read failed.
    return rows && !rows->empty() ? dynamic_cast<UserCross*>(rows->at(0)) : nullptr;
}

ModelList* CrossDao::getUserCrossListByCrossId(int chapter)
{
    DataBaseService* service = database();
    return orEmpty(service ? service->findByPropetry(UserCross::CLAZZ, "bCrossId", chapter) : nullptr);
}

// Reads the whole table in order and takes its end: rows (1,3), (2,1), (1,2) sort to (1,2), (1,3),
// (2,1), so chapter 2 stage 1 is returned although chapter 1 has the higher stage number.
UserCross* CrossDao::getLastUserCrossInfo()
{
    DataBaseService* service = database();
    if (!service) return nullptr;
    ModelList* rows = service->findByPropetries(UserCross::CLAZZ, kUserStagesInOrder, true);
    return rows && !rows->empty() ? dynamic_cast<UserCross*>(rows->at(rows->size() - 1)) : nullptr;
}

void CrossDao::crossComplete(CrossInfo*, bool, bool) {}
