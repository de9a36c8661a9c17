#pragma once

#include "Sprite/SpriteBase.h"
#include "engine/base/Value.h"

#include <string>

// Every obstacle of the tower and the chasing saw (id 9001): what the battle controller and the
// map world call on it. Its behaviour (idle animation, tint, per-frame AI, the saw's chase) is the
// obstacle's own; the class key, the pool fronts and the plain accessors are here.
class ObstaclesBase : public SpriteBase {
public:
    // The pool-key prefix: an obstacle's key is "obstacles_" followed by its obstacle id.
    static constexpr const char* CLAZZ = "obstacles_";
    // The obstacle id of the chasing saw.
    static constexpr int kSawId = 9001;

    // "obstacles_" followed by `id`.
    static std::string getClassNameById(int id) { return classKey(CLAZZ, id); }
    // An obstacle of that id from the pool, with the owning reference for the caller; null when
    // none can be made.
    static ObstaclesBase* getForPool(int id);
    // getForPool, then resetState with a copy of `properties`; null as getForPool.
    static ObstaclesBase* create(int id, const engine::ValueMap& properties);
    // Gives the obstacle (its owning reference) back to the pool; null is ignored.
    static void putRoleToPool(ObstaclesBase* obstacle);

    // "obstacles_" followed by the obstacle id.
    std::string getClassName() const override { return getClassNameById(obsId); }

    // Prepares a pooled obstacle for one placement from the map object's properties.
    virtual void resetState(const engine::ValueMap& properties) = 0;
    // The per-frame behaviour.
    virtual void AI(float dt) = 0;
    virtual void playSpecialAnimation() = 0;
    virtual void changeColor() = 0;
    // The chasing saw closes in on a hero that keeps aiming; other obstacles stay where they are.
    virtual void sawMoveToRole() {}

    virtual int getGroup() const { return group; }
    virtual int getObsType() const { return obsType; }
    virtual int getObsId() const { return obsId; }
    virtual int getSpecialWait() const { return specialWait; }
    virtual int getIsAddBody() const { return isAddBody; }
    virtual void setIsAddBody(int added) { isAddBody = added; }
    virtual bool getStopMove() const { return stopMove; }
    virtual void setStopMove(bool stop) { stopMove = stop; }
    virtual float getSawElevation() const { return sawElevation; }
    virtual void setSawElevation(float elevation) { sawElevation = elevation; }

protected:
    ObstaclesBase() = default;

    int group = 0;
    int obsType = 0;
    int obsId = 0;
    int specialWait = 0;
    int isAddBody = 0;
    bool stopMove = false;
    float sawElevation = 0.0f;
};
