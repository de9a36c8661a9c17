#pragma once

#include "Model/ModelColumns.h"

// One extra room (static table "AdditionalInfo"): unlock videos, gold per production cycle,
// cycle length in hours and the chance in percent of a hero piece per collection.
#define ADDITIONAL_INFO_COLUMNS(COLUMN, NESTED)                                                                        \
    COLUMN(int, id, Id)                                                                                                \
    COLUMN(int, unLockByVideo, UnLockByVideo)                                                                          \
    COLUMN(int, unLockByGold, UnLockByGold)                                                                            \
    COLUMN(int, productionGold, ProductionGold)                                                                        \
    COLUMN(float, productionTime, ProductionTime)                                                                      \
    COLUMN(int, debrisPercent, DebrisPercent)

class AdditionalInfo : public ModelBase {
    MODEL_CLASS_DECLARE(AdditionalInfo)

    AdditionalInfo();

    ADDITIONAL_INFO_COLUMNS(MODEL_ACCESSORS, MODEL_NESTED_ACCESSORS)

    // The column registration, called by the constructor (setPropertys stays the empty one).
    virtual void SetPropertys();

private:
    ADDITIONAL_INFO_COLUMNS(MODEL_MEMBER, MODEL_NESTED_MEMBER)
};
