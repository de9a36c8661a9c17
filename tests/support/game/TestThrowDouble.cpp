/*
 * Registers a creator for test throwables and resets them from a drop description.
 */
#include "support/game/TestThrowDouble.h"

#include "Reflect/ClassFactory.h"

engine::Ref* TestThrowDouble::createForKey(const std::string& key)
{
    return new TestThrowDouble(key);
}

void TestThrowDouble::registerKey(const std::string& key)
{
    ClassFactory::getInstance()->registClass(key, &TestThrowDouble::createForKey);
}

void TestThrowDouble::resetState(const DropElementVO& vo)
{
    // Runs before the assignments, which would otherwise be open to change by the base.
    DropElementSprite::resetState(vo);
    lastVO = vo;
    elementType = vo.elementType;
    animationIndex = vo.animationIndex;
    setVisible(true);
}
