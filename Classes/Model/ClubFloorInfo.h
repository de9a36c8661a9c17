#pragma once

#include "Model/ModelColumns.h"

// One production room (static table "ClubFloorInfo"): its unlock price in gold or videos, its base
// production and its production cap.
#define CLUB_FLOOR_INFO_COLUMNS(COLUMN, NESTED)                                                                        \
    COLUMN(int, id, Id)                                                                                                \
    COLUMN(int, unlockConsume, UnlockConsume)                                                                          \
    COLUMN(int, unlockVideo, UnlockVideo)                                                                              \
    COLUMN(int, expBaseProduct, ExpBaseProduct)                                                                        \
    COLUMN(int, expMaxLimit, ExpMaxLimit)

class ClubFloorInfo : public ModelBase {
    MODEL_CLASS_DECLARE(ClubFloorInfo)

    ClubFloorInfo();

    void setPropertys() override;

    CLUB_FLOOR_INFO_COLUMNS(MODEL_ACCESSORS, MODEL_NESTED_ACCESSORS)

private:
    CLUB_FLOOR_INFO_COLUMNS(MODEL_MEMBER, MODEL_NESTED_MEMBER)
};
