#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

#include <vector>

class BattleService;
class RoleBaseSprite;

// The autopilot's fire rule: a shot is worth firing when a bullet of the hero's coming volley,
// leaving the muzzle at the angle the gun holds now, reaches the body box of the nearest live
// enemy on screen before it meets a collision shape of the map, however the volley's random
// turn and sideways shift fall. The bullet is a square box, not a point: it strikes a shape its
// box touches, and it hits the enemy its box touches. Everything is in map coordinates. While
// the tutorial hand holds the gun still it fires whatever the ray meets: the gun moves again
// only after the shot.
class AutopilotAim {
public:
    struct Shot {
        bool fire = false;
        float angle = 0.0f;     // degrees counterclockwise from +x (the shot's angle A)
        int target = 0;         // the EnemyInfo id of the enemy aimed at; 0 for none
        engine::Vec2 muzzle;    // where the ray starts
    };

    // How the bullets of a volley leave: `count` bullets `step` degrees apart around the shot's
    // angle, each turned by a random whole degree from -(jitter + 1) to jitter and shifted
    // square to its flight by up to `side` either way; each bullet's box has sides 2 * `half`.
    struct Volley {
        int count = 1;
        float step = 0.0f;
        int jitter = 0;
        float side = 0.0f;
        float half = 2.5f;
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
    // Whether some bullet of `volley`, fired from `origin` at `angleDegrees`, touches `target`
    // before any of `walls` for every turn and shift the volley may draw.
    static bool surelyHits(const engine::Vec2& origin, float angleDegrees, const Volley& volley,
                           const engine::Rect& target, const std::vector<engine::Rect>& walls);
    // The volley the hero's next shot fires (its hero row's first volley, one row further per
    // step of its attack cycle); a single plain bullet when the rows are missing.
    static Volley volleyOf(const RoleBaseSprite* hero);
    // Whether the aiming tutorial's hand is up on the map (guide step 1 or 3): it stops the
    // hero's animations, so the gun keeps its angle until the next shot.
    static bool guideHoldsTheGun(BattleService* battle);
    // The rule applied to the battle now: its hero's muzzle and gun, its nearest live enemy on
    // screen and the shapes a bullet of this turn would meet. No fire without a hero or an enemy.
    static Shot decide(BattleService* battle);
};
