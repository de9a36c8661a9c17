#pragma once

#include "Model/ModelColumns.h"

// One player setting (player table "NavicatDictionary"): a value stored as text under a key.
// Registered in the order id, value, key; accessors in the order id, key, value.
#define NAVICAT_DICTIONARY_HEAD(COLUMN, NESTED)                                                                        \
    COLUMN(int, id, Id)
#define NAVICAT_DICTIONARY_VALUE(COLUMN, NESTED)                                                                       \
    COLUMN(std::string, value, Value)
#define NAVICAT_DICTIONARY_KEY(COLUMN, NESTED)                                                                         \
    COLUMN(std::string, key, Key)
#define NAVICAT_DICTIONARY_COLUMNS(COLUMN, NESTED)                                                                     \
    NAVICAT_DICTIONARY_HEAD(COLUMN, NESTED)                                                                            \
    NAVICAT_DICTIONARY_VALUE(COLUMN, NESTED)                                                                           \
    NAVICAT_DICTIONARY_KEY(COLUMN, NESTED)

class NavicatDictionary : public ModelBase {
    MODEL_CLASS_DECLARE(NavicatDictionary)

    NavicatDictionary();

    void setPropertys() override;

    NAVICAT_DICTIONARY_HEAD(MODEL_ACCESSORS, MODEL_NESTED_ACCESSORS)
    NAVICAT_DICTIONARY_KEY(MODEL_ACCESSORS, MODEL_NESTED_ACCESSORS)
    NAVICAT_DICTIONARY_VALUE(MODEL_ACCESSORS, MODEL_NESTED_ACCESSORS)

private:
    NAVICAT_DICTIONARY_COLUMNS(MODEL_MEMBER, MODEL_NESTED_MEMBER)
};
