#pragma once

#include "Model/ModelRef.h"
#include "support/game/FixtureHeroInfo.h"
#include "support/game/TestEnemyDouble.h"

#include <string>
#include <vector>

// A battle sprite whose property map holds a member of every kind a trigger condition can name:
// "id", "hp", "speed", "name", "stamp", "numbers" and the record "heroInfo" (whose own columns
// a dotted name reaches).
class FuzzEnemy : public TestEnemyDouble {
public:
    // Autoreleased.
    static FuzzEnemy* create(int enemyId);
    explicit FuzzEnemy(int enemyId);

    int id;
    int hp = 100;
    float speed = 1.5f;
    std::string name = "enemy";
    long long stamp = 9000000000LL;
    std::vector<int> numbers{1, 2, 3};
    ModelRef<FixtureHeroInfo> heroInfo;
};
