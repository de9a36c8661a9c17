#pragma once

#include "Model/ModelColumns.h"

// One map set-up of a stage (static table "CrossmapInfo"): the rows whose "cross" is a stage's
// id, in table order. Map names are "map/%s.tmx" without folder and extension; an empty middle
// map means no such layer.
#define CROSSMAP_INFO_COLUMNS(COLUMN, NESTED)                                                                          \
    COLUMN(int, id, Id)                                                                                                \
    COLUMN(int, cross, Cross)                                                                                          \
    COLUMN(int, back_ground, BackGround)                                                                               \
    COLUMN(std::string, front_middle_ground, FrontMiddleMap)                                                           \
    COLUMN(std::string, back_middle_ground, BackMiddleMap)                                                             \
    COLUMN(std::string, front_ground, FrontGround)                                                                     \
    COLUMN(std::string, sound, Sound)                                                                                  \
    COLUMN(int, mapType, MapType)

class CrossmapInfo : public ModelBase {
    MODEL_CLASS_DECLARE(CrossmapInfo)

    CrossmapInfo();

    void setPropertys() override;

    CROSSMAP_INFO_COLUMNS(MODEL_ACCESSORS, MODEL_NESTED_ACCESSORS)

private:
    CROSSMAP_INFO_COLUMNS(MODEL_MEMBER, MODEL_NESTED_MEMBER)
};
