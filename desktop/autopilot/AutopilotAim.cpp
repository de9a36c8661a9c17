/*
 * Decides whether a shot fired at this moment is certain to hit the nearest live enemy. decide()
 * reads the muzzle and the gun's angle, surelyHits() splits the volley into bullets, and each
 * bullet is tried over its possible turns and sideways shifts with rays measured by
 * entryDistance(). Boxes are grown by the bullet's half size, so a bullet can be treated as a
 * point. Angles are in degrees throughout and become radians only for the sine and cosine.
 */
#include "AutopilotAim.h"

#include "GameUI/Layer/Battle/GameLayer.h"
#include "Model/ActionFiredBulletsInfo.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/MapService.h"
#include "Sprite/EnemyBaseSprite.h"
#include "Sprite/RoleBaseSprite.h"
#include "Trigger/CollisionShape.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/armature/Bone.h"
#include "engine/tilemap/TMXTiledMap.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const float kRadiansToDegrees = 57.29578f;
const float kDegreesToRadians = 0.017453292f;
// What the prediction leaves between the bullet's box and what it must miss or hit: the enemy's
// body sways by up to about two units while the shot is under way.
const float kClearance = 2.0f;
// The sideways shifts of a volley are tried at most this far apart.
const float kShiftStep = 1.0f;

// The box grows on all four sides, so its size gains twice `by`: a 10 by 10 box at (0, 0) grown by
// 3 becomes 16 by 16 at (-3, -3).
engine::Rect grown(const engine::Rect& box, float by)
{
    return engine::Rect(box.origin.x - by, box.origin.y - by, box.size.width + 2.0f * by, box.size.height + 2.0f * by);
}

// Whether every draw of one bullet's turn and shift takes its centre into `target` before any of
// `walls` (both already grown by the bullet's box).
bool bulletSurelyHits(const engine::Vec2& origin, float angleDegrees, const AutopilotAim::Volley& volley,
                      const engine::Rect& target, const std::vector<engine::Rect>& walls)
{
    // Rounding up keeps the steps no wider than kShiftStep: a side of 2.5 gives 3 steps each way,
    // about 0.83 apart. A side of 0 gives one pass, where the shift is set to 0 to avoid dividing
    // by zero.
    const int shifts = static_cast<int>(std::ceil(volley.side / kShiftStep));
    // The range reaches one degree further on the negative side: a jitter of 2 tries -3 to 2, and
    // a jitter of 0 tries -1 and 0.
    for (int turn = -(volley.jitter + 1); turn <= volley.jitter; ++turn) {
        const float angle = angleDegrees + static_cast<float>(turn);
        // A quarter turn from the line of flight: a bullet flying at 0 degrees is shifted along
        // (0, 1).
        const float across = (angle + 90.0f) * kDegreesToRadians;
        const engine::Vec2 sideways(std::cos(across), std::sin(across));
        for (int i = -shifts; i <= shifts; ++i) {
            const float shift = shifts == 0 ? 0.0f : volley.side * static_cast<float>(i) / static_cast<float>(shifts);
            if (!AutopilotAim::reachesFirst(origin + sideways * shift, angle, target, walls)) return false;
        }
    }
    return true;
}

// The live enemy on screen nearest to `from`, or null.
EnemyBaseSprite* nearestEnemy(BattleService* battle, const engine::Vec2& from)
{
    MapService* map = battle->getMapService();
    EnemyBaseSprite* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (EnemyBaseSprite* enemy : *battle->getEnemys()) {
        if (!enemy || enemy->getDeadth()) continue;
        const engine::Rect body = enemy->getBodyBoxInParent();
        // Enemies without a body box are passed over. Without a map the visibility test is left
        // out and the enemy still counts.
        if (body.size.width <= 0.0f || (map && !map->isInVisibleRange(body, false))) continue;
        const float distance = from.distance(enemy->getPosition());
        // On equal distances the enemy earlier in the list is kept.
        if (distance < best) {
            best = distance;
            nearest = enemy;
        }
    }
    return nearest;
}

// The shapes a hero bullet of this turn tests: its section (turn + 1) and the one it stands in.
std::vector<engine::Rect> wallsOfTurn(BattleService* battle)
{
    std::vector<engine::Rect> walls;
    MapService* map = battle->getMapService();
    // Without a map there are no walls, so nothing can block the shot.
    if (!map) return walls;
    const int group = battle->getGameTurn() + 1;
    for (CollisionShape* shape : *map->getCollisionShapeArray()) {
        if (shape->getGroup() == group || shape->getGroup() == group - 1) walls.push_back(shape->getBoundingBox());
    }
    return walls;
}

} // namespace

// Turns the gun's rotation into the direction of flight. For a gun at 30 degrees, a scaleX of
// exactly -1 gives 210 and any other scale gives -30.
float AutopilotAim::shotAngle(float gunDegrees, float scaleX)
{
    return scaleX == -1.0f ? gunDegrees + 180.0f : -gunDegrees;
}

// Cuts the ray against the box one axis at a time and keeps the stretch common to both. The
// direction has length 1, so the result is a distance: 0 when the origin is inside, -1 for a miss.
// From (0, 0) at 0 degrees, a box with x 10 to 20 and y -5 to 5 gives 10.
float AutopilotAim::entryDistance(const engine::Vec2& origin, float angleDegrees, const engine::Rect& box)
{
    const float radians = angleDegrees * kDegreesToRadians;
    const float direction[2] = {std::cos(radians), std::sin(radians)};
    const float start[2] = {origin.x, origin.y};
    const float low[2] = {box.getMinX(), box.getMinY()};
    const float high[2] = {box.getMaxX(), box.getMaxY()};
    // Starting at 0 rules out boxes behind the origin: their `leave` is negative, so it falls
    // below `enter` and counts as a miss.
    float enter = 0.0f;
    float leave = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 2; ++axis) {
        // A ray almost parallel to this axis's edges would divide by nearly zero. It can meet the
        // box only if it already starts between them.
        if (std::fabs(direction[axis]) < 1e-6f) {
            if (start[axis] < low[axis] || start[axis] > high[axis]) return -1.0f;
            continue;
        }
        float near = (low[axis] - start[axis]) / direction[axis];
        float far = (high[axis] - start[axis]) / direction[axis];
        // With a negative direction the high edge is met first, so the two are put in order.
        if (near > far) std::swap(near, far);
        enter = std::max(enter, near);
        leave = std::min(leave, far);
        if (enter > leave) return -1.0f;
    }
    return enter;
}

bool AutopilotAim::reachesFirst(const engine::Vec2& origin, float angleDegrees, const engine::Rect& target,
                                const std::vector<engine::Rect>& walls)
{
    const float reach = entryDistance(origin, angleDegrees, target);
    if (reach < 0.0f) return false;
    for (const engine::Rect& wall : walls) {
        const float blocked = entryDistance(origin, angleDegrees, wall);
        // A wall blocks only when it is strictly nearer; at equal distance the target counts as
        // reached. A muzzle inside a wall gives 0 and blocks any target further off.
        if (blocked >= 0.0f && blocked < reach) return false;
    }
    return true;
}

bool AutopilotAim::surelyHits(const engine::Vec2& origin, float angleDegrees, const Volley& volley,
                              const engine::Rect& target, const std::vector<engine::Rect>& walls)
{
    // The clearance works against the shot both ways: with a half size of 10 the target grows by 8
    // and the walls by 12. A bullet smaller than the clearance leaves the target at its own size
    // instead of shrinking it.
    const engine::Rect reach = grown(target, std::max(0.0f, volley.half - kClearance));
    std::vector<engine::Rect> blocking;
    blocking.reserve(walls.size());
    for (const engine::Rect& wall : walls) blocking.push_back(grown(wall, volley.half + kClearance));
    // Centres the fan on the aimed angle: 3 bullets 10 degrees apart fly at +10, 0 and -10, and 2
    // bullets at +5 and -5.
    const float middle = volley.step * static_cast<float>(volley.count - 1) * 0.5f;
    for (int i = 0; i < volley.count; ++i) {
        const float angle = angleDegrees + middle - volley.step * static_cast<float>(i);
        // One bullet certain to hit is enough for the whole volley.
        if (bulletSurelyHits(origin, angle, volley, reach, blocking)) return true;
    }
    return false;
}

AutopilotAim::Volley AutopilotAim::volleyOf(const RoleBaseSprite* hero)
{
    Volley volley;
    const ActionFiredBulletsInfo* next = hero ? hero->nextVolley() : nullptr;
    if (!next) return volley;
    volley.count = std::max(1, next->getBulletCount());
    volley.step = static_cast<float>(next->getBulletAngle());
    volley.jitter = std::max(0, next->getRandomOffsetAngle());
    // The halving is done in whole numbers before the cast, so 5 gives 2.
    volley.side = static_cast<float>(std::max(0, next->getMaxOffestY()) / 2);
    return volley;
}

bool AutopilotAim::guideHoldsTheGun(BattleService* battle)
{
    const GameLayer* layer = battle ? battle->getBattleLayer() : nullptr;
    // -1 stands for no layer and matches neither step, so past the next line both `layer` and
    // `battle` are known not to be null.
    const int step = layer ? layer->getGuild() : -1;
    if (step != 1 && step != 3) return false;
    MapService* map = battle->getMapService();
    const engine::Node* front = map ? map->getFrontGround() : nullptr;
    return front && front->getChildByTag(RoleBaseSprite::kGuideTag);
}

AutopilotAim::Shot AutopilotAim::decide(BattleService* battle)
{
    Shot shot;
    RoleBaseSprite* hero = battle ? battle->getUserRole() : nullptr;
    skeleton::Armature* armature = hero ? hero->getArmature() : nullptr;
    const skeleton::Bone* gun = armature ? armature->getBone("gun") : nullptr;
    if (!gun) return shot;
    EnemyBaseSprite* enemy = nearestEnemy(battle, hero->getPosition());
    if (!enemy) return shot;
    shot.muzzle = hero->getAttPoint("attPointBone", true);
    // The bone's rotation is converted from radians first, since shotAngle works in degrees.
    shot.angle = shotAngle(gun->getGlobalRotation() * kRadiansToDegrees, hero->getScaleX());
    shot.target = enemy->getEnemyId();
    // While the guide holds the gun the shot is fired without testing its path. The angle and
    // target are filled in even when the answer is not to fire.
    shot.fire = guideHoldsTheGun(battle) ||
                surelyHits(shot.muzzle, shot.angle, volleyOf(hero), enemy->getBodyBoxInParent(), wallsOfTurn(battle));
    return shot;
}
