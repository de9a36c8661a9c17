/*
 * Makes test enemies from registry keys whose tail is the id, then places them from a map object's
 * properties.
 */
#include "support/game/TestEnemyDouble.h"

#include "Reflect/ClassFactory.h"

#include <cstdlib>
#include <cstring>

engine::Ref* TestEnemyDouble::createForKey(const std::string& key)
{
    // The key must start with CLAZZ, whose length is skipped unchecked: "enemy_12" gives 12.
    return new TestEnemyDouble(std::atoi(key.c_str() + std::strlen(CLAZZ)));
}

void TestEnemyDouble::registerId(int id)
{
    ClassFactory::getInstance()->registClass(getClassNameById(id), &TestEnemyDouble::createForKey);
}

void TestEnemyDouble::resetState(const engine::ValueMap& properties)
{
    ++resets;
    dictValues = properties;
    assignIndex(getDictValue("id"));
    setPosition(getDictValueFloat("x"), getDictValueFloat("y"));
    setCampType(CAMP_ENEMY);
    setRoleState(ROLE_STATE_WALK_IN);
    setDeadth(false);
    setIsBoss(getDictValue("isBoss") != 0);
}
