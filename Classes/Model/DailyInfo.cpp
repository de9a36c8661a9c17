#include "Model/DailyInfo.h"

MODEL_CLASS_DEFINE(DailyInfo);

DailyInfo::DailyInfo() { setPropertys(); }

void DailyInfo::setPropertys() { DAILY_INFO_COLUMNS(MODEL_REGISTER, MODEL_NESTED_REGISTER) }
