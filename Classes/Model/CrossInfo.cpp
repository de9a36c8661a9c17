#include "Model/CrossInfo.h"

MODEL_CLASS_DEFINE(CrossInfo);

CrossInfo::CrossInfo() { setPropertys(); }

void CrossInfo::setPropertys() { CROSS_INFO_COLUMNS(MODEL_REGISTER, MODEL_NESTED_REGISTER) }
