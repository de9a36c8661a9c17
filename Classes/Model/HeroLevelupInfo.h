#pragma once

#include "Model/ModelColumns.h"

// The cost of one hero level (static table "HeroLevelupInfo"); the id is the level. The costs are
// multiplied by the hero's "levelUpRatio".
#define HERO_LEVELUP_INFO_COLUMNS(COLUMN, NESTED)                                                                      \
    COLUMN(int, id, Id)                                                                                                \
    COLUMN(int, needMoney, NeedMoney)                                                                                  \
    COLUMN(int, needExp, NeedExp)

class HeroLevelupInfo : public ModelBase {
    MODEL_CLASS_DECLARE(HeroLevelupInfo)

    HeroLevelupInfo();

    void setPropertys() override;

    HERO_LEVELUP_INFO_COLUMNS(MODEL_ACCESSORS, MODEL_NESTED_ACCESSORS)

private:
    HERO_LEVELUP_INFO_COLUMNS(MODEL_MEMBER, MODEL_NESTED_MEMBER)
};
