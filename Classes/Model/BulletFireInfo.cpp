/*
 * Registers the firing animation columns when a record is constructed.
 */
#include "Model/BulletFireInfo.h"

MODEL_CLASS_DEFINE(BulletFireInfo);

BulletFireInfo::BulletFireInfo() { setPropertys(); }

void BulletFireInfo::setPropertys() { BULLET_FIRE_INFO_COLUMNS(MODEL_REGISTER, MODEL_NESTED_REGISTER) }
