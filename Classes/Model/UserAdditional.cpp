/*
 * Registers the extra room's columns as part of construction.
 */
#include "Model/UserAdditional.h"

MODEL_CLASS_DEFINE(UserAdditional);

UserAdditional::UserAdditional() { SetPropertys(); }

void UserAdditional::SetPropertys() { USER_ADDITIONAL_COLUMNS(MODEL_REGISTER, MODEL_NESTED_REGISTER) }
