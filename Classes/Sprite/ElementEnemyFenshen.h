#pragma once

#include "Sprite/ElementMoveSprite.h"

#include <string>

class EnemyBaseSprite;

// The phantom an enemy leaves when it vanishes: a copy of the enemy's skeleton that takes the
// first opposing bullet meeting it (the bullet ends, the hero drops its target, the exchange ends
// at once) and then dies away over a second. Key: CLAZZ followed by the enemy's skeleton
// ("ElementEnemyFenshen_enemy_20043").
class ElementEnemyFenshen : public ElementMoveSprite {
public:
    static constexpr const char* CLAZZ = "ElementEnemyFenshen_";
    static constexpr float kDeadSeconds = 1.0f;

    // The creator of the start-up registration's names (see ElementBloodSprite::create).
    static engine::Ref* create(const std::string& key);

    std::string getClassName() const override { return CLAZZ + resName; }
    void resetState(const DropElementVO& vo) override;
    // Meets the live bullets of the other side (see the class comment).
    void move(float dt) override;
    // Once: plays "shadow_1_1" and ends 1 s later.
    void onDead();

    // The enemy that left it (not retained), or null.
    EnemyBaseSprite* getEnemy() const { return enemy; }
    void setEnemy(EnemyBaseSprite* value) { enemy = value; }
    bool getDead() const { return dead; }
    const std::string& getResName() const { return resName; }

protected:
    ElementEnemyFenshen() = default;

private:
    bool initPhantom(const std::string& key);
    void takeBullet(SpriteBase* bullet);

    EnemyBaseSprite* enemy = nullptr;
    bool dead = false;
    std::string resName;
};
