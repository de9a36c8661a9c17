#pragma once

#include "Model/ModelColumns.h"

// One day of the sign-in calendar (static table "DailyInfo"), taken in table order: "goodsId" 1
// gives "num" gold, any other value is the id of the hero given.
#define DAILY_INFO_COLUMNS(COLUMN, NESTED)                                                                             \
    COLUMN(int, id, Id)                                                                                                \
    COLUMN(int, goodsId, GoodsId)                                                                                      \
    COLUMN(int, num, Num)                                                                                              \
    COLUMN(std::string, iconRes, IconRes)

class DailyInfo : public ModelBase {
    MODEL_CLASS_DECLARE(DailyInfo)

    DailyInfo();

    void setPropertys() override;

    DAILY_INFO_COLUMNS(MODEL_ACCESSORS, MODEL_NESTED_ACCESSORS)

private:
    DAILY_INFO_COLUMNS(MODEL_MEMBER, MODEL_NESTED_MEMBER)
};
