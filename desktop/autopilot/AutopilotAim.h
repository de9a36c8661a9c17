#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

#include <vector>

class BattleService;

// The autopilot's fire rule: a shot is worth firing when the ray from the muzzle at the angle it
// would leave at now enters the body box of the nearest live enemy on screen before it meets a
// collision shape of the map. Everything is in map coordinates. While the tutorial hand holds
// the gun still it fires whatever the ray meets: the gun moves again only after the shot.
class AutopilotAim {
public:
    struct Shot {
        bool fire = false;
        float angle = 0.0f;     // degrees counterclockwise from +x (the shot's angle A)
        int target = 0;         // the EnemyInfo id of the enemy aimed at; 0 for none
        engine::Vec2 muzzle;    // where the ray starts
    };

    AutopilotAim() = delete;

    // The angle A of a shot leaving now: the gun bone's rotation g in degrees (clockwise) gives
    // g + 180 for a hero facing left (x scale exactly -1), else -g.
    static float shotAngle(float gunDegrees, float scaleX);
    // How far along the ray from `origin` at `angleDegrees` it enters `box`; negative when it
    // misses (a ray starting inside the box enters at 0).
    static float entryDistance(const engine::Vec2& origin, float angleDegrees, const engine::Rect& box);
    // Whether the ray enters `target` before any of `walls`.
    static bool reachesFirst(const engine::Vec2& origin, float angleDegrees, const engine::Rect& target,
                             const std::vector<engine::Rect>& walls);
    // Whether the aiming tutorial's hand is up on the map (guide step 1 or 3): it stops the
    // hero's animations, so the gun keeps its angle until the next shot.
    static bool guideHoldsTheGun(BattleService* battle);
    // The rule applied to the battle now: its hero's muzzle and gun, its nearest live enemy on
    // screen and the shapes a bullet of this turn would meet. No fire without a hero or an enemy.
    static Shot decide(BattleService* battle);
};
