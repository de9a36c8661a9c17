/*
 * Holds the three animation names of a firing, with accessors, storage and registration generated
 * from one column list.
 */
#pragma once

#include "Model/ModelColumns.h"

// Start, loop and end animations of a firing (static table "BulletFireInfo").
#define BULLET_FIRE_INFO_COLUMNS(COLUMN, NESTED)                                                                       \
    COLUMN(int, id, Id)                                                                                                \
    COLUMN(std::string, startAnmName, StartAnmName)                                                                    \
    COLUMN(std::string, loopAnmName, LoopAnmName)                                                                      \
    COLUMN(std::string, endAnmName, EndAnmName)

class BulletFireInfo : public ModelBase {
    MODEL_CLASS_DECLARE(BulletFireInfo)

    BulletFireInfo();

    // Has to run before columns can be found by name; the constructor sees to that.
    void setPropertys() override;

    BULLET_FIRE_INFO_COLUMNS(MODEL_ACCESSORS, MODEL_NESTED_ACCESSORS)

private:
    BULLET_FIRE_INFO_COLUMNS(MODEL_MEMBER, MODEL_NESTED_MEMBER)
};
