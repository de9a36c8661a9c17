#pragma once

#include <string>

// The scenario's `enemy` step: one call on the battle's current enemy.
struct EnemyCall {
    std::string call; // "startMove", "noticeAttack", "noticeMove" or "escape"
};

// False with a message in `error` for a call that is not one of the four.
bool parseEnemyCall(const std::string& call, EnemyCall& out, std::string& error);

// Makes the call on BattleService::getEnemy() when there is one, then prints "enemy_call" with the
// call and the enemy's pool key (null without a current enemy).
void performEnemyCall(const EnemyCall& call);
