/*
 * Moves the production rooms through their cycle on rows borrowed from the database service. A
 * room waits at isUnlock -1, becomes next in line at 0 and opens at 1; opening one promotes the
 * room with the following id, if there is one. An open room is completed, which stops its clock
 * and stores the experience to collect, and is then collected, which restarts the clock while a
 * hero works there. Changes set fields on the borrowed row and write it through save(); collecting
 * plans the reminder only afterwards, because the plan reads the rooms again.
 */
#include "Dao/ClubDao.h"

#include "Dao/DictionaryDao.h"
#include "Dao/RoomPush.h"
#include "GameUI/Layer/other/GetDialog.h"
#include "Model/ClubFloorInfo.h"
#include "Model/ClubLevelInfo.h"
#include "Model/ModelList.h"
#include "Model/PartnerInfo.h"
#include "Model/UserClub.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/JniService.h"
#include "Service/Game/SceneManager.h"
#include "Service/Game/UiService.h"
#include "Util/StringUtil.h"
#include "Util/NotificationPayload.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Null is a normal result here, so callers test it before use; the log line is written on each
// failed attempt.
DataBaseService* database()
{
    DataBaseService* service = DataBaseService::getInstance();
    if (!service) ENGINE_TRACE("the production rooms cannot be reached: no database");
    return service;
}

// Lets callers loop over a result without a null test: a failed read looks like a table without
// rows.
ModelList* orEmpty(ModelList* list)
{
    return list ? list : ModelList::create();
}

// The number is passed on undivided; the rooms store and compare it as seconds, whatever the
// called method's name suggests.
long long netSeconds()
{
    return UiService::getInstance()->getNetMillis();
}

void postRoom(const char* name, int roomId)
{
    NotificationPayload::post(name, roomId);
}

} // namespace

ClubDao* ClubDao::s_instance = nullptr;

ClubDao* ClubDao::getInstance()
{
    if (!s_instance) {
        // The pointer is set before the rooms are made, so a getInstance() call reached from
        // within initUserClubList() gets this object instead of starting a second creation.
        s_instance = new ClubDao();
        s_instance->initUserClubList();
    }
    return s_instance;
}

void ClubDao::resetForTest()
{
    engine::safeRelease(s_instance);
}

void ClubDao::installServiceHooks()
{
    UiServiceLinks& links = UiService::getInstance()->links();
    // Called only for its effect: the first getInstance() makes the rooms of a new player.
    links.openClubDao = [] { ClubDao::getInstance(); };
    links.checkClubPush = [] { ClubDao::getInstance()->checkClubPush(); };
}

ClubDao::~ClubDao() = default;

// Rooms are made only when the table was read and is empty (after a failed read they may well
// exist); "clubLevel" starts at 1 with them and is never reset by a later start.
void ClubDao::initUserClubList()
{
    DataBaseService* service = database();
    ModelList* rooms = service ? service->findAll(UserClub::CLAZZ) : nullptr;
    if (!rooms) {
        ENGINE_TRACE("the production rooms cannot be read: none are made");
        return;
    }
    if (!rooms->empty()) return;
    bool made = false;
    for (ModelBase* record : *getAllClubFloorInfo()) {
        auto* floor = static_cast<ClubFloorInfo*>(record);
        UserClub* room = UserClub::createInstance("");
        room->setClubFloorInfo(floor);
        room->setIsComplete(0);
        room->setVideoNum(0);
        // Floor 1 starts as next in line and the others locked, so the first unlock has exactly
        // one candidate among the new rooms.
        room->setIsUnlock(floor->getId() == 1 ? 0 : -1);
        if (service->saveByAutoIncrement(room, true)) {
            made = true;
        } else {
            ENGINE_TRACE("the room of floor %d was not made", floor->getId());
        }
        // Gives up the creation reference, whether or not the row was written.
        room->release();
    }
    // One room made is enough: a failure on some other floor does not keep the level from being
    // set.
    if (made) DictionaryDao::getInstance()->setValue(1, "clubLevel", true);
}

// ---------------------------------------------------------------------------------------------
// Lookups

ModelList* ClubDao::getAllUserClub()
{
    DataBaseService* service = database();
    return orEmpty(service ? service->findAll(UserClub::CLAZZ) : nullptr);
}

ModelList* ClubDao::getAllClubFloorInfo()
{
    DataBaseService* service = database();
    return orEmpty(service ? service->findAll(ClubFloorInfo::CLAZZ) : nullptr);
}

ModelList* ClubDao::getAllPartner()
{
    DataBaseService* service = database();
    return orEmpty(service ? service->findAll(PartnerInfo::CLAZZ) : nullptr);
}

// A missing row comes back as null, since dynamic_cast passes null through; callers must test for
// it.
UserClub* ClubDao::getUserClubById(int roomId)
{
    DataBaseService* service = database();
    if (!service) return nullptr;
    return dynamic_cast<UserClub*>(service->findUniqueByProperty(UserClub::CLAZZ, "id", roomId, nullptr, true));
}

ClubFloorInfo* ClubDao::getClubFloorInfoById(int id)
{
    DataBaseService* service = database();
    if (!service) return nullptr;
    return dynamic_cast<ClubFloorInfo*>(service->findUniqueByProperty(ClubFloorInfo::CLAZZ, "id", id, nullptr, true));
}

ClubLevelInfo* ClubDao::getClubLevelInfoByLevel(int level)
{
    DataBaseService* service = database();
    if (!service) return nullptr;
    return dynamic_cast<ClubLevelInfo*>(service->findUniqueByProperty(ClubLevelInfo::CLAZZ, "id", level, nullptr, true));
}

PartnerInfo* ClubDao::getPartnerInfoByIndex(int id)
{
    DataBaseService* service = database();
    if (!service) return nullptr;
    return dynamic_cast<PartnerInfo*>(service->findUniqueByProperty(PartnerInfo::CLAZZ, "id", id, nullptr, true));
}

// Takes the first match in list order. Null once every room is unlocked, which ends both unlock
// paths without a change.
UserClub* ClubDao::nextRoomToUnlock()
{
    for (ModelBase* record : *getAllUserClub()) {
        auto* room = static_cast<UserClub*>(record);
        if (room->getIsUnlock() == 0) return room;
    }
    ENGINE_TRACE("no room is next to unlock");
    return nullptr;
}

// A place holds a hero when its id is above 0; 0 means the place is empty.
bool ClubDao::hasHero(const UserClub* room)
{
    return room->getRole1id() > 0 || room->getRole2id() > 0 || room->getRole3id() > 0 || room->getRole4id() > 0 ||
           room->getRole5id() > 0;
}

// For example, a level with expAddLimit 0.5 gives (0.5 + 1) x 1000000 = 1500000.
int ClubDao::worldExpCap(const ClubLevelInfo* level)
{
    const float bonus = level ? level->getExpAddLimit() : 0.0f;
    return static_cast<int>((bonus + 1.0f) * 1000000.0f);
}

std::string ClubDao::netSecondsText()
{
    return std::to_string(netSeconds());
}

// ---------------------------------------------------------------------------------------------
// Changes

bool ClubDao::save(UserClub* room)
{
    DataBaseService* service = database();
    if (!service || !service->saveOrUpdate(room, true, true)) {
        ENGINE_TRACE("room %d was not saved", room->getId());
        return false;
    }
    return true;
}

// With room 1 at 0 and room 2 at -1, a call sets room 1 to 1 and room 2 to 0, so the next call
// opens room 2.
void ClubDao::unlockRoomByGold(int roomId)
{
    // A player without this setting reads as 0, so the rooms stay closed until something sets it.
    if (DictionaryDao::getInstance()->findIntValue("unLockClub") == 0) return;
    UserClub* room = nextRoomToUnlock();
    if (!room) return;
    room->setIsUnlock(1);
    save(room);
    // The line follows the row ids, so they have to be consecutive. After the last room there is
    // no such row and no room is left in line.
    UserClub* following = getUserClubById(room->getId() + 1);
    if (following) {
        following->setIsUnlock(0);
        save(following);
    }
    // The id the caller gave, not the room unlocked (the screens pass the room they show).
    postRoom("open_additional_room", roomId);
}

void ClubDao::unlockRoomByVideo(int roomId)
{
    UserClub* room = nextRoomToUnlock();
    if (!room) return;
    const ClubFloorInfo* floor = room->getClubFloorInfo();
    if (!floor || floor->getId() <= 0) {
        ENGINE_TRACE("room %d has no floor: the video is not counted", room->getId());
        return;
    }
    // Counted and saved before the threshold test, so the video is kept even when it does not open
    // the room. With unlockVideo 3 and two videos counted, this one makes 3 and triggers the
    // unlock.
    room->setVideoNum(room->getVideoNum() + 1);
    save(room);
    // The test is "at least", not "equal": while "unLockClub" is 0 the count can pass the
    // threshold, and a video watched after the switch is set still opens the room.
    if (room->getVideoNum() >= floor->getUnlockVideo()) unlockRoomByGold(roomId);
    save(room);
}

void ClubDao::completeRoom(int roomId, int exp)
{
    UserClub* room = getUserClubById(roomId);
    if (!room) {
        ENGINE_TRACE("no room %d to complete", roomId);
        return;
    }
    room->setIsComplete(1);
    room->setExpNum(exp);
    room->setStartTime("0");
    save(room);
}

// Both the room and the level row are checked before "worldExp" or the room changes, so a failed
// lookup cannot leave a half-done collection.
void ClubDao::rewardClub(int roomId, int exp)
{
    UserClub* room = getUserClubById(roomId);
    DictionaryDao* settings = DictionaryDao::getInstance();
    const int level = settings->findIntValue("clubLevel");
    const ClubLevelInfo* levelInfo = getClubLevelInfoByLevel(level);
    if (!room || !levelInfo) {
        ENGINE_TRACE("room %d cannot be collected: no %s", roomId, room ? "club level row" : "such room");
        // When the room was found, the missing part can only be the level row, hence the choice of
        // text.
        return;
    }
    const long long capped = worldExpCap(levelInfo);
    // Added in 64 bits because two large int values can pass the int range; the cap is applied
    // before the sum is narrowed again.
    const long long total = static_cast<long long>(settings->findIntValue("worldExp")) + exp;
    // With a cap of 1000000, a stored 990000 plus 20000 gives 1010000 and is written as 1000000;
    // the surplus is lost.
    settings->setValue(static_cast<int>(std::min(total, capped)), "worldExp", true);

    room->setExpNum(0);
    room->setIsComplete(0);
    // An empty room gets "0", a stopped clock, so it does not produce until it is started, for
    // instance through fixClubTime().
    room->setStartTime(hasHero(room) ? netSecondsText() : "0");
    save(room);
    // Must follow the save and the reset of isComplete: checkClubPush() returns early for a room
    // still marked complete.
    checkClubPush();
    postRoom("reward_current_additional", roomId);
}

// A clock already running is overwritten, so the room's cycle begins anew.
void ClubDao::fixClubTime(UserClub* room)
{
    if (!room) {
        ENGINE_TRACE("no room to start");
        return;
    }
    room->setStartTime(netSecondsText());
    save(room);
}

void ClubDao::checkClubPush()
{
    UserClub* last = nullptr;
    for (ModelBase* record : *getAllUserClub()) {
        auto* room = static_cast<UserClub*>(record);
        // No break here: later rooms replace earlier ones, so the last unlocked room in list order
        // decides the reminder.
        if (room->getIsUnlock() == 1) last = room;
    }
    // With no unlocked room, or with the last one already complete, the existing reminder is left
    // as it is, neither planned nor cancelled.
    if (!last || last->getIsComplete() == 1) return;
    RoomPush::plan(std::atoll(last->getStartTime().c_str()), "ClubPush1", "ClubPush2");
}

void ClubDao::rewardPush(long time)
{
    RoomPush::send(time, "ClubPush1", "ClubPush2");
}

// Results are added behind whatever `out` already holds; a caller who wants only this room's
// partnerships passes an empty vector.
void ClubDao::checkPartner(const std::vector<int>& heroIds, std::vector<int>& out)
{
    if (heroIds.size() == kRoomPlaces) out.push_back(1);
    std::string search;
    // Heroes 10001 and 10002 give the search text "|10001|10002".
    for (int heroId : heroIds)
        search += "|" + std::to_string(heroId);
    int position = 0;
    for (ModelBase* record : *getAllPartner()) {
        // Counts rows in list order, matching or not, so the result is a position in the table's
        // list and not the row's id.
        ++position;
        const auto* partner = static_cast<PartnerInfo*>(record);
        std::vector<std::string> pieces; // empty pieces are dropped
        StringUtil::splitString(partner->getNeedRole(), "|", pieces);
        // Stays true until a needed hero is missing, so a row that names no heroes counts as
        // complete.
        bool complete = true;
        // Pieces match as substrings of the search text, so "1000" is found in "|10001".
        for (const std::string& piece : pieces) {
            if (search.find(piece) == std::string::npos) complete = false;
        }
        if (complete) out.push_back(position);
    }
}

// ---------------------------------------------------------------------------------------------
// Kept for the screens

void ClubDao::rewardCurrentClub(int roomId, int gold)
{
    UserClub* room = getUserClubById(roomId);
    if (!room) {
        ENGINE_TRACE("no room %d to collect", roomId);
        return;
    }
    // The pop-up is optional: without a dialog the event is still reported and the room's clock
    // still restarts.
    if (GetDialog* dialog = GetDialog::createInstance()) {
        dialog->getGold(gold);
        SceneManager::getInstance()->addNodeToScene("GetDialog", dialog);
    }
    JniService::getInstance()->onEventDiamondByOther(9, gold);
    // Unlike rewardClub(), the clock restarts without asking whether a hero works in the room, and
    // the complete mark and the stored experience are left alone.
    room->setStartTime(netSecondsText());
    save(room);
    checkClubPush();
    postRoom("reward_current_additional", roomId);
}

void ClubDao::addRoleToIndexRoom(int roomId, int slot, int heroId)
{
    UserClub* room = getUserClubById(roomId);
    if (!room) {
        ENGINE_TRACE("no room %d for hero %d", roomId, heroId);
        return;
    }
    if (heroId == 0) room->setRoleNum(room->getRoleNum() - 1);
    // The column name is built from the slot, so slot 3 writes "role3id"; a slot outside 1 to 5
    // writes no hero.
    if (slot >= 1 && slot <= kRoomPlaces) room->setPropertyValue("role" + std::to_string(slot) + "id", heroId);
}

int ClubDao::rewardAllClub()
{
    getAllUserClub();
    DataBaseService* service = database();
    if (service) service->commit();
    return 0;
}
