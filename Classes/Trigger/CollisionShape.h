#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"

// One solid rectangle of the tile map: its lower-left corner and size in map coordinates, the map
// section (group) it belongs to and what landing on it means (use type).
class CollisionShape : public engine::Ref {
public:
    // A landing place for the big jump to the next platform.
    static constexpr int USE_TYPE_BIG_JUMP = 1;
    // A landing place for a small jump; it also ends a walk.
    static constexpr int USE_TYPE_SMALL_JUMP = 2;

    // The new shape is put into the current release pool by the constructor itself: a holder that
    // keeps it (the map world's shape list) retains it.
    CollisionShape(int id, float x, float y, float width, float height, int type, int group, int useType);
    ~CollisionShape() override;

    virtual int getId() const { return id; }
    virtual void setId(int value) { id = value; }
    virtual float getX() const { return x; }
    virtual void setX(float value) { x = value; }
    virtual float getY() const { return y; }
    virtual void setY(float value) { y = value; }
    virtual float getWidth() const { return width; }
    virtual void setWidth(float value) { width = value; }
    virtual float getHeight() const { return height; }
    virtual void setHeight(float value) { height = value; }
    virtual int getType() const { return type; }
    virtual void setType(int value) { type = value; }
    virtual int getGroup() const { return group; }
    virtual void setGroup(int value) { group = value; }
    virtual int getUseType() const { return useType; }
    virtual void setUseType(int value) { useType = value; }

    // (x, y, width, height).
    engine::Rect getBoundingBox() const { return engine::Rect(x, y, width, height); }
    // Shapes do not move.
    void move(float) {}

private:
    int id;
    float x;
    float y;
    float width;
    float height;
    int type;
    int group;
    int useType;
};
