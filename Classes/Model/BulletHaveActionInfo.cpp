/*
 * Registers the columns linking bullets to behaviours when a record is constructed.
 */
#include "Model/BulletHaveActionInfo.h"

MODEL_CLASS_DEFINE(BulletHaveActionInfo);

BulletHaveActionInfo::BulletHaveActionInfo() { setPropertys(); }

void BulletHaveActionInfo::setPropertys() { BULLET_HAVE_ACTION_INFO_COLUMNS(MODEL_REGISTER, MODEL_NESTED_REGISTER) }
