// The hero's beams: the laser that passes through every enemy in its box, and the superman and
// lightning beams that stop at the first wall of the next section or the first enemy. Their hits
// are found and applied here, not by bullets.

#include "Sprite/RoleBaseSprite.h"

#include "Model/ActionFiredBulletsInfo.h"
#include "Service/Game/BattleService.h"
#include "Service/Game/MapService.h"
#include "Sprite/AttackNature.h"
#include "Sprite/EnemyBaseSprite.h"
#include "Trigger/CollisionShape.h"
#include "engine/base/EventTap.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/armature/Bone.h"
#include "skeleton/display/ArmatureDisplay.h"

#include <cmath>
#include <utility>
#include <vector>

// One beam shot: its box, the pivot the box turns about, the ray, the hit description and what
// it hit.
struct RoleBaseSprite::Beam {
    engine::Rect box;
    // Held as a fraction of the box, not as a point: aimBeam divides the muzzle's offset inside
    // the box by the box size.
    engine::Vec2 pivot;
    float boxAngle = 0.0f;
    // Stays false when the armature gives no attack box; the wall test still runs then, and the
    // enemy test is skipped.
    bool boxUsable = false;
    engine::Vec2 muzzle;
    engine::Vec2 end;
    float angle = 0.0f;
    // Created in aimBeam before it can fail, so the callers may read its hit point even when there
    // is no box.
    AttackNature* nature = nullptr;
    bool hit = false;
    bool wall = false;
    // Class names of the enemies hit, in hit order, gathered only for the event that emitBeam
    // sends.
    std::vector<std::string> hits;
};

namespace {

// Reach of the ray from the muzzle. It limits the wall test, since segmentsCross accepts only
// points between the two ends.
constexpr float kBeamLength = 700.0f;
constexpr float kLaserEnemyHeight = 150.0f;
constexpr float kLightningUnit = 150.0f;
constexpr float kLightningFreeScale = 8.0f;
constexpr float kScreenWidth = 720.0f;
constexpr float kScreenHeight = 1280.0f;
constexpr float kWallSplashX = 15.0f;
constexpr float kWallSplashY = 5.0f;
constexpr int kWallSplashKind = 3;
constexpr float kPi = 3.14159265358979f;
const char* const kAttackSlot = "slot_attack";

float cross(const engine::Vec2& a, const engine::Vec2& b)
{
    return a.x * b.y - a.y * b.x;
}

// Where the line through a and b meets the line through c and d, as the parameter s of
// a + (b - a) * s; 0 when the lines are parallel. Computed in floats.
float lineCrossing(const engine::Vec2& a, const engine::Vec2& b, const engine::Vec2& c, const engine::Vec2& d)
{
    // With ab and cd as directions, s is cross(c - a, cd) / cross(ab, cd). It is not limited to
    // 0..1, so a crossing behind a or beyond b also counts; fireSuperman relies on that to reach a
    // screen edge farther away than the ray's end.
    const engine::Vec2 ab = b - a;
    const engine::Vec2 cd = d - c;
    const float denominator = cross(ab, cd);
    if (denominator == 0.0f) return 0.0f;
    return cross(c - a, cd) / denominator;
}

// Whether the segments a-b and c-d meet, with the meeting point.
bool segmentsCross(const engine::Vec2& a, const engine::Vec2& b, const engine::Vec2& c, const engine::Vec2& d,
                   engine::Vec2& at)
{
    const engine::Vec2 ab = b - a;
    const engine::Vec2 cd = d - c;
    const float denominator = cross(ab, cd);
    // Parallel segments, and ones lying on the same line, count as not meeting, which also keeps
    // the divisions below away from zero.
    if (denominator == 0.0f) return false;
    const float s = cross(c - a, cd) / denominator;
    const float t = cross(c - a, ab) / denominator;
    // Both parameters must lie in 0..1, ends included. For a = (0,0), b = (10,0), c = (4,-1), d =
    // (4,3), s is 0.4 and t is 0.25, so the segments meet at (4,0).
    if (s < 0.0f || s > 1.0f || t < 0.0f || t > 1.0f) return false;
    at = a + ab * s;
    return true;
}

// The ray's point over the enemy standing at `foot`, on its vertical line of that height.
engine::Vec2 pointOverEnemy(const engine::Vec2& muzzle, const engine::Vec2& end, const engine::Vec2& foot, float height)
{
    // The enemy's vertical line is treated as endless, so the point can lie above or below the
    // enemy's body. The height only gives the line a direction; a height of 0 makes s 0 and
    // returns the muzzle itself.
    const float s = lineCrossing(muzzle, end, foot, engine::Vec2(foot.x, foot.y + height));
    return muzzle + (end - muzzle) * s;
}

} // namespace

// Fills the ray and the hit description first and the box last. A false return means only that the
// box is missing: angle, muzzle, end and nature are already set, and the superman and lightning
// beams go on with them.
bool RoleBaseSprite::aimBeam(Beam& beam)
{
    beam.angle = shotAngle();
    beam.muzzle = getAttPoint("attPointBone", true);
    const float radians = beam.angle * kDegreesToRadians;
    beam.end = beam.muzzle + engine::Vec2(std::cos(radians), std::sin(radians)) * kBeamLength;
    // A hero facing left is mirrored, so its box is turned by the angle less half a turn: a shot
    // at 150 degrees turns the box by -30.
    beam.boxAngle = getScaleX() > 0.0f ? beam.angle : beam.angle - 180.0f;
    beam.nature = AttackNature::create(att, this);
    // The angle is cut to whole degrees toward zero here, 37.8 becoming 37, while the ray keeps
    // the exact value.
    beam.nature->setAttackAngle(static_cast<int>(beam.angle));
    if (const ActionFiredBulletsInfo* step = findVolley(volleyId())) beam.nature->setBulletId(step->getBulletId());
    const auto* display = armature ? armature->getDisplay() : nullptr;
    const engine::Rect slot = display ? display->getSlotBoundingBox(kAttackSlot) : engine::Rect();
    // A missing armature gives an empty rectangle and ends here too. Going on would divide by a
    // zero width or height when the pivot is worked out.
    if (slot.size.width == 0.0f || slot.size.height == 0.0f) {
        logOnce("hero:beamBox:" + getClassName(),
                getClassName() + " has no attack box (slot_attack): its beams hit no enemy");
        return false;
    }
    const float sx = getScaleX();
    const float sy = getScaleY();
    // With a negative scale the slot's right edge becomes its left one. A slot from 20 to 120 at
    // scale -1 covers -120 to -20, so the left edge is -20 - 100 = -120.
    const float left = sx >= 0.0f ? slot.origin.x * sx : slot.origin.x * sx + slot.size.width * sx;
    beam.box = engine::Rect(getPositionX() + left, getPositionY() + slot.origin.y * sy, slot.size.width, slot.size.height);
    // The box is centred on the muzzle's height, replacing the slot's own vertical place, so the
    // pivot's y comes out as one half.
    beam.box.origin.y = beam.muzzle.y - beam.box.size.height / 2.0f;
    // A box 200 wide starting at x 300 with the muzzle at x 350 gives a pivot x of 0.25. The
    // muzzle may lie outside the box, and the fraction is then below 0 or above 1.
    beam.pivot = engine::Vec2((beam.muzzle.x - beam.box.origin.x) / beam.box.size.width,
                              (beam.muzzle.y - beam.box.origin.y) / beam.box.size.height);
    beam.boxUsable = true;
    return true;
}

void RoleBaseSprite::hitEnemy(EnemyBaseSprite* enemy, float height, Beam& beam)
{
    const engine::Vec2 point = pointOverEnemy(beam.muzzle, beam.end, enemy->getPosition(), height);
    // Must be set before underAttack, which receives the same nature object. One nature serves the
    // whole beam, so each enemy hit overwrites the point of the one before.
    beam.nature->setHitPoint(point);
    beam.hit = true;
    beam.hits.push_back(enemy->getClassName());
    // The hit may end the enemy; it lives until the hit is over.
    enemy->retain();
    enemy->underAttack(beam.nature);
    enemy->release();
}

// ---------------------------------------------------------------------------------------------
// The laser

void RoleBaseSprite::fireLaser()
{
    Beam beam;
    if (aimBeam(beam)) {
        RefVector<EnemyBaseSprite>* enemies = BattleService::getInstance()->getEnemys();
        // The size is read again on each pass because a hit may change the list while it is being
        // walked.
        for (std::size_t i = 0; i < enemies->size(); ++i) {
            EnemyBaseSprite* enemy = enemies->at(i);
            if (!enemy) break;
            // Dead enemies may still be in the list and must not be hit again.
            if (enemy->getDeadth() || !enemy->collisionCheck(beam.box, beam.boxAngle, beam.pivot)) continue;
            hitEnemy(enemy, kLaserEnemyHeight, beam);
        }
    }
    // Sent even when the box is missing, so each laser shot leaves one event, with an empty hit
    // list if it touched nobody.
    emitBeam("laser", beam);
}

// ---------------------------------------------------------------------------------------------
// The superman and lightning beams

void RoleBaseSprite::hitWallOrFirstEnemy(Beam& beam)
{
    BattleService* battle = BattleService::getInstance();
    const bool facingRight = getScaleX() > 0.0f;
    // Walls are looked up in the group one above the current turn: during turn 4 only shapes of
    // group 5 can stop the beam.
    const int group = battle->getGameTurn() + 1;
    for (CollisionShape* shape : *MapService::getInstance()->getCollisionShapeArray()) {
        if (shape->getGroup() != group || shape->getUseType() <= 0) continue;
        // The side facing the hero is tested: the shape's left edge when the hero faces right, its
        // right edge when it faces left.
        const float x = facingRight ? shape->getX() : shape->getX() + shape->getWidth();
        engine::Vec2 at;
        if (!segmentsCross(beam.muzzle, beam.end, engine::Vec2(x, shape->getY()),
                           engine::Vec2(x, shape->getY() + shape->getHeight()), at))
            continue;
        beam.nature->setHitPoint(at);
        beam.hit = true;
        beam.wall = true;
        // The splash is set 15 back toward the hero and 5 up, and its last argument gives the
        // side. A beam going right that hits at x 500 splashes at 485; one going left splashes at
        // 515.
        if (beam.angle > -90.0f && beam.angle < 90.0f) {
            battle->showElementMove(engine::Vec2(at.x - kWallSplashX, at.y + kWallSplashY), kWallSplashKind, 1);
        } else {
            battle->showElementMove(engine::Vec2(at.x + kWallSplashX, at.y + kWallSplashY), kWallSplashKind, -1);
        }
    }
    // A wall takes the beam, so no enemy is tested after one was hit.
    if (beam.hit || !beam.boxUsable) return;
    // The sort stays: the battle goes on with its enemies in this order.
    RefVector<EnemyBaseSprite>* enemies = battle->getEnemys();
    // Bubble sort by ascending x. Writing the bound as pass + 1 < size keeps an empty list from
    // wrapping the unsigned size below zero.
    for (std::size_t pass = 0; pass + 1 < enemies->size(); ++pass) {
        for (std::size_t i = 0; i + 1 < enemies->size() - pass; ++i) {
            if (enemies->at(i)->getPositionX() > enemies->at(i + 1)->getPositionX()) enemies->swap(i, i + 1);
        }
    }
    for (std::size_t i = 0; i < enemies->size(); ++i) {
        EnemyBaseSprite* enemy = enemies->at(i);
        if (!enemy) break;
        if (enemy->getDeadth() || !enemy->collisionCheck(beam.box, beam.boxAngle, beam.pivot)) continue;
        hitEnemy(enemy, enemy->getContentSize().height, beam);
        // One enemy takes the whole beam: the first live one in list order whose body meets the
        // box.
        return;
    }
}

void RoleBaseSprite::fireSuperman()
{
    Beam beam;
    // The result is not needed: a wall can stop the beam without a box, and hitWallOrFirstEnemy
    // checks boxUsable itself before it looks at enemies.
    aimBeam(beam);
    hitWallOrFirstEnemy(beam);
    const bool facingRight = getScaleX() > 0.0f;
    engine::Vec2 target = beam.nature->getHitPoint();
    if (!beam.hit) {
        const float edge = facingRight ? kScreenWidth : 0.0f;
        // A beam that hit nothing aims the gun at the point where its line leaves the screen. From
        // x 360 at angle 0 the ray ends at 1060, so s is 360 / 700 and the target's x is 720.
        const float s = lineCrossing(beam.muzzle, beam.end, engine::Vec2(edge, 0.0f), engine::Vec2(edge, kScreenHeight));
        target = beam.muzzle + (beam.end - beam.muzzle) * s;
    }
    const engine::Vec2 gun = getAttPoint("superman_gun", true);
    // The angle is taken from the gun bone and not from the muzzle, so the drawn gun points at the
    // target from its own place.
    const float a = std::atan2(target.y - gun.y, target.x - gun.x);
    if (skeleton::Bone* bone = armature ? armature->getBone("superman_gun") : nullptr)
        bone->setOffsetRotation(facingRight ? -a : a + kPi);
    emitBeam("superman", beam);
}

void RoleBaseSprite::fireLightning()
{
    Beam beam;
    aimBeam(beam);
    hitWallOrFirstEnemy(beam);
    // The bone's x scale is the distance in units of 150: a hit 450 away gives 3. Without a hit
    // the scale is a fixed 8.
    const float length = beam.hit ? beam.muzzle.distance(beam.nature->getHitPoint()) / kLightningUnit : kLightningFreeScale;
    if (skeleton::Bone* bone = armature ? armature->getBone("jiguang") : nullptr) bone->setOffsetScaleX(length);
    emitBeam("lightning", beam);
}

void RoleBaseSprite::emitBeam(const char* kind, const Beam& beam) const
{
    engine::EventTap* tap = engine::EventTap::getInstance();
    // Leaves before the value list is built when nobody listens.
    if (!tap->hasSink()) return;
    engine::ValueVector hits;
    for (const std::string& key : beam.hits) hits.emplace_back(key);
    tap->emit("hero_beam", {{"kind", engine::Value(kind)},
                            {"hits", engine::Value(hits)},
                            {"wall", engine::Value(beam.wall)},
                            {"point", engine::EventTap::pointValue(beam.hit ? beam.nature->getHitPoint() : beam.end)}});
}
