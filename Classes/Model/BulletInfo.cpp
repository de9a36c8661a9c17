/*
 * Registers the bullet kind columns when a record is constructed.
 */
#include "Model/BulletInfo.h"

MODEL_CLASS_DEFINE(BulletInfo);

BulletInfo::BulletInfo() { setPropertys(); }

void BulletInfo::setPropertys() { BULLET_INFO_COLUMNS(MODEL_REGISTER, MODEL_NESTED_REGISTER) }
