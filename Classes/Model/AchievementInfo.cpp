/*
 * Registers the columns of an achievement tier as each record is constructed.
 */
#include "Model/AchievementInfo.h"

MODEL_CLASS_DEFINE(AchievementInfo);

AchievementInfo::AchievementInfo() { SetPropertys(); }

void AchievementInfo::SetPropertys() { ACHIEVEMENT_INFO_COLUMNS(MODEL_REGISTER, MODEL_NESTED_REGISTER) }
