/*
 * Registers the room columns before a new object reaches its caller.
 */
#include "Model/UserClub.h"

MODEL_CLASS_DEFINE(UserClub);

UserClub::UserClub() { SetPropertys(); }

void UserClub::SetPropertys() { USER_CLUB_COLUMNS(MODEL_REGISTER, MODEL_NESTED_REGISTER) }
