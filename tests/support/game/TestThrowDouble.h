#pragma once

#include "Sprite/ElementThrowSprite.h"
#include "Trigger/DropElementVO.h"

#include <string>
#include <vector>

// A thrown gun for tests, until the physics piece lands: made for any key, placed at its
// description's position, recording every push and the description of its last reset. Ends its
// life by the shared element step.
class TestThrowDouble : public ElementThrowSprite {
public:
    static engine::Ref* createForKey(const std::string& key);
    static void registerKey(const std::string& key);

    explicit TestThrowDouble(const std::string& key) : key(key) {}

    std::string getClassName() const override { return key; }
    void resetState(const DropElementVO& vo) override;
    void addFouce(const engine::Vec2& impulse) override { pushes.push_back(impulse); }

    const std::vector<engine::Vec2>& getPushes() const { return pushes; }
    const DropElementVO& getLastVO() const { return lastVO; }

private:
    std::string key;
    DropElementVO lastVO;
    std::vector<engine::Vec2> pushes;
};
