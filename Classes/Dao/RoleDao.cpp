/*
 * Answers questions about the player's heroes and applies changes to them, on UserRole rows that
 * carry their static RoleInfo. Lookups by hero or by property scan the whole table and test the
 * status: 0 is not owned, 1 or more is owned, -1 is not yet available. Changes set fields on the
 * row first and then call save, written at once or queued until a commit. The hero in use and the
 * sorted channel lists are kept in the instance, read once by init. Achievement checks go out
 * through achievementHooks, which other classes such as MarvelDao fill.
 */
#include "Dao/RoleDao.h"

#include "Dao/DictionaryDao.h"
#include "Model/EnemyInfo.h"
#include "Model/HeroLevelupInfo.h"
#include "Model/ModelList.h"
#include "Model/RoleInfo.h"
#include "Model/UserClub.h"
#include "Model/UserRole.h"
#include "Reflect/NumberText.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/JniService.h"
#include "Util/NotificationPayload.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The order matters: addNanguaDebrisNum gives its piece to the first hero here that is still at
// status 0.
const int kPumpkinHeroes[] = {11101, 11102, 11103};
const int kRoomPlaces = 5;

DataBaseService* database()
{
    DataBaseService* service = DataBaseService::getInstance();
    if (!service) ENGINE_TRACE("the heroes cannot be reached: no database");
    return service;
}

int heroIdOf(const UserRole* row)
{
    const RoleInfo* info = row->getRoleInfo();
    return info ? info->getId() : 0;
}

// Tests the RoleInfo separately because heroIdOf gives 0 without one, and a search for hero 0
// would otherwise match such a row. Callers rely on this when they use getRoleInfo() unchecked
// after a match.
bool isHero(const UserRole* row, int heroId)
{
    return row && row->getRoleInfo() && heroIdOf(row) == heroId;
}

int channelOf(const UserRole* row)
{
    const RoleInfo* info = row->getRoleInfo();
    return info ? info->getGetChannel() : 0;
}

int qualityOf(const UserRole* row)
{
    const RoleInfo* info = row->getRoleInfo();
    return info ? info->getQuality() : 0;
}

int pageIndexOf(const UserRole* row)
{
    const RoleInfo* info = row->getRoleInfo();
    return info ? info->getPageIndex() : 0;
}

// The column is addressed by name, so slot 3 gives "role3id"; changeRoomPlace checks the range
// with isPlace before it asks.
std::string placeColumn(int slot)
{
    return "role" + std::to_string(slot) + "id";
}

bool isPlace(int slot)
{
    return slot >= 1 && slot <= kRoomPlaces;
}

// Sorted by pageIndex: neighbours swap only when the second has the smaller index, so rows with
// equal indices keep their table order.
void sortByPageIndex(std::vector<UserRole*>& rows)
{
    std::stable_sort(rows.begin(), rows.end(),
                     [](const UserRole* a, const UserRole* b) { return pageIndexOf(a) < pageIndexOf(b); });
}

} // namespace

RoleDao* RoleDao::s_instance = nullptr;

RoleDao* RoleDao::getInstance()
{
    if (!s_instance) {
        s_instance = new RoleDao();
        s_instance->init();
    }
    return s_instance;
}

void RoleDao::resetForTest()
{
    engine::safeRelease(s_instance);
}

RoleDao::AchievementHooks& RoleDao::achievementHooks()
{
    // Lives outside the instance, so the entries survive resetForTest. An entry may be unset,
    // which is why the calls in this class test it first.
    static AchievementHooks hooks;
    return hooks;
}

RoleDao::~RoleDao()
{
    // Gives back the one reference per list that init took.
    for (auto& entry : _channelLists)
        entry.second->release();
}

void RoleDao::init()
{
    _usedRoleId = DictionaryDao::getInstance()->findIntValue("usedRole");
    _nanguaDebrisRoleId = 0;
    for (int channel = 1; channel <= kChannelCount; ++channel) {
        ModelList* list = buildChannelList(channel);
        // The instance keeps the list beyond this call, so it takes its own reference; the
        // destructor releases it.
        list->retain();
        _channelLists[channel] = list;
    }
}

// For quality 1 up to the channel's hero count divided by 6 (rounded up), the channel's heroes of
// that quality by pageIndex; heroes of higher qualities are left out.
ModelList* RoleDao::buildChannelList(int channel)
{
    // In spite of its name this call does not look at the status, so the channel lists hold locked
    // heroes too.
    ModelList* all = getOwnUserRoleByChannel(channel);
    // Integer division rounded up: with a divisor of 6, 13 heroes give (13 + 5) / 6 = 3 qualities,
    // and an empty channel gives 0 and so an empty list.
    const int qualities = (static_cast<int>(all->size()) + kChannelCount - 1) / kChannelCount;
    ModelList* list = ModelList::create();
    for (int quality = 1; quality <= qualities; ++quality) {
        std::vector<UserRole*> rows;
        for (ModelBase* record : *all) {
            auto* row = static_cast<UserRole*>(record);
            if (qualityOf(row) == quality) rows.push_back(row);
        }
        sortByPageIndex(rows);
        for (UserRole* row : rows)
            list->pushBack(row);
    }
    return list;
}

// ---------------------------------------------------------------------------------------------
// Lookups

ModelList* RoleDao::getAllUserRole()
{
    DataBaseService* service = database();
    ModelList* rows = service ? service->findAll(UserRole::CLAZZ) : nullptr;
    return rows ? rows : ModelList::create();
}

// Builds a new list in table order. Rows of another type are dropped before the test, so the
// predicate gets no null, and callers may static_cast what comes back.
ModelList* RoleDao::select(const std::function<bool(const UserRole*)>& keep)
{
    ModelList* list = ModelList::create();
    for (ModelBase* record : *getAllUserRole()) {
        auto* row = dynamic_cast<UserRole*>(record);
        if (row && keep(row)) list->pushBack(row);
    }
    return list;
}

// Scans the table and returns the first row of the hero, or null. The number is the hero's
// RoleInfo id; getUserRoleByIndex is the lookup by the row's own id.
UserRole* RoleDao::getUserRoleByIdInCache(int heroId)
{
    for (ModelBase* record : *getAllUserRole()) {
        auto* row = dynamic_cast<UserRole*>(record);
        if (isHero(row, heroId)) return row;
    }
    return nullptr;
}

UserRole* RoleDao::getUserRoleByRoleId(int heroId)
{
    return getUserRoleByIdInCache(heroId);
}

UserRole* RoleDao::getUserRoleByIndex(int rowId)
{
    DataBaseService* service = database();
    if (!service) return nullptr;
    return dynamic_cast<UserRole*>(service->findUniqueByProperty(UserRole::CLAZZ, "id", rowId, nullptr, true));
}

// Takes status 1 exactly, which is narrower than getOwnRoleNum and checkUnlockRole, where a higher
// status counts as owned as well.
ModelList* RoleDao::getOwnUserRole()
{
    return select([](const UserRole* row) { return row->getStatus() == 1; });
}

ModelList* RoleDao::getOwnUserRoleOutRoom()
{
    return select([](const UserRole* row) { return row->getStatus() == 1 && row->getAdditionRoom() == 0; });
}

ModelList* RoleDao::getNoOwnUserRoleByQuality(int quality)
{
    return getNoOwnUserRoleByChannelAndQuality(1, quality);
}

ModelList* RoleDao::getNoOwnUserRoleByChannel(int channel)
{
    return select([channel](const UserRole* row) { return row->getStatus() == 0 && channelOf(row) == channel; });
}

ModelList* RoleDao::getNoOwnUserRoleByChannelAndQuality(int channel, int quality)
{
    return select([channel, quality](const UserRole* row) {
        return row->getStatus() == 0 && channelOf(row) == channel && qualityOf(row) == quality;
    });
}

// Filters on the channel alone, whatever the status. buildChannelList depends on that; adding a
// status test here would remove locked heroes from the sorted lists.
ModelList* RoleDao::getOwnUserRoleByChannel(int channel)
{
    return select([channel](const UserRole* row) { return channelOf(row) == channel; });
}

ModelList* RoleDao::getOwnUserRoleByChannelAndQuality(int channel, int quality)
{
    return select([channel, quality](const UserRole* row) {
        return row->getStatus() == 1 && channelOf(row) == channel && qualityOf(row) == quality;
    });
}

ModelList* RoleDao::getUserRoleByQualitySort(int quality)
{
    std::vector<UserRole*> rows;
    for (ModelBase* record : *select([quality](const UserRole* row) { return qualityOf(row) == quality; })) {
        rows.push_back(static_cast<UserRole*>(record));
    }
    sortByPageIndex(rows);
    ModelList* list = ModelList::create();
    for (UserRole* row : rows)
        list->pushBack(row);
    return list;
}

// Hands out the list that init built, borrowed and shared, so a caller that changes it changes it
// for later callers. An unknown channel gives null here, where the other list lookups give an
// empty list.
ModelList* RoleDao::getSortUserRoleByChannel(int channel)
{
    const auto found = _channelLists.find(channel);
    return found == _channelLists.end() ? nullptr : found->second;
}

// The cached row, so that its in-memory values (and queued changes) are the ones the caller sees.
UserRole* RoleDao::getUsedRole()
{
    UserRole* row = getUserRoleByRoleId(_usedRoleId);
    if (!row) ENGINE_TRACE("no row for the hero in use %d", _usedRoleId);
    return row;
}

RoleInfo* RoleDao::getRoleInfoById(int heroId)
{
    DataBaseService* service = database();
    if (!service) return nullptr;
    return dynamic_cast<RoleInfo*>(service->findUniqueByProperty(RoleInfo::CLAZZ, "id", heroId, nullptr, true));
}

ModelList* RoleDao::getEnemyByRace(int race)
{
    DataBaseService* service = database();
    ModelList* rows = service ? service->findByPropetry(EnemyInfo::CLAZZ, "race", race) : nullptr;
    return rows ? rows : ModelList::create();
}

HeroLevelupInfo* RoleDao::getUserLevelupConsume(int level)
{
    DataBaseService* service = database();
    if (!service) return nullptr;
    return dynamic_cast<HeroLevelupInfo*>(
        service->findUniqueByProperty(HeroLevelupInfo::CLAZZ, "id", level, nullptr, true));
}

// A slot not yet available (status -1) is no hero of the player's: owned means status 1 or more.
int RoleDao::getOwnRoleNum()
{
    int owned = 0;
    for (ModelBase* record : *getAllUserRole()) {
        const auto* row = dynamic_cast<UserRole*>(record);
        if (row && row->getStatus() >= 1) ++owned;
    }
    return owned;
}

// Looks at owned heroes, and gives 0 when there are none.
int RoleDao::getMaxLevelRoleLevel()
{
    int highest = 0;
    for (ModelBase* record : *getAllUserRole()) {
        const auto* row = dynamic_cast<UserRole*>(record);
        if (row && row->getStatus() >= 1) highest = std::max(highest, row->getLevel());
    }
    return highest;
}

bool RoleDao::checkUnlockRole(int heroId)
{
    const UserRole* row = getUserRoleByRoleId(heroId);
    if (!row) {
        ENGINE_TRACE("no hero %d", heroId);
        return false;
    }
    return row->getStatus() >= 1;
}

// True while at least one of the three heroes is at status 0; a hero at -1 or without a row does
// not count.
bool RoleDao::checkHalloweenRole()
{
    for (int heroId : kPumpkinHeroes) {
        const UserRole* row = getUserRoleByRoleId(heroId);
        if (row && row->getStatus() == 0) return true;
    }
    return false;
}

// Reading clears the id, so an unlock is reported to one caller once; 0 means no pumpkin hero was
// unlocked since the last read.
int RoleDao::getNanguaDebrisRoleIdInThisStage()
{
    const int heroId = _nanguaDebrisRoleId;
    _nanguaDebrisRoleId = 0;
    return heroId;
}

// ---------------------------------------------------------------------------------------------
// Changes

bool RoleDao::save(UserRole* row, bool now)
{
    DataBaseService* service = database();
    if (!service || !service->saveOrUpdate(row, now, true)) {
        ENGINE_TRACE("hero row %d was not saved", row->getID());
        return false;
    }
    return true;
}

void RoleDao::setUsedRole(int heroId)
{
    // Choosing the same hero again skips the database write.
    if (heroId == _usedRoleId) return;
    _usedRoleId = heroId;
    DictionaryDao::getInstance()->setValue(heroId, "usedRole", true);
}

void RoleDao::addRole(int heroId, int level)
{
    // The loop does not stop at a match, so each row of this hero is set, saved and reported. The
    // achievement check follows once, after the rows have their new status.
    for (ModelBase* record : *getAllUserRole()) {
        auto* row = dynamic_cast<UserRole*>(record);
        if (!isHero(row, heroId)) continue;
        row->setStatus(1);
        row->setLevel(level);
        save(row, true);
        DictionaryDao::getInstance()->setValue(heroId, "lastGetRole", true);
        // The copy keeps the text alive for both calls below, which take a bare pointer into it.
        const std::string desc = row->getRoleInfo()->getDesc();
        JniService::getInstance()->onEventOneByOne(80000, "GetHero", desc.c_str(), "", "");
        if (channelOf(row) == 1) JniService::getInstance()->onEventOneByOne(80002, "GetHero", desc.c_str(), "", "");
    }
    const AchievementHooks& hooks = achievementHooks();
    if (hooks.checkAchievement) hooks.checkAchievement(10, true);
}

void RoleDao::addKillRoleNum(int heroId, int kills)
{
    for (ModelBase* record : *getNoOwnUserRoleByChannel(kPiecesChannel)) {
        auto* row = static_cast<UserRole*>(record);
        if (!isHero(row, heroId)) continue;
        // The video counter doubles as the piece counter, and the ad number is its target. With 8
        // stored, 3 kills and a target of 10, it becomes 11 and the hero unlocks. Owned heroes and
        // other channels are not in this list, so they gain nothing.
        row->setVideoNum(row->getVideoNum() + kills);
        if (row->getVideoNum() >= row->getRoleInfo()->getUnLockPlayAdNum()) row->setStatus(1);
        save(row, true);
        // Comes after the status change because the hook is given a fresh count of owned heroes.
        checkGoogleRole();
        return;
    }
}

void RoleDao::addNanguaDebrisNum(int)
{
    // Each call adds one piece to one hero, whatever the argument. If 11101 is owned and 11102 is
    // at status 0, 11102 gets it, and 11103 waits until 11102 is unlocked.
    for (int heroId : kPumpkinHeroes) {
        UserRole* row = getUserRoleByRoleId(heroId);
        if (!row || row->getStatus() != 0) continue;
        row->setVideoNum(row->getVideoNum() + 1);
        if (row->getVideoNum() >= row->getRoleInfo()->getUnLockPlayAdNum()) {
            // The status has to be set before checkGoogleRole, so that the count includes this
            // hero. The id is kept for getNanguaDebrisRoleIdInThisStage.
            row->setStatus(1);
            checkGoogleRole();
            _nanguaDebrisRoleId = heroId;
        }
        save(row, true);
        return;
    }
}

// Picks a random locked hero of the pieces channel, follows its RoleInfo to an enemy and returns
// that enemy's debris resource as a number. 0 means there is nothing to show: no hero left, or no
// such enemy.
int RoleDao::getRandomDebrisId()
{
    ModelList* candidates = getNoOwnUserRoleByChannel(kPiecesChannel);
    if (candidates->empty()) return 0;
    const int pick = engine::Random::getInstance()->nextInt(0, static_cast<int>(candidates->size()));
    const auto* row = static_cast<UserRole*>(candidates->at(static_cast<std::size_t>(pick)));
    const int enemyId = row->getRoleInfo()->getDebrisEnemyId();
    DataBaseService* service = database();
    const auto* enemy =
        service
            ? dynamic_cast<EnemyInfo*>(service->findUniqueByProperty(EnemyInfo::CLAZZ, "id", enemyId, nullptr, true))
            : nullptr;
    if (!enemy) {
        ENGINE_TRACE("hero %d names the enemy %d, which the table lacks", heroIdOf(row), enemyId);
        return 0;
    }
    return NumberText::toInt(enemy->getDebrisRes());
}

bool RoleDao::heroLevelUp(UserRole* row)
{
    // The limit is tested before the step, so a hero one below kMaxHeroLevel can still rise to it
    // and no further.
    if (!row || row->getHeroLevel() >= kMaxHeroLevel) return false;
    row->setHeroLevel(row->getHeroLevel() + 1);
    save(row, false);
    DataBaseService* service = database();
    // The commit writes whatever else is queued too, such as event progress from
    // MarvelDao::checkTask, and its result is the answer to the caller.
    return service && service->commit();
}

// Sets status 1 on each hero row, those at -1 included. Levels stay as they are, and no
// achievement hook or host event is raised.
void RoleDao::openAllHero()
{
    for (ModelBase* record : *getAllUserRole()) {
        auto* row = dynamic_cast<UserRole*>(record);
        if (!row) continue;
        row->setStatus(1);
        save(row, true);
    }
}

UserClub* RoleDao::findRoom(int roomId)
{
    DataBaseService* service = database();
    if (!service) return nullptr;
    return dynamic_cast<UserClub*>(service->findUniqueByProperty(UserClub::CLAZZ, "id", roomId, nullptr, true));
}

// The room's place `slot` holds `heroId` from now on (queued); nothing for a place outside 1 to 5.
void RoleDao::changeRoomPlace(UserClub* room, int slot, int heroId)
{
    // Accepts a null room so that selectRoleToAdditional can pass an old room that does not exist
    // without testing it.
    if (!room || !isPlace(slot)) return;
    room->setPropertyValue(placeColumn(slot), heroId);
    // The service is used unchecked because a room that is not null came from findRoom, which
    // needed the service to get it.
    database()->saveOrUpdate(room, false, true);
}

// Moves a hero to a room place and sends the hero displaced there to the mover's former place. Say
// A works in room 2, place 3, and takes room 1, place 4, from B: room 1 gets A in role4id, room 2
// first gets 0 and then B in role3id, and B's row takes room 2, place 3, and A's old work type. If
// A had no room, B ends up with room 0, which means none.
void RoleDao::selectRoleToAdditional(int oldHeroId, int heroId, int roomId, int slot)
{
    UserRole* hero = getUserRoleByRoleId(heroId);
    UserClub* room = findRoom(roomId);
    if (!hero || !room) {
        ENGINE_TRACE("hero %d cannot go to room %d: no such %s", heroId, roomId, hero ? "room" : "hero");
        return;
    }
    // The old position is saved before the row is overwritten; the displaced hero and the
    // notification below still need it.
    int previousRoom = hero->getAdditionRoom();
    const int previousPlace = hero->getAdditionRoomIndex();
    const int previousWork = hero->getAdditionWorkType();
    if (previousRoom == roomId && previousPlace == slot) return; // already there
    changeRoomPlace(room, slot, heroId);

    UserClub* oldRoom = previousRoom > 0 ? findRoom(previousRoom) : nullptr;
    if (previousRoom > 0 && !oldRoom) ENGINE_TRACE("hero %d worked in room %d, which is gone", heroId, previousRoom);
    // Empties the place the hero leaves, which would otherwise name a hero who now works
    // elsewhere. Within one room this touches another column than the write above, since equal
    // places have returned already.
    changeRoomPlace(oldRoom, previousPlace, 0);

    hero->setAdditionRoom(roomId);
    hero->setAdditionRoomIndex(slot);
    hero->setAdditionWorkType(1);
    save(hero, false);

    // A hero cannot displace itself: without the comparison this would find the row just changed
    // and put its old room back.
    UserRole* displaced = oldHeroId > 0 && oldHeroId != heroId ? getUserRoleByRoleId(oldHeroId) : nullptr;
    if (oldHeroId > 0 && oldHeroId != heroId && !displaced)
        ENGINE_TRACE("no hero %d to take the previous place", oldHeroId);
    if (displaced) {
        displaced->setAdditionRoom(previousRoom);
        displaced->setAdditionRoomIndex(previousPlace);
        displaced->setAdditionWorkType(previousWork);
        save(displaced, false);
        // Replaces the 0 written above, so the two heroes have swapped places.
        changeRoomPlace(oldRoom, previousPlace, oldHeroId);
    }
    // The steps above are queued, so the rooms and heroes of one swap go out with a single commit.
    database()->commit();
    // A move within one room posts nothing. Otherwise the payload is the room that was left, or 0
    // for a hero who had none.
    if (previousRoom != roomId) {
        NotificationPayload::post("additional_layer_select_change_hero", previousRoom);
    }
}

void RoleDao::checkGoogleRole()
{
    const AchievementHooks& hooks = achievementHooks();
    if (hooks.checkGoogleAchievement) hooks.checkGoogleAchievement(7, getOwnRoleNum());
}

// ---------------------------------------------------------------------------------------------
// Cost formulas

int RoleDao::getRoleLevelUpNeedGold(UserRole* row) const
{
    if (!row) return kNoCost;
    // The base is the single-precision 1.1 widened to double.
    const double base = static_cast<double>(1.1f);
    // The fraction is cut off, not rounded. Hero level 0 costs 1.1 * 1500 = 1650, level 1 costs
    // 1815, and level 9 gives about 3890.6 and so 3890.
    return NumberText::truncateToInt(std::pow(base, row->getHeroLevel() + 1) * 1500.0);
}

int RoleDao::getRoleLevelUpNeedItem(UserRole* row) const
{
    if (!row) return kNoCost;
    const int next = row->getHeroLevel() + 1;
    // Items are due when the next level is a multiple of ten: from level 9 the next is 10 and
    // costs 100, from 19 it costs 200, and from 10 it costs 0.
    return next % 10 == 0 ? next * 10 : 0;
}

int RoleDao::roleLevelUp(UserRole*)
{
    return kNothingDone;
}

int RoleDao::buyRole(UserRole*)
{
    return kNothingDone;
}

int RoleDao::isRoleCanLevelUp(UserRole*)
{
    return kNothingDone;
}
