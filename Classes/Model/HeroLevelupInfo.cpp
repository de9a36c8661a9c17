#include "Model/HeroLevelupInfo.h"

MODEL_CLASS_DEFINE(HeroLevelupInfo);

HeroLevelupInfo::HeroLevelupInfo() { setPropertys(); }

void HeroLevelupInfo::setPropertys() { HERO_LEVELUP_INFO_COLUMNS(MODEL_REGISTER, MODEL_NESTED_REGISTER) }
