/*
 * Registers the tip's id and text as the object is constructed.
 */
#include "Model/TipInfo.h"

MODEL_CLASS_DEFINE(TipInfo);

TipInfo::TipInfo() { setPropertys(); }

void TipInfo::setPropertys() { TIP_INFO_COLUMNS(MODEL_REGISTER, MODEL_NESTED_REGISTER) }
