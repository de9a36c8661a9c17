#pragma once

#include "Reflect/DynamicClass.h"
#include "Sprite/ElementMoveSprite.h"

#include <string>

class EnemyBaseSprite;

// The balloon an enemy hangs on in the balloon mode: the enemy carries it; once isFly is set it
// rises by the info value "balloonFlySpeed" a frame. Nothing in the game sets isFly or calls
// onDead. Key "ElementBalloonSprite", skeleton "balloon_1".
class ElementBalloonSprite : public ElementMoveSprite {
public:
    static constexpr const char* CLAZZ = "ElementBalloonSprite";
    static DynamicClass* m_classNamedc;
    static constexpr float kDeadSeconds = 0.4f;

    static ElementBalloonSprite* createInstance(const std::string& key);

    std::string getClassName() const override { return CLAZZ; }
    void resetState(const DropElementVO& vo) override;
    void move(float dt) override;
    // Once: plays "dead_1_1", the sound "balloon_1", and ends 0.4 s later.
    void onDead();

    // The enemy it carries (not retained), or null.
    EnemyBaseSprite* getEnemy() const { return enemy; }
    void setEnemy(EnemyBaseSprite* value) { enemy = value; }
    bool getIsFly() const { return isFly; }
    void setIsFly(bool value) { isFly = value; }
    bool getDead() const { return dead; }

protected:
    ElementBalloonSprite() = default;

    EnemyBaseSprite* enemy = nullptr;
    bool isFly = false;
    bool dead = false;
};
