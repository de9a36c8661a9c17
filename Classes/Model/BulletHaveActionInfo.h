#pragma once

#include "Model/ModelColumns.h"

// One behaviour of a bullet kind (static table "BulletHaveActionInfo"): a bullet of kind
// "bulletId" gets the behaviour class "bulletActionName", initialised with "actionId".
#define BULLET_HAVE_ACTION_INFO_COLUMNS(COLUMN, NESTED)                                                                \
    COLUMN(int, id, Id)                                                                                                \
    COLUMN(int, bulletId, BulletId)                                                                                    \
    COLUMN(std::string, bulletActionName, BulletActionName)                                                            \
    COLUMN(int, actionId, ActionId)

class BulletHaveActionInfo : public ModelBase {
    MODEL_CLASS_DECLARE(BulletHaveActionInfo)

    BulletHaveActionInfo();

    void setPropertys() override;

    BULLET_HAVE_ACTION_INFO_COLUMNS(MODEL_ACCESSORS, MODEL_NESTED_ACCESSORS)

private:
    BULLET_HAVE_ACTION_INFO_COLUMNS(MODEL_MEMBER, MODEL_NESTED_MEMBER)
};
