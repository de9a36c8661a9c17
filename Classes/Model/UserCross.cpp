/*
 * Registers the chapter columns once, as the object is constructed.
 */
#include "Model/UserCross.h"

MODEL_CLASS_DEFINE(UserCross);

UserCross::UserCross() { SetPropertys(); }

void UserCross::SetPropertys() { USER_CROSS_COLUMNS(MODEL_REGISTER, MODEL_NESTED_REGISTER) }
