#include "Model/HonorInfo.h"

MODEL_CLASS_DEFINE(HonorInfo);

HonorInfo::HonorInfo() { setPropertys(); }

void HonorInfo::setPropertys() { HONOR_INFO_COLUMNS(MODEL_REGISTER, MODEL_NESTED_REGISTER) }

int HonorInfo::getScoreOfMode(int mode) const
{
    switch (mode) {
    case 1:
        return m_scoreMode1;
    case 2:
        return m_scoreMode2;
    case 3:
        return m_scoreMode3;
    default:
        return 0;
    }
}
