/*
 * Registers plain columns and formula texts from one list during construction.
 */
#include "Model/UserRoleInfo.h"

MODEL_CLASS_DEFINE(UserRoleInfo);

UserRoleInfo::UserRoleInfo() { setPropertys(); }

void UserRoleInfo::setPropertys() { USER_ROLE_INFO_COLUMNS(MODEL_REGISTER, USER_ROLE_INFO_FORMULA_REGISTER) }
