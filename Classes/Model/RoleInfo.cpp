/*
 * Registers the hero columns, nested bullet record included, during construction.
 */
#include "Model/RoleInfo.h"

MODEL_CLASS_DEFINE(RoleInfo);

RoleInfo::RoleInfo() { setPropertys(); }

void RoleInfo::setPropertys() { ROLE_INFO_COLUMNS(MODEL_REGISTER, MODEL_NESTED_REGISTER) }
