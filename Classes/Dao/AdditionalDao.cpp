/*
 * Runs the extra rooms, in which placed heroes produce gold over timed cycles measured in network
 * seconds. A room's isUnlock goes from -1 (locked) through 0 (next to unlock) to 1 (open), and
 * opening a room makes the one with the following id next. Opening fills the room and starts its
 * clock, checkComplete turns an expired clock into stored gold, and rewardAdditional pays that
 * gold and starts the next cycle. Room changes are made on the row and saved by the calling
 * method, while placeHero saves the hero itself.
 */
#include "Dao/AdditionalDao.h"

#include "Dao/DictionaryDao.h"
#include "Dao/RoleDao.h"
#include "Dao/RoomPush.h"
#include "GameUI/Layer/other/GetDialog.h"
#include "Model/AdditionalInfo.h"
#include "Model/ModelList.h"
#include "Model/RoleInfo.h"
#include "Model/UserAdditional.h"
#include "Model/UserRole.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/JniService.h"
#include "Service/Game/SceneManager.h"
#include "Service/Game/UiService.h"
#include "Util/NotificationPayload.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/events/NotificationCenter.h"

#include <cstdlib>
#include <functional>
#include <string>

namespace {

DataBaseService* database()
{
    DataBaseService* service = DataBaseService::getInstance();
    if (!service) ENGINE_TRACE("the extra rooms cannot be reached: no database");
    return service;
}

long long netSeconds()
{
    return UiService::getInstance()->getNetMillis();
}

// Builds the column name of a place, so slot 2 gives "role2id". Slots count from 1.
std::string placeColumn(int slot)
{
    return "role" + std::to_string(slot) + "id";
}

// Pays through the reward pop-up, then shows it under "GetDialog"; nothing when it cannot be made.
void payThroughGetDialog(const std::function<void(GetDialog*)>& grant)
{
    GetDialog* dialog = GetDialog::createInstance();
    if (!dialog) return;
    // The grant runs before the dialog joins the scene, so the dialog already holds its reward
    // when it is shown.
    grant(dialog);
    SceneManager::getInstance()->addNodeToScene("GetDialog", dialog);
}

} // namespace

AdditionalDao* AdditionalDao::s_instance = nullptr;

AdditionalDao* AdditionalDao::getInstance()
{
    if (!s_instance) {
        s_instance = new AdditionalDao();
        s_instance->initUserAdditionalList();
    }
    return s_instance;
}

void AdditionalDao::resetForTest()
{
    engine::safeRelease(s_instance);
}

AdditionalDao::~AdditionalDao() = default;

// Makes one room for each AdditionalInfo row, but only when the room table was read and is empty.
// A failed read returns early, since the rooms may exist and would otherwise be made twice.
void AdditionalDao::initUserAdditionalList()
{
    DataBaseService* service = database();
    ModelList* rooms = service ? service->findAll(UserAdditional::CLAZZ) : nullptr;
    if (!rooms) {
        ENGINE_TRACE("the extra rooms cannot be read: none are made");
        return;
    }
    if (!rooms->empty()) return;
    ModelList* infos = service->findAll(AdditionalInfo::CLAZZ);
    if (!infos) return;
    for (ModelBase* record : *infos) {
        auto* info = static_cast<AdditionalInfo*>(record);
        UserAdditional* room = UserAdditional::createInstance("");
        room->setAdditionalInfo(info);
        // Only the room of info 1 starts as the next to unlock; the others wait at -1 until
        // unlockRoomByGold reaches them.
        room->setIsUnlock(info->getId() == 1 ? 0 : -1);
        if (!service->saveByAutoIncrement(room, true)) ENGINE_TRACE("the extra room %d was not made", info->getId());
        room->release();
    }
}

ModelList* AdditionalDao::getAllUserAdditional()
{
    DataBaseService* service = database();
    ModelList* rooms = service ? service->findAll(UserAdditional::CLAZZ) : nullptr;
    return rooms ? rooms : ModelList::create();
}

UserAdditional* AdditionalDao::getUserAdditionalById(int roomId)
{
    DataBaseService* service = database();
    if (!service) return nullptr;
    return dynamic_cast<UserAdditional*>(
        service->findUniqueByProperty(UserAdditional::CLAZZ, "id", roomId, nullptr, true));
}

// Returns the first room in list order with isUnlock 0. Null is a normal result, for instance once
// the last room has been opened.
UserAdditional* AdditionalDao::nextRoomToUnlock()
{
    for (ModelBase* record : *getAllUserAdditional()) {
        auto* room = static_cast<UserAdditional*>(record);
        if (room->getIsUnlock() == 0) return room;
    }
    ENGINE_TRACE("no extra room is next to unlock");
    return nullptr;
}

// An info object with an id of 0 or less counts as missing, just like null. Callers stop on null
// before they change the room.
AdditionalInfo* AdditionalDao::infoOf(const UserAdditional* room)
{
    AdditionalInfo* info = room->getAdditionalInfo();
    if (!info || info->getId() <= 0) {
        ENGINE_TRACE("extra room %d has no AdditionalInfo row: it is left alone", room->getId());
        return nullptr;
    }
    return info;
}

bool AdditionalDao::save(UserAdditional* room)
{
    DataBaseService* service = database();
    if (!service || !service->saveOrUpdate(room, true, true)) {
        ENGINE_TRACE("extra room %d was not saved", room->getId());
        return false;
    }
    return true;
}

// Each hero after the first adds 5 percent to the base, and the result is cut to whole gold: base
// 50 with two heroes is 52.5 and gives 52. With no heroes it would fall below the base, but
// checkComplete skips empty rooms.
int AdditionalDao::productionGold(const AdditionalInfo* info, int heroes)
{
    return static_cast<int>(info->getProductionGold() * (1.0 + 0.05 * (heroes - 1)));
}

// The room's stamp holds the end of the cycle.
void AdditionalDao::startClock(UserAdditional* room, const AdditionalInfo* info)
{
    // The product is cut to whole seconds before it is added. The stamp is stored as text, and
    // readers turn it back into a number with atoll.
    const long long end = netSeconds() + static_cast<long long>(info->getProductionTime() * kSecondsPerHour);
    room->setStartTime(std::to_string(end));
}

// Takes the first place whose column is 0 and returns false when the room is full. Both sides of
// the link are set: the room gets the hero id, and the hero gets the room id and slot. The hero is
// saved here, the room is not, so a caller must save it after a true result.
bool AdditionalDao::placeHero(UserAdditional* room, int heroId)
{
    for (int slot = 1; slot <= kRoomPlaces; ++slot) {
        if (room->getPropertyValue<int>(placeColumn(slot)) != 0) continue;
        room->setPropertyValue(placeColumn(slot), heroId);
        room->setRoleNum(room->getRoleNum() + 1);
        UserRole* hero = RoleDao::getInstance()->getUserRoleByRoleId(heroId);
        if (hero) {
            hero->setAdditionRoom(room->getId());
            hero->setAdditionRoomIndex(slot);
            hero->setAdditionWorkType(1);
            DataBaseService* service = database();
            if (service) service->saveOrUpdate(hero, true, true);
        }
        return true;
    }
    return false;
}

// The room opened is the one nextRoomToUnlock finds; roomId only travels in the notification.
// Nothing happens while the "unLockAdditional" setting is 0.
void AdditionalDao::unlockRoomByGold(int roomId)
{
    if (DictionaryDao::getInstance()->findIntValue("unLockAdditional") == 0) return;
    UserAdditional* room = nextRoomToUnlock();
    const AdditionalInfo* info = room ? infoOf(room) : nullptr;
    if (!info) return;
    room->setIsUnlock(1);
    for (ModelBase* record : *RoleDao::getInstance()->getOwnUserRoleOutRoom()) {
        const RoleInfo* hero = static_cast<UserRole*>(record)->getRoleInfo();
        // Owned heroes outside a room move in until the places run out. A record without hero info
        // is passed over and does not end the loop.
        if (hero && !placeHero(room, hero->getId())) break;
    }
    startClock(room, info);
    save(room);
    // Opening room 2 sets room 3 to 0, which makes it the next candidate. After the last room no
    // such id is found and the chain ends.
    UserAdditional* following = getUserAdditionalById(room->getId() + 1);
    if (following) {
        following->setIsUnlock(0);
        save(following);
    }
    NotificationPayload::post("open_additional_room", roomId);
}

void AdditionalDao::unlockRoomByVideo(int roomId)
{
    UserAdditional* room = nextRoomToUnlock();
    const AdditionalInfo* info = room ? infoOf(room) : nullptr;
    if (!info) return;
    // The count is saved before it is compared, so videos watched so far survive a restart. With a
    // requirement of 3, the first two calls only count and the third goes on to unlockRoomByGold.
    room->setVideoNum(room->getVideoNum() + 1);
    save(room);
    if (room->getVideoNum() >= info->getUnLockByVideo()) unlockRoomByGold(roomId);
}

void AdditionalDao::checkComplete()
{
    const long long now = netSeconds();
    // Without a known network time no cycle can be judged, so the rooms are left as they are.
    if (now <= 0) return;
    for (ModelBase* record : *getAllUserAdditional()) {
        auto* room = static_cast<UserAdditional*>(record);
        // Skipping complete rooms keeps their gold fixed until it is collected: a hero added
        // afterwards does not raise it.
        if (room->getIsUnlock() != 1 || room->getIsComplete() == 1 || room->getRoleNum() <= 0) continue;
        const AdditionalInfo* info = infoOf(room);
        if (!info || now < std::atoll(room->getStartTime().c_str())) continue;
        room->setIsComplete(1);
        room->setGoldNum(productionGold(info, room->getRoleNum()));
        save(room);
    }
}

// Reserves one piece of a hero the player does not own, to be collected after a delay. Only a room
// with its places filled qualifies. The room is changed but not saved; rewardAdditional does that
// at its end.
void AdditionalDao::reserveDebris(UserAdditional* room, const AdditionalInfo* info)
{
    if (room->getRoleNum() < kRoomPlaces) return;
    // With a debrisPercent of 20, rolls 0 to 19 go on and 20 to 99 stop here.
    if (engine::Random::getInstance()->nextInt(0, 99) >= info->getDebrisPercent()) return;
    ModelList* candidates = RoleDao::getInstance()->getNoOwnUserRoleByChannel(RoleDao::kPiecesChannel);
    if (candidates->empty()) return;
    const int pick = engine::Random::getInstance()->nextInt(0, static_cast<int>(candidates->size()));
    const RoleInfo* hero = static_cast<UserRole*>(candidates->at(static_cast<std::size_t>(pick)))->getRoleInfo();
    if (!hero) return;
    room->setDebrisId(hero->getId());
    room->setDebrisEndTime(std::to_string(netSeconds() + kDebrisDelaySeconds));
}

void AdditionalDao::rewardAdditional(int roomId)
{
    UserAdditional* room = getUserAdditionalById(roomId);
    if (!room) {
        ENGINE_TRACE("no extra room %d to collect", roomId);
        return;
    }
    const AdditionalInfo* info = infoOf(room);
    if (!info) return;
    // Copied before the room's gold is set back to 0 below, as the pop-up and the event both need
    // the amount.
    const int gold = room->getGoldNum();
    if (gold > 0) {
        payThroughGetDialog([gold](GetDialog* dialog) { dialog->getGold(gold); });
        JniService::getInstance()->onEventDiamondByOther(9, gold);
        reserveDebris(room, info);
    } else if (room->getDebrisId() > 0 && netSeconds() >= std::atoll(room->getDebrisEndTime().c_str())) {
        const int heroId = room->getDebrisId();
        payThroughGetDialog([heroId](GetDialog* dialog) { dialog->getRoleDebris(heroId, 1); });
        room->setDebrisId(0);
        room->setDebrisEndTime("");
    }
    // Runs after either payment and also when nothing was due: the room is emptied and a full new
    // cycle starts from the current network time.
    room->setGoldNum(0);
    room->setIsComplete(0);
    startClock(room, info);
    save(room);
    engine::NotificationCenter::getInstance()->postNotification("update_ui");
}

// Accepts a hero only with status 1 and no room yet, so one hero cannot hold two places. The first
// open room in list order with a free place takes it; false means refused or no place left.
bool AdditionalDao::addRole(int heroId)
{
    UserRole* hero = RoleDao::getInstance()->getUserRoleByRoleId(heroId);
    if (!hero || hero->getStatus() != 1 || hero->getAdditionRoom() != 0) return false;
    for (ModelBase* record : *getAllUserAdditional()) {
        auto* room = static_cast<UserAdditional*>(record);
        if (room->getIsUnlock() == 1 && placeHero(room, heroId)) {
            save(room);
            return true;
        }
    }
    return false;
}

void AdditionalDao::checkAdditionalPush()
{
    UserAdditional* last = nullptr;
    for (ModelBase* record : *getAllUserAdditional()) {
        auto* room = static_cast<UserAdditional*>(record);
        // Later matches overwrite earlier ones, so the last open room in list order decides the
        // reminder and the other rooms' clocks play no part.
        if (room->getIsUnlock() == 1) last = room;
    }
    // With no open room, or with gold already waiting in that one, there is no coming end of a
    // cycle to plan for.
    if (!last || last->getIsComplete() == 1) return;
    RoomPush::plan(std::atoll(last->getStartTime().c_str()), "AdditionalPush1", "AdditionalPush2");
}
