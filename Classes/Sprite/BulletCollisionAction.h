#pragma once

#include "Reflect/DynamicClass.h"
#include "Sprite/BulletAction.h"

class BulletCollisionInfo;

// What a contact does, from the BulletCollisionInfo row of the behaviour's parameter id: "hurt" 1
// lets the bullet hit the hero, any non-zero "hurt" lets it hit an enemy. A hero contact ends the
// flight unless the hit killed the hero (and the bullet does not vanish at its first contact); an
// enemy contact ends it when the bullet vanishes at its first contact (pass value 1).
class BulletCollisionAction : public BulletAction {
public:
    static constexpr const char* CLAZZ = "BulletCollisionAction";

    // The registry's creator: a new behaviour (one reference, the caller's).
    static BulletCollisionAction* createInstance(const std::string& name);

    ~BulletCollisionAction() override;

    std::string getClassName() const { return CLAZZ; }
    // The row (held by the behaviour), or null.
    BulletCollisionInfo* getBulletCollisionInfo() const { return bulletCollisionInfo; }
    // Holds `row` instead of the current row; nothing when it is the same row.
    void setBulletCollisionInfo(BulletCollisionInfo* row);

    // Stores the id and holds the BulletCollisionInfo row of that id (none: "hurt" counts as 0).
    bool init(int id) override;
    void onCollision(RoleBaseSprite* hero, engine::Rect box, int passValue, bool flag) override;
    void onCollisionEnemy(EnemyBaseSprite* enemy, engine::Rect box, int passValue, bool flag) override;

private:
    BulletCollisionAction() = default;
    int hurt() const;

    static DynamicClass* m_classNamedc;
    BulletCollisionInfo* bulletCollisionInfo = nullptr;
};
