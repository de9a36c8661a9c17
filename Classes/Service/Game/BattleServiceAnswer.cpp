// The enemy's side of an exchange as the controller sees it.
#include "Service/Game/BattleService.h"

#include "Sprite/RoleBaseSprite.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"

void BattleService::noticeKillRole(float)
{
    if (userRole && !userRole->getDeadth()) userRole->underAttack(nullptr);
}

void BattleService::scheduleNoticeKillRole(float delay)
{
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    // Scheduling a key again would only change its interval: a new shot starts the wait afresh.
    scheduler->unschedule(kNoticeKillRoleKey, this);
    scheduler->schedule([this](float dt) { noticeKillRole(dt); }, this, 0.0f, 0, delay, false, kNoticeKillRoleKey);
}

void BattleService::unscheduleNoticeKillRole()
{
    engine::Director::getInstance()->getScheduler()->unschedule(kNoticeKillRoleKey, this);
}
