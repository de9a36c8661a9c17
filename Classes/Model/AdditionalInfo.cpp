/*
 * Registers the extra room columns when a record is constructed.
 */
#include "Model/AdditionalInfo.h"

MODEL_CLASS_DEFINE(AdditionalInfo);

AdditionalInfo::AdditionalInfo() { SetPropertys(); }

void AdditionalInfo::SetPropertys() { ADDITIONAL_INFO_COLUMNS(MODEL_REGISTER, MODEL_NESTED_REGISTER) }
