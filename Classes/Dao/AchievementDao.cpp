/*
 * Advances the player's achievement rows, claims their rewards and reports platform achievements.
 * A game event enters through the hooks into checkAchievement, which finds the row ids in
 * _typeMap, reads the rows through the database service and passes each to updateAchievement. Two
 * flags carry a row's state: not complete, complete but unclaimed, and claimed. Claiming either
 * moves the row to its type's next tier or, on the last one, leaves it claimed. Progress updates
 * are queued, whereas single claims and the daily reset are written at once.
 */
#include "Dao/AchievementDao.h"

#include "Dao/DictionaryDao.h"
#include "Dao/RoleDao.h"
#include "Model/AchievementInfo.h"
#include "Model/ModelList.h"
#include "Model/UserAchievement.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/JniService.h"

#include "engine/base/EventTap.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"

#include <string>

namespace {

DataBaseService* database()
{
    DataBaseService* service = DataBaseService::getInstance();
    if (!service) ENGINE_TRACE("the achievements cannot be reached: no database");
    return service;
}

// Turns a failed read into an empty list, so callers can loop without a null test. Where a failure
// must be told apart from an empty table, as in initUserAchievementList, the raw result is tested
// first.
ModelList* orEmpty(ModelList* list)
{
    return list ? list : ModelList::create();
}

// The middle state of a row: its target was reached and its reward is still waiting. Both claim
// paths and the display order depend on this one test.
bool isClaimable(const UserAchievement* row)
{
    return row->getIsComplete() == 1 && row->getIsGetReward() == 0;
}

// The platform achievements' thresholds by id; 0 for ids without one.
int googleThreshold(int id)
{
    switch (id) {
    case 1:
    case 7:
        return 10;
    case 3:
        return 30;
    case 4:
        return 50;
    case 2:
    case 5:
    case 6:
        return 100;
    default:
        return 0;
    }
}

void reportReached(const UserAchievement* row, const AchievementInfo* tier)
{
    engine::EventTap::getInstance()->emit("achievement", {{"type", engine::Value(tier->getType())},
                                                          {"tier", engine::Value(tier->getId())},
                                                          {"progress", engine::Value(row->getProgress())},
                                                          {"target", engine::Value(tier->getTarget())}});
}

} // namespace

AchievementDao* AchievementDao::s_instance = nullptr;

// The pointer is set before the rows are read, so code reached from that read finds this instance
// instead of making another.
AchievementDao* AchievementDao::getInstance()
{
    if (!s_instance) {
        s_instance = new AchievementDao();
        s_instance->initUserAchievementList();
    }
    return s_instance;
}

void AchievementDao::resetForTest()
{
    engine::safeRelease(s_instance);
}

void AchievementDao::installServiceHooks()
{
    // The instance is fetched inside each lambda and not captured, so the hooks stay valid after
    // resetForTest has dropped it.
    RoleDao::AchievementHooks& hooks = RoleDao::achievementHooks();
    hooks.checkAchievement = [](int type, bool value) { AchievementDao::getInstance()->checkAchievement(type, value); };
    hooks.checkGoogleAchievement = [](int id, int count) {
        AchievementDao::getInstance()->checkGoogleAchievement(id, count);
    };
}

AchievementDao::~AchievementDao() = default;

// Rows are created only when the table was read and is empty: after a failed read the rows may
// well exist, and creating them again would give a type two chains.
void AchievementDao::initUserAchievementList()
{
    DataBaseService* service = database();
    ModelList* rows = service ? service->findAll(UserAchievement::CLAZZ) : nullptr;
    if (!rows) {
        ENGINE_TRACE("the achievement rows cannot be read: none are made");
        return;
    }
    if (rows->empty()) {
        for (ModelBase* record : *getAllAchievementInfoByGroupType()) {
            auto* tier = static_cast<AchievementInfo*>(record);
            UserAchievement* row = UserAchievement::createInstance("");
            row->setAchievementInfo(tier);
            // Owned heroes start at 1 and the other types at 0. As that type follows a counter,
            // updateAchievement then refuses a count below 1.
            row->setProgress(tier->getType() == EM_ACHIEVEMENT_OWNED_HEROES ? 1 : 0);
            if (!service->saveByAutoIncrement(row, true))
                ENGINE_TRACE("the achievement row of type %d was not made", tier->getType());
            // Gives up this function's reference once the save has been tried, whether or not it
            // succeeded.
            row->release();
        }
        // The list read earlier was empty, so the table is read again to group the rows just made.
        rows = orEmpty(service->findAll(UserAchievement::CLAZZ));
    }
    // The map is filled once. Appending on a second call would list each id twice, and one event
    // would then advance the same row two times.
    if (!_typeMap.empty()) return;
    for (ModelBase* record : *rows) {
        auto* row = static_cast<UserAchievement*>(record);
        const AchievementInfo* tier = tierOf(row);
        // A row without a usable tier has no type to be filed under, so events by type do not
        // reach it, though getAllUserAchievement still returns it.
        if (tier) _typeMap[tier->getType()].push_back(row->getId());
    }
}

// ---------------------------------------------------------------------------------------------
// Lookups

ModelList* AchievementDao::getAllUserAchievement()
{
    DataBaseService* service = database();
    return orEmpty(service ? service->findAll(UserAchievement::CLAZZ) : nullptr);
}

// Selects the tiers whose index is 1. A type without such a tier gets no row when a new player's
// rows are made.
ModelList* AchievementDao::getAllAchievementInfoByGroupType()
{
    DataBaseService* service = database();
    if (!service) return ModelList::create();
    return orEmpty(service->findByPropetries(
        AchievementInfo::CLAZZ, "SELECT * FROM \"AchievementInfo\" WHERE \"index\" = ? ORDER BY \"type\"",
        engine::ValueVector{engine::Value(1)}, true));
}

ModelList* AchievementDao::getAllAchievementInfo()
{
    DataBaseService* service = database();
    if (!service) return ModelList::create();
    return orEmpty(
        service->findByPropetries(AchievementInfo::CLAZZ, "SELECT * FROM \"AchievementInfo\" ORDER BY \"id\" ASC", true));
}

ModelList* AchievementDao::getAchievementInfoByType(int type)
{
    DataBaseService* service = database();
    return orEmpty(service ? service->findByPropetry(AchievementInfo::CLAZZ, "type", type) : nullptr);
}

// This count doubles as the index of the last tier: updateAchievement and the claims compare a
// tier's index with it. That holds only while the indexes of a type run from 1 without gaps.
int AchievementDao::getAchievementCountByType(int type)
{
    return static_cast<int>(getAchievementInfoByType(type)->size());
}

AchievementInfo* AchievementDao::getAchievementInfoById(int id)
{
    DataBaseService* service = database();
    if (!service) return nullptr;
    return dynamic_cast<AchievementInfo*>(service->findUniqueByProperty(AchievementInfo::CLAZZ, "id", id, nullptr, true));
}

UserAchievement* AchievementDao::getUserAchievementById(int id)
{
    DataBaseService* service = database();
    if (!service) return nullptr;
    return dynamic_cast<UserAchievement*>(service->findUniqueByProperty(UserAchievement::CLAZZ, "id", id, nullptr, true));
}

int AchievementDao::getCompleteAchievementNum()
{
    DataBaseService* service = database();
    if (!service) return 0;
    return service->findByAggregate("SELECT count(*) FROM \"UserAchievement\" WHERE \"isComplete\" = ?",
                                    engine::ValueVector{engine::Value(1)}, false, false);
}

int AchievementDao::getUserAchievementNum()
{
    DataBaseService* service = database();
    return service ? service->findByAggregate("SELECT count(*) FROM \"UserAchievement\"", false, false) : 0;
}

// Null means the type is not in the map. A listed id whose row cannot be read is skipped, so the
// list may also come back short or empty, which is why checkAchievement tests for both.
ModelList* AchievementDao::getUserAchievementByType(int type)
{
    const auto found = _typeMap.find(type);
    if (found == _typeMap.end()) return nullptr;
    ModelList* rows = ModelList::create();
    for (int id : found->second) {
        UserAchievement* row = getUserAchievementById(id);
        if (row) rows->pushBack(row);
    }
    return rows;
}

// Three passes over the same list keep table order inside each group. The three conditions exclude
// each other and together cover each combination of the two flags, so a row appears exactly once.
ModelList* AchievementDao::getShowAchievement()
{
    ModelList* all = getAllUserAchievement();
    ModelList* shown = ModelList::create();
    const auto append = [all, shown](bool (*keep)(const UserAchievement*)) {
        for (ModelBase* record : *all) {
            auto* row = static_cast<UserAchievement*>(record);
            if (keep(row)) shown->pushBack(row);
        }
    };
    append([](const UserAchievement* row) { return isClaimable(row); });
    append([](const UserAchievement* row) { return row->getIsComplete() != 1; });
    append([](const UserAchievement* row) { return row->getIsComplete() == 1 && row->getIsGetReward() != 0; });
    return shown;
}

bool AchievementDao::isAchievementCanReward(int type)
{
    // The in-memory rows: a tier completed since the last commit counts.
    ModelList* rows = type == 0 ? getAllUserAchievement() : getUserAchievementByType(type);
    if (!rows) return false;
    for (ModelBase* record : *rows) {
        if (isClaimable(static_cast<UserAchievement*>(record))) return true;
    }
    return false;
}

// A tier object with an id of 0 or less counts as missing, just like null. Callers can use the
// type, index and target of what they get back without further tests.
AchievementInfo* AchievementDao::tierOf(const UserAchievement* row)
{
    if (!row) {
        ENGINE_TRACE("no achievement row");
        return nullptr;
    }
    AchievementInfo* tier = row->getAchievementInfo();
    if (!tier || tier->getId() <= 0) {
        ENGINE_TRACE("achievement row %d has no tier: it is left alone", row->getId());
        return nullptr;
    }
    return tier;
}

// ---------------------------------------------------------------------------------------------
// Changes

bool AchievementDao::save(UserAchievement* row, bool now)
{
    DataBaseService* service = database();
    if (!service || !service->saveOrUpdate(row, now, true)) {
        ENGINE_TRACE("achievement row %d was not saved", row->getId());
        return false;
    }
    return true;
}

// The value is the counter's current standing, not an increase. The 0 for other types is never
// stored, because updateAchievement ignores the value for them.
int AchievementDao::counterOf(int type)
{
    switch (type) {
    case EM_ACHIEVEMENT_HOLD_KILL:
        return BattleService::getInstance()->getEnemyHoldKill();
    case EM_ACHIEVEMENT_HEAD_SHOT_STREAK:
        return BattleService::getInstance()->getHeadshoot();
    case EM_ACHIEVEMENT_OWNED_HEROES:
        return RoleDao::getInstance()->getOwnRoleNum();
    default:
        return 0;
    }
}

bool AchievementDao::updateAchievement(UserAchievement* row, int value, bool)
{
    if (!row || row->getId() < 1) return false;
    // The cached row: with one instance per row it is the row handed in.
    UserAchievement* cached = getUserAchievementById(row->getId());
    if (!cached) {
        ENGINE_TRACE("no achievement row %d", row->getId());
        return false;
    }
    const AchievementInfo* tier = tierOf(cached);
    if (!tier) return false;
    const int type = tier->getType();
    const bool counted = type == EM_ACHIEVEMENT_HOLD_KILL || type == EM_ACHIEVEMENT_HEAD_SHOT_STREAK ||
                         type == EM_ACHIEVEMENT_OWNED_HEROES;
    if (counted) {
        // A counter that fell back, such as a broken streak, must not lower the progress: with
        // progress 8, a value of 3 changes nothing. An equal value goes on, so a row standing
        // exactly at its target can still be completed.
        if (value < cached->getProgress()) return false;
        cached->setProgress(value);
    } else {
        cached->setProgress(cached->getProgress() + 1);
    }
    row->setProgress(cached->getProgress());

    bool reached = false;
    if (cached->getProgress() >= tier->getTarget()) {
        // Read before the flag is set, so only the call that completes the tier returns true.
        // Later calls on a complete row still update progress but cause no second report.
        reached = cached->getIsComplete() == 0;
        cached->setIsComplete(1);
        row->setIsComplete(1);
        // Progress is capped only on the last tier. On earlier tiers the surplus is kept: with
        // targets 10 and 50, a progress of 14 counts towards the 50 after the claim.
        if (tier->getIndex() == getAchievementCountByType(type)) {
            cached->setProgress(tier->getTarget());
            row->setProgress(tier->getTarget());
        }
    }
    save(cached, false);
    if (reached) reportReached(cached, tier);
    return reached;
}

void AchievementDao::checkAchievement(int type, bool ignored)
{
    ModelList* rows = getUserAchievementByType(type);
    if (!rows || rows->empty()) return;
    // Read once before the loop, so the rows of the type are all measured against the same counter
    // value.
    const int value = counterOf(type);
    bool reached = false;
    for (ModelBase* record : *rows) {
        if (updateAchievement(static_cast<UserAchievement*>(record), value, ignored)) reached = true;
    }
    // Posted after the loop, so several tiers completed by one event give a single notification.
    if (reached) engine::NotificationCenter::getInstance()->postNotification("achieve_tips", rows->at(0));
}

// The position counts from 0 while a tier's index counts from 1, so passing the current index
// selects the next tier. The caller keeps the position below the tier count and makes sure the row
// has a tier. The row is not saved here.
bool AchievementDao::moveToTier(UserAchievement* row, int position)
{
    ModelList* tiers = getAchievementInfoByType(row->getAchievementInfo()->getType());
    auto* next = dynamic_cast<AchievementInfo*>(tiers->at(static_cast<std::size_t>(position)));
    if (!next) return false;
    row->setAchievementInfo(next);
    return true;
}

int AchievementDao::rewardAchievement(UserAchievement* row)
{
    const AchievementInfo* tier = tierOf(row);
    if (!tier || !isClaimable(row)) return kNothingToClaim;
    // Set before the move. On the last tier no move follows, so the flag stays at 1 and another
    // claim returns kNothingToClaim.
    row->setIsGetReward(1);
    if (tier->getIndex() < getAchievementCountByType(tier->getType()) && moveToTier(row, tier->getIndex())) {
        // Complete at once only above the new target, not at it.
        row->setIsComplete(row->getProgress() > row->getAchievementInfo()->getTarget() ? 1 : 0);
        row->setIsGetReward(0);
    }
    save(row, true);
    return 0;
}

// Walks the type's tiers from the current one while their targets are reached: each pays its
// gold and moves the row on. The first tier not reached is where the row waits.
int AchievementDao::claimReachedTiers(UserAchievement* row)
{
    const AchievementInfo* current = tierOf(row);
    if (!current) return 0;
    const int count = getAchievementCountByType(current->getType());
    // Tiers before the current one were claimed earlier and count as done, but pay nothing here.
    // Example: targets 10, 50 and 100, progress 60, row on the first tier. Claimed starts at 0,
    // the 10 and 50 tiers pay, and the row stops on the 100 tier with both flags cleared.
    int claimed = current->getIndex() - 1;
    int gold = 0;
    for (int position = claimed; position < count; ++position) {
        const AchievementInfo* tier = row->getAchievementInfo();
        if (tier->getTarget() > row->getProgress()) {
            row->setIsComplete(0);
            row->setIsGetReward(0);
            break;
        }
        gold += tier->getGoldNum();
        ++claimed;
        // No move after the last tier: the row stays on it, and the block below marks it complete
        // and claimed.
        if (position + 1 < count) moveToTier(row, position + 1);
    }
    if (claimed >= count) {
        row->setIsComplete(1);
        row->setIsGetReward(1);
    }
    return gold;
}

int AchievementDao::rewardAllAchievement()
{
    int gold = 0;
    for (ModelBase* record : *getAllUserAchievement()) {
        auto* row = static_cast<UserAchievement*>(record);
        if (!isClaimable(row)) continue;
        gold += claimReachedTiers(row);
        // Queued for each row and written together by the single commit after the loop.
        save(row, false);
    }
    DataBaseService* service = database();
    if (service && !service->commit()) ENGINE_TRACE("the claimed achievements were not all written");
    return gold;
}

// The reset rows are written at once, like the day's gate: a restart before the next commit would
// otherwise bring back yesterday's daily progress for the whole day.
void AchievementDao::updateDailyAchievement()
{
    ModelList* rows = getUserAchievementByType(EM_ACHIEVEMENT_DAILY);
    if (!rows) return;
    for (ModelBase* record : *rows) {
        auto* row = static_cast<UserAchievement*>(record);
        row->setProgress(0);
        row->setIsComplete(0);
        row->setIsGetReward(0);
        save(row, true);
    }
}

void AchievementDao::checkGoogleAchievement(int id, int count)
{
    const int threshold = googleThreshold(id);
    if (threshold == 0) return;
    const std::string key = "googleAchievement" + std::to_string(id);
    DictionaryDao* settings = DictionaryDao::getInstance();
    // A stored 1 lets later calls through whatever their count. For id 3, a first count of 29
    // stops here, 30 stores the flag and reports, and a later 5 reports again.
    if (count < threshold && settings->findIntValue(key) == 0) return;
    settings->setValue(1, key, true);
    JniService::getInstance()->unlockAchievement(id);
}
