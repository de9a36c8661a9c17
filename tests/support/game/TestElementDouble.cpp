/*
 * Gives the class registry a creator for test elements, each of which reports the key it was made
 * for.
 */
#include "support/game/TestElementDouble.h"

#include "Reflect/ClassFactory.h"

engine::Ref* TestElementDouble::createForKey(const std::string& key)
{
    return new TestElementDouble(key);
}

void TestElementDouble::registerKey(const std::string& key)
{
    ClassFactory::getInstance()->registClass(key, &TestElementDouble::createForKey);
}

void TestElementDouble::resetState(const DropElementVO& vo)
{
    ++resets;
    // The base reset runs first, so the assignments after it decide the final values.
    DropElementSprite::resetState(vo);
    lastVO = vo;
    elementType = vo.elementType;
    animationIndex = vo.animationIndex;
    isUI = false;
    isBalloon = false;
    setVisible(true);
}
