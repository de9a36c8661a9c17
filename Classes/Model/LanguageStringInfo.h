#pragma once

#include "Model/ModelColumns.h"

// One text in several languages (static table "LanguageStringInfo"), looked up by id or key;
// "CN" is used for Chinese with the national-language switch on, "EN" otherwise.
#define LANGUAGE_STRING_INFO_COLUMNS(COLUMN, NESTED)                                                                   \
    COLUMN(int, id, Id)                                                                                                \
    COLUMN(std::string, key, Key)                                                                                      \
    COLUMN(std::string, CN, CN)                                                                                        \
    COLUMN(std::string, TR, TR)                                                                                        \
    COLUMN(std::string, EN, EN)                                                                                        \
    COLUMN(std::string, JP, JP)                                                                                        \
    COLUMN(std::string, SP, SP)

class LanguageStringInfo : public ModelBase {
    MODEL_CLASS_DECLARE(LanguageStringInfo)

    LanguageStringInfo();

    void setPropertys() override;

    LANGUAGE_STRING_INFO_COLUMNS(MODEL_ACCESSORS, MODEL_NESTED_ACCESSORS)

private:
    LANGUAGE_STRING_INFO_COLUMNS(MODEL_MEMBER, MODEL_NESTED_MEMBER)
};
