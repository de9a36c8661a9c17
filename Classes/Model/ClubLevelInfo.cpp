#include "Model/ClubLevelInfo.h"

MODEL_CLASS_DEFINE(ClubLevelInfo);

ClubLevelInfo::ClubLevelInfo() { setPropertys(); }

void ClubLevelInfo::setPropertys() { CLUB_LEVEL_INFO_COLUMNS(MODEL_REGISTER, MODEL_NESTED_REGISTER) }
