#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

#include <functional>

namespace engine {
class Node;
}
class BulletBaseSprite;
class RoleBaseSprite;

// What the trigger actions, the bullets and their behaviours use of the battle controller and of
// the map world: the hero, whether a level runs, the bullet add-list and the destroy list, the map
// layer and its visible window. The battle controller installs the real operations when it comes
// up; until then every operation answers "nothing there" (no hero, no battle, no map at (0, 0),
// nothing visible) and the list operations do nothing.
//
// One instance for the process (get()); resetForTest() puts the defaults back.
class BattleLink {
public:
    static BattleLink& get();
    static void resetForTest();

    // The hero in battle (borrowed), or null.
    std::function<RoleBaseSprite*()> userRole;
    // A level is built and running.
    std::function<bool()> gaming;
    // Appends the bullet to the battle's bullet add-list (the list retains it).
    std::function<void(BulletBaseSprite*)> addBullet;
    // The destroy list of spent bullets waiting for their delayed destruction.
    std::function<void(BulletBaseSprite*)> addToDestroyList;
    std::function<void(BulletBaseSprite*)> removeFromDestroyList;
    // Adds the node to the front map layer; false when no map is loaded.
    std::function<bool(engine::Node*)> addChildToMap;
    // The map layer's position: a map point plus it is the point on the screen.
    std::function<engine::Vec2()> getMapPosition;
    // Whether the rectangle (map coordinates) meets the visible window (twice as large with `wide`).
    std::function<bool(const engine::Rect&, bool)> isInVisibleRange;
    // Shakes the map container by kind (0 to 2, others the strongest).
    std::function<void(int)> runShakeAction;

private:
    BattleLink();
    void setDefaults();
};
