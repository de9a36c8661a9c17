/*
 * Hands its first reference to the release pool, so keepers must retain it.
 */
#include "Trigger/GroundBody.h"

GroundBody::GroundBody(int group, engine::PhysicsBody* body, int bodyType) : group(group), body(body), bodyType(bodyType)
{
    autorelease();
}

GroundBody::~GroundBody() = default;
