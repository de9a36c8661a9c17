/*
 * Registers the day's progress and reward columns during construction.
 */
#include "Model/UserMarvel.h"

MODEL_CLASS_DEFINE(UserMarvel);

UserMarvel::UserMarvel() { SetPropertys(); }

void UserMarvel::SetPropertys() { USER_MARVEL_COLUMNS(MODEL_REGISTER, MODEL_NESTED_REGISTER) }
