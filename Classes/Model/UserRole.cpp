/*
 * Registers the hero columns, in list order, whenever a UserRole is constructed.
 */
#include "Model/UserRole.h"

MODEL_CLASS_DEFINE(UserRole);

UserRole::UserRole() { SetPropertys(); }

void UserRole::SetPropertys() { USER_ROLE_COLUMNS(MODEL_REGISTER, MODEL_NESTED_REGISTER) }
