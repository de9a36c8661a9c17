/*
 * Moves the seven-day event forward on the player's day rows and pays out what they earn.
 * RoleDao's hooks lead to openUserMarvel and checkTask; checkTask pairs days with their static
 * rows and lets advance count one step, queued for the next commit. Claims and the final payout
 * are written at once instead. The marvelRewardGet field carries the day's state between calls:
 * each claim adds one, so getMarvelDebris has to come after two claims, and it then stores 3 to
 * mark the day as paid.
 */
#include "Dao/MarvelDao.h"

#include "Dao/DictionaryDao.h"
#include "Dao/RoleDao.h"
#include "GameUI/Layer/other/GetDialog.h"
#include "Model/MarvelInfo.h"
#include "Model/ModelList.h"
#include "Model/TaskInfo.h"
#include "Model/UserMarvel.h"
#include "Service/DataBase/DataBaseService.h"
#include "Service/Game/JniService.h"
#include "Service/Game/SceneManager.h"

#include "engine/base/EventTap.h"
#include "engine/base/Log.h"

#include <algorithm>

namespace {

DataBaseService* database()
{
    DataBaseService* service = DataBaseService::getInstance();
    if (!service) ENGINE_TRACE("the seven-day event cannot be reached: no database");
    return service;
}

// Turns a null result into a fresh empty list, so callers can iterate or ask for the size without
// a null check.
ModelList* orEmpty(ModelList* list)
{
    return list ? list : ModelList::create();
}

int progressOf(const UserMarvel* day, int task)
{
    return task == 1 ? day->getTask1Progress() : day->getTask2Progress();
}

int completeOf(const UserMarvel* day, int task)
{
    return task == 1 ? day->getTask1Complete() : day->getTask2Complete();
}

int claimedOf(const UserMarvel* day, int task)
{
    return task == 1 ? day->getTask1GetReward() : day->getTask2GetReward();
}

// Reads the row after the setters have run, so the event carries the new progress: a step from 2
// to 3 with target 3 reports progress 3 and complete true.
void reportAdvance(const UserMarvel* day, int task, const TaskInfo* info)
{
    engine::EventTap::getInstance()->emit("task", {{"day", engine::Value(day->getId())},
                                                   {"task", engine::Value(task)},
                                                   {"progress", engine::Value(progressOf(day, task))},
                                                   {"target", engine::Value(info->getTarget())},
                                                   {"complete", engine::Value(completeOf(day, task) == 1)}});
}

} // namespace

MarvelDao* MarvelDao::s_instance = nullptr;

MarvelDao* MarvelDao::getInstance()
{
    // The pointer is set before the rows are made, and that step runs here once per instance.
    // initUserMarvelList may be called again by hand, since it leaves a table that has rows alone.
    if (!s_instance) {
        s_instance = new MarvelDao();
        s_instance->initUserMarvelList();
    }
    return s_instance;
}

void MarvelDao::resetForTest()
{
    engine::safeRelease(s_instance);
}

void MarvelDao::installServiceHooks()
{
    RoleDao::AchievementHooks& hooks = RoleDao::achievementHooks();
    // The lambdas capture nothing and look the singleton up on each call, so they stay valid after
    // resetForTest and do not create it here.
    hooks.checkTask = [](int taskType) { MarvelDao::getInstance()->checkTask(taskType); };
    hooks.openUserMarvel = [](int day) { MarvelDao::getInstance()->openUserMarvel(day); };
}

MarvelDao::~MarvelDao() = default;

void MarvelDao::initUserMarvelList()
{
    DataBaseService* service = database();
    ModelList* days = service ? service->findAll(UserMarvel::CLAZZ) : nullptr;
    if (!days) {
        ENGINE_TRACE("the event days cannot be read: none are made");
        return;
    }
    // One existing row is enough to stop: running on would add a second set of days beside the
    // player's progress.
    if (!days->empty()) return;
    for (ModelBase* record : *getAllMarvelInfo()) {
        UserMarvel* day = UserMarvel::createInstance("");
        if (!service->saveByAutoIncrement(day, true))
            ENGINE_TRACE("the event day of %d was not made", static_cast<MarvelInfo*>(record)->getId());
        day->release();
    }
}

ModelList* MarvelDao::getAllUserMarvel()
{
    DataBaseService* service = database();
    return orEmpty(service ? service->findAll(UserMarvel::CLAZZ) : nullptr);
}

ModelList* MarvelDao::getAllMarvelInfo()
{
    DataBaseService* service = database();
    return orEmpty(service ? service->findAll(MarvelInfo::CLAZZ) : nullptr);
}

UserMarvel* MarvelDao::getUserMarvelById(int day)
{
    DataBaseService* service = database();
    if (!service) return nullptr;
    return dynamic_cast<UserMarvel*>(service->findUniqueByProperty(UserMarvel::CLAZZ, "id", day, nullptr, true));
}

MarvelInfo* MarvelDao::getMarvelInfoById(int day)
{
    DataBaseService* service = database();
    if (!service) return nullptr;
    return dynamic_cast<MarvelInfo*>(service->findUniqueByProperty(MarvelInfo::CLAZZ, "id", day, nullptr, true));
}

bool MarvelDao::save(UserMarvel* day, bool now)
{
    DataBaseService* service = database();
    if (!service || !service->saveOrUpdate(day, now, true)) {
        ENGINE_TRACE("event day %d was not saved", day->getId());
        return false;
    }
    return true;
}

void MarvelDao::openUserMarvel(int day)
{
    UserMarvel* row = getUserMarvelById(day);
    if (!row) {
        ENGINE_TRACE("no event day %d to open", day);
        return;
    }
    row->setMarvelRewardOpen(1);
    save(row, true);
}

TaskInfo* MarvelDao::taskOf(const MarvelInfo* info, int task)
{
    TaskInfo* found = task == 1 ? info->getTaskInfo1() : info->getTaskInfo2();
    // An id of 0 or less counts as no task, the same as a null pointer.
    if (!found || found->getId() <= 0) {
        ENGINE_TRACE("event day %d has no task %d", info->getId(), task);
        return nullptr;
    }
    return found;
}

bool MarvelDao::advance(UserMarvel* day, const MarvelInfo* info, int task, int taskType)
{
    const TaskInfo* taskInfo = taskOf(info, task);
    // A finished task stops here, so its progress does not run past the target. With target 3, a
    // stored 2 becomes 3 and completes; the next event of that kind gets false and is free for
    // another task.
    if (!taskInfo || taskInfo->getTaskType() != taskType || completeOf(day, task) == 1) return false;
    const int progress = progressOf(day, task) + 1;
    const bool complete = progress >= taskInfo->getTarget();
    if (task == 1) {
        day->setTask1Progress(progress);
        if (complete) day->setTask1Complete(1);
    } else {
        day->setTask2Progress(progress);
        if (complete) day->setTask2Complete(1);
    }
    if (day->getTask1Complete() == 1 && day->getTask2Complete() == 1) day->setMarvelRewardComplete(1);
    save(day, false);
    reportAdvance(day, task, taskInfo);
    return true;
}

void MarvelDao::checkTask(int taskType)
{
    ModelList* days = getAllUserMarvel();
    ModelList* infos = getAllMarvelInfo();
    // Bounds both at() calls when the tables differ in length: 7 days against 5 static rows give 5
    // pairs.
    const std::size_t paired = std::min(days->size(), infos->size());
    for (std::size_t i = 0; i < paired; ++i) {
        auto* day = static_cast<UserMarvel*>(days->at(i));
        const auto* info = static_cast<MarvelInfo*>(infos->at(i));
        if (day->getMarvelRewardOpen() != 1) continue;
        // The short circuit makes one event count once: if both tasks of a day have this type,
        // task 1 takes the events until it is complete, then task 2, then a later open day.
        if (advance(day, info, 1, taskType) || advance(day, info, 2, taskType)) return;
    }
}

// A claim is refused for a task that is not finished or was claimed already: the screen pays on
// every claim, and a repeated one would also count toward the day's pieces.
bool MarvelDao::getMarvelTaskReward(UserMarvel* day, int task)
{
    if (!day) {
        ENGINE_TRACE("no event day to claim");
        return false;
    }
    const int which = task == 1 ? 1 : 2;
    if (completeOf(day, which) != 1 || claimedOf(day, which) != 0) {
        ENGINE_TRACE("task %d of event day %d is not ready to claim", which, day->getId());
        return false;
    }
    if (which == 1) {
        day->setTask1GetReward(1);
    } else {
        day->setTask2GetReward(1);
    }
    // Counts the claims from 0; the checks above let each task through once, so two claims bring
    // it to the 2 that getMarvelDebris waits for.
    day->setMarvelRewardGet(day->getMarvelRewardGet() + 1);
    save(day, true);
    if (day->getMarvelRewardGet() == 2) JniService::getInstance()->onEventOneByOne(40026, "id", "40026", "", "");
    return true;
}

void MarvelDao::getMarvelDebris(int day)
{
    UserMarvel* row = getUserMarvelById(day);
    const MarvelInfo* info = getMarvelInfoById(day);
    if (!row || !info) {
        ENGINE_TRACE("event day %d has no %s", day, row ? "MarvelInfo row" : "row");
        return;
    }
    // Exactly 2 is needed: 0 or 1 means a claim is outstanding, and 3 means the pieces were paid,
    // so a repeated call pays nothing.
    if (row->getMarvelRewardComplete() != 1 || row->getMarvelRewardGet() != 2) return;
    JniService::getInstance()->onEventOneByOne(40027, "id", "40027", "", "");
    if (GetDialog* dialog = GetDialog::createInstance()) {
        dialog->getRoleDebris(info->getDebrisId(), info->getDebrisNum());
        SceneManager::getInstance()->addNodeToScene("GetDialog", dialog);
    }
    row->setMarvelRewardGet(3);
    save(row, true);
    DictionaryDao* settings = DictionaryDao::getInstance();
    // A player without this setting reads 0, so the first paid day stores 1.
    settings->setValue(settings->findIntValue("marvelReward") + 1, "marvelReward", true);
}
