#pragma once

#include "EnemyFixture.h"

#include "Trigger/DropElementVO.h"

#include <string>

class DropElementSprite;
class ElementMoveSprite;

namespace testsupport {

// The physics and effect elements over the sample game: its element skeletons and the body
// shapes of "box1.plist" loaded, the battle link installed (turn, saw, bullets, next turn), a
// running placeholder battle scene with its physics world and the hero double far away.
class ElementFixture : public EnemyFixture {
protected:
    void SetUp() override;

    // An element of the description from the pool, as a T, on the battle's element list and the
    // layer; asserted to exist.
    template <typename T> T* drop(const DropElementVO& vo)
    {
        auto* typed = dynamic_cast<T*>(takeDrop(vo));
        EXPECT_NE(typed, nullptr) << vo.className;
        return typed;
    }
    // A description with the sample droppers' middle numbers.
    static DropElementVO describe(const std::string& key, float x, float y, int type, int animationIndex = 1,
                                  int power = 8, float angle = 0.0f, const std::string& animation = "wait_1_1",
                                  bool headShot = false, float impulseScale = 0.0f);
    // Runs the element's own step `frames` times at 1/60 s.
    static void step(ElementMoveSprite* element, int frames = 1);

    TestRoleDouble* heroDouble = nullptr;

private:
    ElementMoveSprite* takeDrop(const DropElementVO& vo);
};

} // namespace testsupport
