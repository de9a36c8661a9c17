#pragma once

#include "Sprite/ElementMoveSprite.h"
#include "Trigger/DropElementVO.h"

#include <string>
#include <vector>

// A moving element for tests, until the real ones land: made for any key, reset from its
// description (position, direction code and animation index), ending its life by the shared
// element step.
class TestElementDouble : public ElementMoveSprite {
public:
    static engine::Ref* createForKey(const std::string& key);
    static void registerKey(const std::string& key);

    explicit TestElementDouble(const std::string& key) : key(key) {}

    std::string getClassName() const override { return key; }
    void resetState(const DropElementVO& vo) override;
    // Records the step and travels speed x 60 x step units downwards.
    void move(float dt) override
    {
        moves.push_back(dt);
        setPositionY(getPositionY() - speed * 60.0f * dt);
    }
    float getMoveSpeed() const override { return speed; }
    void setSpeed(float value) { speed = value; }
    const std::vector<float>& getMoves() const { return moves; }

    int getResets() const { return resets; }
    const DropElementVO& getLastVO() const { return lastVO; }

private:
    std::string key;
    int resets = 0;
    DropElementVO lastVO;
    float speed = 0.0f;
    std::vector<float> moves;
};
