#pragma once

#include "Model/ModelColumns.h"

// One club level (static table "ClubLevelInfo"); the id is the level of the setting "clubLevel".
// The three bonuses are fractions (0.5 is +50%).
#define CLUB_LEVEL_INFO_COLUMNS(COLUMN, NESTED)                                                                        \
    COLUMN(int, id, Id)                                                                                                \
    COLUMN(int, clubLevelupConsume, ClubLevelupConsume)                                                                \
    COLUMN(int, clubLevelupVideoConsume, ClubLevelupVideoConsume)                                                      \
    COLUMN(float, expAddProduct, ExpAddProduct)                                                                        \
    COLUMN(float, expAddLimit, ExpAddLimit)                                                                            \
    COLUMN(float, worldExpAddLimit, WorldExpAddLimit)

class ClubLevelInfo : public ModelBase {
    MODEL_CLASS_DECLARE(ClubLevelInfo)

    ClubLevelInfo();

    void setPropertys() override;

    CLUB_LEVEL_INFO_COLUMNS(MODEL_ACCESSORS, MODEL_NESTED_ACCESSORS)

private:
    CLUB_LEVEL_INFO_COLUMNS(MODEL_MEMBER, MODEL_NESTED_MEMBER)
};
