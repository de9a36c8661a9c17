#include "Model/ClubFloorInfo.h"

MODEL_CLASS_DEFINE(ClubFloorInfo);

ClubFloorInfo::ClubFloorInfo() { setPropertys(); }

void ClubFloorInfo::setPropertys() { CLUB_FLOOR_INFO_COLUMNS(MODEL_REGISTER, MODEL_NESTED_REGISTER) }
