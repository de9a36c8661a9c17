/*
 * Registers the collision parameter columns when a record is constructed.
 */
#include "Model/BulletCollisionInfo.h"

MODEL_CLASS_DEFINE(BulletCollisionInfo);

BulletCollisionInfo::BulletCollisionInfo() { setPropertys(); }

void BulletCollisionInfo::setPropertys() { BULLET_COLLISION_INFO_COLUMNS(MODEL_REGISTER, MODEL_NESTED_REGISTER) }
