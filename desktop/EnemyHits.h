#pragma once

#include "rapidjson/document.h"

#include <string>

// The scenario's `hit` step: a hit of the hero on the battle's current enemy.
struct EnemyHit {
    float damage = 0.0f;
    bool head = false;
    int bullet = 30001;
    int angle = 0;
};

// Reads "damage" (required), "head", "bullet" and "angle"; false with a message in `error`.
bool parseEnemyHit(const rapidjson::Value& item, EnemyHit& out, std::string& error);

// Hands the hit to BattleService::getEnemy() at 1 above its "touBone" (a head hit) or at its box's
// centre, then prints "hit" with the enemy's pool key (null without a current enemy) and whether
// the enemy took it.
void performEnemyHit(const EnemyHit& hit);
