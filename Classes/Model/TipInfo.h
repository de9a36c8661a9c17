/*
 * Gives a tip a record of just an id and a text. Both come from one list that also yields
 * accessors and registration, so a further column needs one new entry there.
 */
#pragma once

#include "Model/ModelColumns.h"

// One loading-screen tip (static table "TipInfo"); tips are taken by position.
#define TIP_INFO_COLUMNS(COLUMN, NESTED)                                                                               \
    COLUMN(int, id, Id)                                                                                                \
    COLUMN(std::string, content, Content)

class TipInfo : public ModelBase {
    MODEL_CLASS_DECLARE(TipInfo)

    TipInfo();

    void setPropertys() override;

    TIP_INFO_COLUMNS(MODEL_ACCESSORS, MODEL_NESTED_ACCESSORS)

private:
    TIP_INFO_COLUMNS(MODEL_MEMBER, MODEL_NESTED_MEMBER)
};
