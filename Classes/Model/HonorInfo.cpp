#include "Model/HonorInfo.h"

MODEL_CLASS_DEFINE(HonorInfo);

HonorInfo::HonorInfo() { setPropertys(); }

void HonorInfo::setPropertys() { HONOR_INFO_COLUMNS(MODEL_REGISTER, MODEL_NESTED_REGISTER) }
