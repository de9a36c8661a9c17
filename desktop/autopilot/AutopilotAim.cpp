#include "AutopilotAim.h"

#include "GameUI/Layer/Battle/GameLayer.h"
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

// The live enemy on screen nearest to `from`, or null.
EnemyBaseSprite* nearestEnemy(BattleService* battle, const engine::Vec2& from)
{
    MapService* map = battle->getMapService();
    EnemyBaseSprite* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (EnemyBaseSprite* enemy : *battle->getEnemys()) {
        if (!enemy || enemy->getDeadth()) continue;
        const engine::Rect body = enemy->getBodyBoxInParent();
        if (body.size.width <= 0.0f || (map && !map->isInVisibleRange(body, false))) continue;
        const float distance = from.distance(enemy->getPosition());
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
    if (!map) return walls;
    const int group = battle->getGameTurn() + 1;
    for (CollisionShape* shape : *map->getCollisionShapeArray()) {
        if (shape->getGroup() == group || shape->getGroup() == group - 1) walls.push_back(shape->getBoundingBox());
    }
    return walls;
}

} // namespace

float AutopilotAim::shotAngle(float gunDegrees, float scaleX)
{
    return scaleX == -1.0f ? gunDegrees + 180.0f : -gunDegrees;
}

float AutopilotAim::entryDistance(const engine::Vec2& origin, float angleDegrees, const engine::Rect& box)
{
    const float radians = angleDegrees * kDegreesToRadians;
    const float direction[2] = {std::cos(radians), std::sin(radians)};
    const float start[2] = {origin.x, origin.y};
    const float low[2] = {box.getMinX(), box.getMinY()};
    const float high[2] = {box.getMaxX(), box.getMaxY()};
    float enter = 0.0f;
    float leave = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 2; ++axis) {
        if (std::fabs(direction[axis]) < 1e-6f) {
            if (start[axis] < low[axis] || start[axis] > high[axis]) return -1.0f;
            continue;
        }
        float near = (low[axis] - start[axis]) / direction[axis];
        float far = (high[axis] - start[axis]) / direction[axis];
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
        if (blocked >= 0.0f && blocked < reach) return false;
    }
    return true;
}

bool AutopilotAim::guideHoldsTheGun(BattleService* battle)
{
    const GameLayer* layer = battle ? battle->getBattleLayer() : nullptr;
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
    shot.angle = shotAngle(gun->getGlobalRotation() * kRadiansToDegrees, hero->getScaleX());
    shot.target = enemy->getEnemyId();
    shot.fire = guideHoldsTheGun(battle) ||
                reachesFirst(shot.muzzle, shot.angle, enemy->getBodyBoxInParent(), wallsOfTurn(battle));
    return shot;
}
