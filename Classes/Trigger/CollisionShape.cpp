/*
 * Stores the values as given; because the constructor autoreleases, a shape must be made with new.
 */
#include "Trigger/CollisionShape.h"

CollisionShape::CollisionShape(int id, float x, float y, float width, float height, int type, int group, int useType)
    : id(id), x(x), y(y), width(width), height(height), type(type), group(group), useType(useType)
{
    autorelease();
}

CollisionShape::~CollisionShape() = default;
