#pragma once

#include "engine/base/Ref.h"

namespace engine {
class PhysicsBody;
}

// A physics body kept with a map section and a kind. Nothing in the game makes one yet.
class GroundBody : public engine::Ref {
public:
    // Put into the current release pool by the constructor itself; `body` is not retained.
    GroundBody(int group, engine::PhysicsBody* body, int bodyType);
    ~GroundBody() override;

    virtual int getGroup() const { return group; }
    virtual void setGroup(int value) { group = value; }
    virtual int getBodyType() const { return bodyType; }
    virtual void setBodyType(int value) { bodyType = value; }
    // Borrowed.
    virtual engine::PhysicsBody* getBody() const { return body; }
    virtual void setBody(engine::PhysicsBody* value) { body = value; }

private:
    int group;
    engine::PhysicsBody* body;
    int bodyType;
};
