/*
 * Registers the partnership columns from the header's list as the object is constructed.
 */
#include "Model/PartnerInfo.h"

MODEL_CLASS_DEFINE(PartnerInfo);

PartnerInfo::PartnerInfo() { setPropertys(); }

void PartnerInfo::setPropertys() { PARTNER_INFO_COLUMNS(MODEL_REGISTER, MODEL_NESTED_REGISTER) }
