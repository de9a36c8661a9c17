/*
 * Registers the listed trigger columns; the story pointer stays out of them.
 */
#include "Model/TriggerInfo.h"

MODEL_CLASS_DEFINE(TriggerInfo);

TriggerInfo::TriggerInfo() { setPropertys(); }

void TriggerInfo::setPropertys() { TRIGGER_INFO_COLUMNS(MODEL_REGISTER, MODEL_NESTED_REGISTER) }
