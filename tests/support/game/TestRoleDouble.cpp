#include "support/game/TestRoleDouble.h"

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
    return engine::Rect(getPositionX() - size.width / 2, getPositionY(), size.width, size.height);
}
