/*
 * Makes test heroes by registry key; a reset puts the hero in the registry and in its attack
 * state, while the hero's row is set separately and survives resets.
 */
#include "support/game/TestRoleDouble.h"

#include "Model/RoleInfo.h"
#include "Reflect/ClassFactory.h"

#include <cstdlib>
#include <cstring>

engine::Ref* TestRoleDouble::createForKey(const std::string& key)
{
    return new TestRoleDouble(std::atoi(key.c_str() + std::strlen(CLAZZ)));
}

void TestRoleDouble::registerId(int id)
{
    ClassFactory::getInstance()->registClass(classKey(CLAZZ, id), &TestRoleDouble::createForKey);
}

TestRoleDouble::~TestRoleDouble()
{
    // Gives up the reference taken by setRoleInfo.
    engine::safeRelease(roleInfo);
}

void TestRoleDouble::setRoleInfo(RoleInfo* row)
{
    engine::assignRetained(roleInfo, row);
}

void TestRoleDouble::resetState(const engine::ValueMap& properties)
{
    ++resets;
    setCampType(CAMP_ROLE);
    addObject("userRole", this);
    resetRoleState(true);
}

engine::Rect TestRoleDouble::getShapeBoundingBox() const
{
    const engine::Size& size = getContentSize();
    // The position is the bottom centre: x 100 and width 40 span 80 to 120.
    return engine::Rect(getPositionX() - size.width / 2, getPositionY(), size.width, size.height);
}
