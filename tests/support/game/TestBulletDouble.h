#pragma once

#include "Sprite/BulletBaseSprite.h"
#include "Trigger/BulletVO.h"

#include "engine/base/Ref.h"

#include <vector>

// A bullet for the frame loop's tests: a 2 x 2 box anchored at its lower left, flying along x by
// speed x 60 x step units per move, with its own description (held) for the angle. Records the
// step of every move. Made by create() (release pool).
class TestBulletDouble : public BulletBaseSprite {
public:
    static TestBulletDouble* create(float speed, float angle)
    {
        auto* bullet = new TestBulletDouble();
        bullet->engine::Layer::init();
        bullet->setContentSize(engine::Size(2.0f, 2.0f));
        bullet->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        bullet->setMoveSpeed(speed);
        bullet->vo = BulletVO::create(angle, engine::Vec2(), engine::Vec2(), nullptr, 0, nullptr);
        bullet->vo->retain();
        bullet->autorelease();
        return bullet;
    }
    ~TestBulletDouble() override { engine::safeRelease(vo); }

    void move(float dt) override
    {
        moves.push_back(dt);
        setPositionX(getPositionX() + getMoveSpeed() * 60.0f * dt);
    }
    BulletVO* getBulletVO() const override { return vo; }
    const std::vector<float>& getMoves() const { return moves; }

private:
    TestBulletDouble() = default;

    BulletVO* vo = nullptr;
    std::vector<float> moves;
};
