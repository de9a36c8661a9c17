#pragma once

#include "Model/ModelColumns.h"

// One entry of the static key/value dictionary (table "NavicatDictionaryInfo"): "des" is a text for
// the player, "value" a tuning value read as text, integer or float. Registered in the order
// id, des, value, key; accessors in the order id, des, key, value.
#define NAVICAT_DICTIONARY_INFO_HEAD(COLUMN, NESTED)                                                                   \
    COLUMN(int, id, Id)                                                                                                \
    COLUMN(std::string, des, Des)
#define NAVICAT_DICTIONARY_INFO_VALUE(COLUMN, NESTED)                                                                  \
    COLUMN(std::string, value, Value)
#define NAVICAT_DICTIONARY_INFO_KEY(COLUMN, NESTED)                                                                    \
    COLUMN(std::string, key, Key)
#define NAVICAT_DICTIONARY_INFO_COLUMNS(COLUMN, NESTED)                                                                \
    NAVICAT_DICTIONARY_INFO_HEAD(COLUMN, NESTED)                                                                       \
    NAVICAT_DICTIONARY_INFO_VALUE(COLUMN, NESTED)                                                                      \
    NAVICAT_DICTIONARY_INFO_KEY(COLUMN, NESTED)

class NavicatDictionaryInfo : public ModelBase {
    MODEL_CLASS_DECLARE(NavicatDictionaryInfo)

    NavicatDictionaryInfo();

    void setPropertys() override;

    NAVICAT_DICTIONARY_INFO_HEAD(MODEL_ACCESSORS, MODEL_NESTED_ACCESSORS)
    NAVICAT_DICTIONARY_INFO_KEY(MODEL_ACCESSORS, MODEL_NESTED_ACCESSORS)
    NAVICAT_DICTIONARY_INFO_VALUE(MODEL_ACCESSORS, MODEL_NESTED_ACCESSORS)

private:
    NAVICAT_DICTIONARY_INFO_COLUMNS(MODEL_MEMBER, MODEL_NESTED_MEMBER)
};
