// The death motion of an enemy: the corpse flies, falls or stays pinned by its dead type, the
// effects follow the wound, and a corpse fallen below the screen leaves the battle.
#include "Sprite/EnemyBaseSprite.h"

#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/MapService.h"
#include "Service/Game/SoundService.h"
#include "Sprite/MapEffect.h"
#include "Sprite/ObstaclesBase.h"
#include "engine/widgets/ParticleSystem.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/armature/Bone.h"
#include "skeleton/display/ArmatureDisplay.h"

#include <cmath>

namespace {

constexpr double kRadians = 3.14159265358979323846 / 180.0;
// Speeds in this motion are given per sixtieth of a second. Dividing dt by this value gives the
// number of such frames, so a dt of 1/30 moves the corpse two frames' worth.
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kScreenWidth = 720.0f;
constexpr float kFlightSpeed = 15.0f;
constexpr float kFallenY = -36.0f;
const char* const kSawEffect = "siwnag";

constexpr float kRadiansToDegrees = 57.29578f;

// The bone's world rotation in degrees (the skeleton keeps radians).
float degreesOf(const skeleton::Bone& bone)
{
    return bone.getGlobalRotation() * kRadiansToDegrees;
}

float boneRotation(const skeleton::Armature* armature, const char* name)
{
    const skeleton::Bone* bone = armature ? armature->getBone(name) : nullptr;
    return bone ? degreesOf(*bone) : 0.0f;
}

} // namespace

// Finds where the wound is now from the polar offset that placeDeathBullet stored between the bone
// and the hit. The bone's present rotation turns that offset: a stored angle of 90 with the bone
// at 30 and a scale of 1 gives 90 - 30 + 360 = 420, brought back to 60. Without the bone the
// corpse's own position serves as the wound.
engine::Vec2 EnemyBaseSprite::woundPoint() const
{
    const skeleton::Bone* bone = armature ? armature->getBone("bulletBone") : nullptr;
    if (!bone) return getPosition();
    const float sx = getScaleX();
    double a = hitBoneAngle - degreesOf(*bone) * sx + 360.0;
    if (a > 360.0) a -= 360.0;
    const engine::Vec2 b = bone->getGlobalPosition();
    return engine::Vec2(static_cast<float>(getPositionX() + std::cos(a * kRadians) * hitBoneDistance +
                                           (b.x - hitBonePoint.x) * sx),
                        static_cast<float>(getPositionY() + std::sin(a * kRadians) * hitBoneDistance + b.y));
}

void EnemyBaseSprite::deadMove(float dt)
{
    const float frames = dt / kFrame;
    const float sx = getScaleX();
    const bool hasBulletBone = armature && armature->getBone("bulletBone");
    // Taken before the corpse moves, so the stuck bullet and the bleeding are placed from the
    // position at the start of this step.
    const engine::Vec2 wound = woundPoint();
    if (stuckDisplay && hasBulletBone) {
        stuckDisplay->setPosition(wound);
        // The hit angle is turned the other way for a corpse with a positive scale: with hitAngle
        // 30 and the bone at 10 the rotation is 10 + 330 = 340, while a scale of -1 gives (10 +
        // 30) * -1 = -40.
        const float turn = sx > 0.0f ? 360.0f - hitAngle : hitAngle;
        stuckDisplay->setRotation((boneRotation(armature, "bulletBone") + turn) * sx);
    }
    switch (deadType) {
    case 1:
    case 4:
        followBleed(wound);
        flingStep(frames);
        break;
    case 2:
        followWound();
        flingStep(frames);
        break;
    case 5:
    case 6:
        flightStep(frames, wound);
        if (deadType == 5 && splitArmature) splitHeadStep();
        break;
    case 7:
    case 10:
        followWound();
        break;
    // The vertical step is flySpeedY + 23, so the corpse rises until flySpeedY has sunk below -23
    // and falls from then on.
    case 16:
        flySpeedY -= 1.0f;
        setPosition(getPositionX() - frames * flySpeedX * sx, getPositionY() + (flySpeedY + 23.0f) * frames);
        break;
    case 26:
        flySpeedY -= 0.5f;
        setPositionY(getPositionY() + flySpeedY * frames);
        break;
    default:
        break;
    }
    // The corpse's position is relative to the map, so the map's own offset is added before the
    // comparison with the lower limit.
    if (getPositionY() + MapService::getInstance()->getMapPosition().y < kFallenY) destroy(0.0f);
}

void EnemyBaseSprite::followBleed(const engine::Vec2& wound)
{
    if (!bleedEffect || !armature || !armature->getBone("bulletBone")) return;
    bleedEffect->setPosition(wound);
    const float r = boneRotation(armature, "bulletBone");
    bleedEffect->setAngle(getScaleX() > 0.0f ? std::fabs(r) : r + 180.0f);
}

// Types 2, 7 and 10 have their wound effect as a child of the corpse, so the head bone's
// coordinates are used without adding the corpse's position. The shift of 20 matches the one
// headBloodAtHead starts with.
void EnemyBaseSprite::followWound()
{
    const skeleton::Bone* head = armature ? armature->getBone("touBone") : nullptr;
    if (!woundEffect || !head || !armature->getBone("bulletBone")) return;
    const engine::Vec2 at = head->getGlobalPosition();
    woundEffect->setPosition(at.x + 20.0f, at.y);
    woundEffect->setRotation(degreesOf(*head));
}

// Pushes the corpse along hitAngle while fallSpeed builds up against it. With hitAngle 90 and
// fallSpeed 0, the first frame lifts it by 6 - 0.1 = 5.9. The height is tested before the step, so
// the corpse comes to rest at the first position below standPoint.y.
void EnemyBaseSprite::flingStep(float frames)
{
    if (getPositionY() < standPoint.y) return;
    fallSpeed -= 0.1f * frames;
    const double radians = hitAngle * kRadians;
    setPosition(static_cast<float>(getPositionX() + std::cos(radians) * 3.0 * frames),
                static_cast<float>(getPositionY() + std::sin(radians) * 6.0 * frames + fallSpeed * frames));
}

void EnemyBaseSprite::flightStep(float frames, const engine::Vec2& wound)
{
    if (pinned) return;
    const float half = getContentSize().width * 0.5f;
    // The flight ends when the corpse's edge meets the screen's side. A corpse 100 wide with
    // flyAngle below 90 flies while x is under 720 - 50 = 670; otherwise it flies while x is above
    // 50.
    const bool flying = flyAngle < 90.0f ? getPositionX() < kScreenWidth - half : getPositionX() > half;
    if (flying) {
        const double radians = flyAngle * kRadians;
        setPosition(static_cast<float>(getPositionX() + std::cos(radians) * kFlightSpeed * frames),
                    static_cast<float>(getPositionY() + std::sin(radians) * kFlightSpeed * frames));
    } else {
        SoundService* sound = SoundService::getInstance();
        if (loopSoundId >= 0) sound->stopEffect(loopSoundId);
        loopSoundId = -1;
        sound->playEffect(deadType == 5 ? "dead_5_2" : "dead_6_2", false);
        // From here on the early return skips the whole step, so the landing sound plays once and
        // the bleeding is left where this call puts it.
        pinned = true;
    }
    followBleed(wound);
}

void EnemyBaseSprite::splitHeadStep()
{
    skeleton::ArmatureDisplay* display = splitArmature->getDisplay();
    const skeleton::Bone* head = splitArmature->getBone("touBone");
    const float sx = getScaleX();
    if (woundEffect && head) {
        // For type 5 splitHead put the wound effect on the map, not in the corpse. The bone's x
        // therefore has to be mirrored by hand and the offset added.
        const engine::Vec2 at = head->getGlobalPosition();
        woundEffect->setPosition(at.x * sx + splitOffset.x, at.y + splitOffset.y);
        woundEffect->setRotation(degreesOf(*head) + (sx > 0.0f ? 0.0f : 180.0f));
    }
    const ObstaclesBase* saw = BattleService::getInstance()->getSawObs();
    if (BattleService::getInstance()->getGameMode() != GAME_MODE_SAW || !saw || !display) return;
    engine::Rect box = display->getSlotBoundingBox("slot_body");
    box.origin += splitOffset;
    if (!box.intersectsRect(saw->getBoundingBox())) return;
    playSawDeath(display->getPosition());
    display->setVisible(false);
    display->removeFromParent();
    // Clearing the pointer keeps deadMove from calling this step again for a display that has left
    // the map.
    splitArmature = nullptr;
}

void EnemyBaseSprite::playSawDeath(const engine::Vec2& at)
{
    SoundService::getInstance()->playEffect("escape_saw_2", false);
    MapEffect::place(kSawEffect, at, "wait_1_1", {250, 1.0f, 1.0f, DragonBoneManager::CLOCK_ROLE});
}

void EnemyBaseSprite::sawDead()
{
    // Corpses of these dead types are left as they are by the saw. For the others sawKilled lets
    // the effect and the removal happen once.
    static const int ignored[] = {3, 11, 12, 14, 15, 17, 18, 19};
    for (int kind : ignored) {
        if (deadType == kind) return;
    }
    if (sawKilled) return;
    playSawDeath(getPosition());
    destroy(0.0f);
    sawKilled = true;
}
