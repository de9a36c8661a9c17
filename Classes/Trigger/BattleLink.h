#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

#include "engine/base/Color.h"

#include <functional>

namespace engine {
class Node;
}
class BulletBaseSprite;
class ObstaclesBase;
class RoleBaseSprite;
class SpriteBase;
template <typename T>
class RefVector;

// What the trigger actions, the bullets, their behaviours and the moving elements use of the battle
// controller and of the map world: the hero, whether a level runs, the bullet add-list, the live
// bullets and the destroy list, the turn, the chasing saw, the exchange's end, the tint of the
// map's colour scheme, the map layer and its visible window. The battle controller installs the
// real operations when it comes up; until then every operation answers "nothing there" (no hero,
// no battle, turn 0, no saw, no bullets, black, no map at (0, 0), nothing visible) and the list
// operations do nothing.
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
    // The battle's turn counter.
    std::function<int()> gameTurn;
    // The chasing saw (borrowed), or null.
    std::function<ObstaclesBase*()> sawObs;
    // The live bullets (the controller's list, borrowed), or null.
    std::function<RefVector<SpriteBase>*()> bullets;
    // Resolves the exchange at once (the controller's nextTurn).
    std::function<void()> nextTurn;
    // The tint of `kind` (1 body pieces, 2 obstacles, 3 moderated gore) for the map's colour scheme.
    std::function<engine::Color3B(int)> obstacleColor;

private:
    BattleLink();
    void setDefaults();
};
