/*
 * Checks the name of an enemy call when the scenario is read, and makes the call later on
 * whichever enemy is current by then. The event goes out with or without an enemy.
 */
#include "EnemyCalls.h"

#include "Service/Game/BattleService.h"
#include "Sprite/EnemyBaseSprite.h"

#include "engine/base/EventTap.h"

namespace {

// A name added here also needs a branch in call(), or it would be accepted and do nothing; the
// error text below lists the names once more.
const char* const kCalls[] = {"startMove", "noticeAttack", "noticeMove", "escape"};

void call(EnemyBaseSprite* enemy, const std::string& name)
{
    if (name == "startMove") {
        enemy->startMove();
    } else if (name == "noticeAttack") {
        enemy->noticeAttack();
    } else if (name == "noticeMove") {
        enemy->noticeMove();
    } else if (name == "escape") {
        enemy->escape();
    }
}

} // namespace

bool parseEnemyCall(const std::string& name, EnemyCall& out, std::string& error)
{
    for (const char* known : kCalls) {
        if (name == known) {
            out.call = name;
            return true;
        }
    }
    error = "unknown enemy call \"" + name + "\" (startMove, noticeAttack, noticeMove or escape)";
    return false;
}

void performEnemyCall(const EnemyCall& request)
{
    EnemyBaseSprite* enemy = BattleService::getInstance()->getEnemy();
    engine::Value target;
    if (enemy) {
        // The key first: a call may hand the enemy back to the pool.
        target = engine::Value(enemy->getClassName());
        // Keeps the object alive until the call has returned, even if the game drops its own
        // reference meanwhile.
        enemy->retain();
        call(enemy, request.call);
        enemy->release();
    }
    engine::EventTap::getInstance()->emit("enemy_call", {{"call", engine::Value(request.call)}, {"target", target}});
}
