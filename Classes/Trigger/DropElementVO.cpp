/*
 * Copies the launch values as given, checking none of them; the special meanings of 0 and of an
 * empty animation name are left to the element that reads them.
 */
#include "Trigger/DropElementVO.h"

DropElementVO::DropElementVO(const std::string& className, float x, float y, ElementType elementType,
                             int animationIndex, int count, int power, float angle, const std::string& animationName,
                             bool isHeadShot, float impulseScale)
    : className(className), x(x), y(y), elementType(elementType), animationIndex(animationIndex), count(count),
      power(power), angle(angle), animationName(animationName), isHeadShot(isHeadShot), impulseScale(impulseScale)
{
}
