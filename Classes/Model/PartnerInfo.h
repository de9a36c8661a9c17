#pragma once

#include "Model/ModelColumns.h"

// One hero partnership (static table "PartnerInfo"), addressed by position: the heroes of
// "needRole" (ids separated by "|") together add "addPercent" percent to a room's production.
#define PARTNER_INFO_COLUMNS(COLUMN, NESTED)                                                                           \
    COLUMN(int, id, Id)                                                                                                \
    COLUMN(std::string, pName, PName)                                                                                  \
    COLUMN(std::string, pIcon, PIcon)                                                                                  \
    COLUMN(std::string, pDesc, PDesc)                                                                                  \
    COLUMN(int, addPercent, AddPercent)                                                                                \
    COLUMN(std::string, needRole, NeedRole)

class PartnerInfo : public ModelBase {
    MODEL_CLASS_DECLARE(PartnerInfo)

    PartnerInfo();

    void setPropertys() override;

    PARTNER_INFO_COLUMNS(MODEL_ACCESSORS, MODEL_NESTED_ACCESSORS)

private:
    PARTNER_INFO_COLUMNS(MODEL_MEMBER, MODEL_NESTED_MEMBER)
};
