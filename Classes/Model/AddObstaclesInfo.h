#pragma once

#include "Model/ModelColumns.h"

// A placement row for an obstacle (static table "AddObstaclesInfo"); nothing reads these rows.
#define ADD_OBSTACLES_INFO_COLUMNS(COLUMN, NESTED)                                                                     \
    COLUMN(int, id, Id)                                                                                                \
    COLUMN(int, obstaclesId, ObstaclesId)                                                                              \
    COLUMN(float, x, X)                                                                                                \
    COLUMN(float, y, Y)                                                                                                \
    COLUMN(int, pointType, PointType)

class AddObstaclesInfo : public ModelBase {
    MODEL_CLASS_DECLARE(AddObstaclesInfo)

    AddObstaclesInfo();

    ADD_OBSTACLES_INFO_COLUMNS(MODEL_ACCESSORS, MODEL_NESTED_ACCESSORS)

    // The column registration, called by the constructor (setPropertys stays the empty one).
    virtual void SetPropertys();

private:
    ADD_OBSTACLES_INFO_COLUMNS(MODEL_MEMBER, MODEL_NESTED_MEMBER)
};
