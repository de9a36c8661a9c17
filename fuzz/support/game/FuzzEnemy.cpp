/*
 * Makes an autoreleased enemy with its hero record preset to the values of static row 2 (archer,
 * 80 hp), and registers the addresses of its members, not copies, under the names conditions use.
 */
#include "support/game/FuzzEnemy.h"

FuzzEnemy* FuzzEnemy::create(int enemyId)
{
    auto* enemy = new FuzzEnemy(enemyId);
    enemy->autorelease();
    return enemy;
}

FuzzEnemy::FuzzEnemy(int enemyId) : TestEnemyDouble(enemyId), id(enemyId), heroInfo(new FixtureHeroInfo())
{
    heroInfo->id = 2;
    heroInfo->name = "archer";
    heroInfo->hp = 80;
    setProperty("id", DataType::INT, &id, "");
    setProperty("hp", DataType::INT, &hp, "");
    setProperty("speed", DataType::FLOAT, &speed, "");
    setProperty("name", DataType::TEXT, &name, "");
    setProperty("stamp", DataType::INT64, &stamp, "");
    setProperty("numbers", DataType::INT_LIST, &numbers, "");
    setProperty("heroInfo", DataType::OBJECT, heroInfo.slot(), FixtureHeroInfo::CLAZZ);
}
