#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"

class ActionFiredBulletsInfo;
class AttackNature;
class BulletInfo;

// One bullet to be fired: its kind, the hit it delivers, the volley it belongs to, its angle,
// start and aimed points, speed and the map section whose shapes it is tested against.
//
// The three references (bulletInfo, attackNature, actionFiredBulletsInfo) are held: a setter
// retains the new object and releases the old one (nothing when handed the object already held),
// and the destructor releases all three. Retains and releases are balanced through engine::Ref,
// so a row is freed only when its last holder (the row cache among them) lets it go.
class BulletVO : public engine::Ref {
public:
    // A new description in the release pool with the given angle (degrees; -1 lets the volley
    // choose) and points, speed 0 and group 0. `attackNature` and `firedBullets` are retained;
    // with a non-zero `bulletId` the BulletInfo row of that id is looked up (absent when no row).
    static BulletVO* create(float R, const engine::Vec2& startPoint, const engine::Vec2& endPoint,
                            AttackNature* attackNature, int bulletId, ActionFiredBulletsInfo* firedBullets);
    // A new description in the release pool sharing the angle, points, hit and rows of `other`
    // (borrowed); speed and group start at 0.
    static BulletVO* createWithOther(BulletVO* other);

    ~BulletVO() override;

    // Borrowed; null when absent.
    virtual BulletInfo* getBulletInfo() const { return bulletInfo; }
    virtual void setBulletInfo(BulletInfo* info);
    virtual AttackNature* getAttackNature() const { return attackNature; }
    virtual void setAttackNature(AttackNature* nature);
    virtual ActionFiredBulletsInfo* getActionFiredBulletsInfo() const { return actionFiredBulletsInfo; }
    virtual void setActionFiredBulletsInfo(ActionFiredBulletsInfo* info);
    // Degrees counterclockwise from the positive x axis.
    virtual float getR() const { return R; }
    virtual void setR(float degrees) { R = degrees; }
    virtual const engine::Vec2& getStartPoint() const { return startPoint; }
    virtual void setStartPoint(const engine::Vec2& point) { startPoint = point; }
    virtual const engine::Vec2& getEndPoint() const { return endPoint; }
    virtual void setEndPoint(const engine::Vec2& point) { endPoint = point; }
    // Map units per frame of 1/60 s.
    virtual float getSpeed() const { return speed; }
    virtual void setSpeed(float value) { speed = value; }
    virtual int getGroup() const { return group; }
    virtual void setGroup(int value) { group = value; }

private:
    BulletVO() = default;

    BulletInfo* bulletInfo = nullptr;
    AttackNature* attackNature = nullptr;
    ActionFiredBulletsInfo* actionFiredBulletsInfo = nullptr;
    float R = 0.0f;
    engine::Vec2 startPoint;
    engine::Vec2 endPoint;
    float speed = 0.0f;
    int group = 0;
};
