/*
 * Registers the achievement's progress and flag columns, nested record included, on construction.
 */
#include "Model/UserAchievement.h"

MODEL_CLASS_DEFINE(UserAchievement);

UserAchievement::UserAchievement() { SetPropertys(); }

void UserAchievement::SetPropertys() { USER_ACHIEVEMENT_COLUMNS(MODEL_REGISTER, MODEL_NESTED_REGISTER) }
