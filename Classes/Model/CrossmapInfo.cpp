#include "Model/CrossmapInfo.h"

MODEL_CLASS_DEFINE(CrossmapInfo);

CrossmapInfo::CrossmapInfo() { setPropertys(); }

void CrossmapInfo::setPropertys() { CROSSMAP_INFO_COLUMNS(MODEL_REGISTER, MODEL_NESTED_REGISTER) }
