#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"

#include <string>

namespace engine {
class EventCustom;
}
class BulletBaseSprite;
class BulletHaveActionInfo;
class EnemyBaseSprite;
class RoleBaseSprite;

// The base of the behaviours a bullet carries, one per BulletHaveActionInfo row of its kind: the
// bullet calls them at each movement step, at each reset, on skeleton events and on each contact.
// Every operation does nothing here except the owner accessors and init.
class BulletAction : public engine::Ref {
public:
    // A behaviour of the row's "bulletActionName" (release pool), owned by `owner` (borrowed, may be
    // null) and initialised with the row's "actionId"; null when the name is not registered.
    static BulletAction* create(BulletHaveActionInfo* row, BulletBaseSprite* owner);

    ~BulletAction() override = default;

    virtual void move(float dt) {}
    // The bullet the behaviour belongs to (borrowed: the bullet holds its behaviours), or null.
    virtual BulletBaseSprite* getOwner() const { return owner; }
    virtual void setOwner(BulletBaseSprite* bullet) { owner = bullet; }
    virtual void frameEventHandler(engine::EventCustom* event) {}
    virtual void animationEventHandler(engine::EventCustom* event) {}
    virtual void onCollision(RoleBaseSprite* hero, engine::Rect box, int passValue, bool flag) {}
    virtual void onCollisionEnemy(EnemyBaseSprite* enemy, engine::Rect box, int passValue, bool flag) {}
    virtual void onBomb() {}
    virtual void loadTex() {}
    virtual void resetState() {}
    // Stores the parameter id; true.
    virtual bool init(int id)
    {
        actionId = id;
        return true;
    }

    int getActionId() const { return actionId; }

protected:
    BulletAction() = default;

    BulletBaseSprite* owner = nullptr;
    int actionId = 0;
};
