/*
 * Holds the collision settings of bullets as a record whose accessors, storage and registration
 * all come from one column list, so a new parameter is added in that list alone.
 */
#pragma once

#include "Model/ModelColumns.h"

// Parameters of the collision behaviour (static table "BulletCollisionInfo"): "hurt" 1 hits the
// hero, any non-zero value hits enemies.
#define BULLET_COLLISION_INFO_COLUMNS(COLUMN, NESTED)                                                                  \
    COLUMN(int, id, Id)                                                                                                \
    COLUMN(int, hurt, Hurt)                                                                                            \
    COLUMN(int, through, Through)                                                                                      \
    COLUMN(int, bomb, Bomb)                                                                                            \
    COLUMN(int, pierceShape, PierceShape)                                                                              \
    COLUMN(int, reverse, Reverse)                                                                                      \
    COLUMN(int, deadThrough, DeadThrough)

class BulletCollisionInfo : public ModelBase {
    MODEL_CLASS_DECLARE(BulletCollisionInfo)

    BulletCollisionInfo();

    // Overrides the base hook. The constructor calls it too, and during construction a virtual
    // call resolves to this class's version, not to one in a further subclass.
    void setPropertys() override;

    BULLET_COLLISION_INFO_COLUMNS(MODEL_ACCESSORS, MODEL_NESTED_ACCESSORS)

private:
    BULLET_COLLISION_INFO_COLUMNS(MODEL_MEMBER, MODEL_NESTED_MEMBER)
};
