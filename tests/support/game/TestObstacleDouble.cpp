/*
 * Makes test obstacles from registry keys that end in the id and resets them from a map object's
 * properties.
 */
#include "support/game/TestObstacleDouble.h"

#include "Reflect/ClassFactory.h"

#include <cstdlib>
#include <cstring>

engine::Ref* TestObstacleDouble::createForKey(const std::string& key)
{
    return new TestObstacleDouble(std::atoi(key.c_str() + std::strlen(CLAZZ)));
}

void TestObstacleDouble::registerId(int id)
{
    ClassFactory::getInstance()->registClass(getClassNameById(id), &TestObstacleDouble::createForKey);
}

void TestObstacleDouble::resetState(const engine::ValueMap& properties)
{
    ++resets;
    // An absent key reads as 0, so an empty map gives group 0 and specialWait 0 instead of
    // failing.
    const auto read = [&properties](const char* key) {
        const auto found = properties.find(key);
        return found == properties.end() ? 0 : found->second.asInt();
    };
    group = read("group");
    specialWait = read("specialWait");
    setRoleState(ROLE_STATE_ATTACK);
}
