/*
 * Sets up a balloon from its skeleton, readies it for each life with random throw numbers, and
 * lifts it while isFly is set. resetState clears isFly and dead, so a reused balloon neither rises
 * nor counts as burst. onDead plays the ending and leaves destroy to a delayed callback.
 */
#include "Sprite/ElementBalloonSprite.h"

#include "Dao/DictionaryDao.h"
#include "Service/Game/SoundService.h"
#include "Trigger/BattleLink.h"
#include "Trigger/DropElementVO.h"
#include "Util/UtilMath.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"

namespace {

constexpr int kZOrder = 101;
constexpr float kHeadShotFactor = 1.5f;
constexpr const char* kDeadKey = "ElementBalloonSprite::dead";

} // namespace

DYNAMIC_CLASS_REGISTER(ElementBalloonSprite, ElementBalloonSprite::CLAZZ, [](const std::string& key) -> engine::Ref* {
    return ElementBalloonSprite::createInstance(key);
});

ElementBalloonSprite* ElementBalloonSprite::createInstance(const std::string&)
{
    auto* balloon = new ElementBalloonSprite();
    if (balloon->init("balloon_1")) return balloon;
    delete balloon;
    return nullptr;
}

void ElementBalloonSprite::resetState(const DropElementVO& vo)
{
    ElementMoveSprite::resetState(vo);
    if (armature && armature->getDisplay()) armature->getDisplay()->setPosition(60.0f, 80.0f);
    group = BattleLink::get().gameTurn() + 1;
    setContentSize(engine::Size(120.0f, 160.0f));
    setLocalZOrder(kZOrder);
    // The pick-ups' throw numbers.
    moveSpeed = static_cast<float>(UtilMath::getRandInRange(60, 99)) / 10.0f;
    // The draw gives 6.0 to 9.9; a head shot raises that to 9.0 to 14.85.
    if (vo.isHeadShot) moveSpeed *= kHeadShotFactor;
    speedY = static_cast<float>(UtilMath::getRandInRange(100, 109)) / 10.0f;
    moveAngle = vo.elementType == DropElementVO::ELEMENT_TYPE_LEFT ? 120.0f : 60.0f;
    isBalloon = true;
    isFly = false;
    dead = false;
}

void ElementBalloonSprite::move(float dt)
{
    if (!isFly) return;
    const float rise = DictionaryDao::getInstance()->findInfoFloatValue("balloonFlySpeed");
    // rise is the distance for one kFrame, so a step of twice that length lifts the balloon twice
    // as far.
    setPositionY(getPositionY() + rise * dt / kFrame);
}

void ElementBalloonSprite::onDead()
{
    // A second call would restart the animation and the sound while the first ending is still
    // pending.
    if (dead) return;
    dead = true;
    playAnimation("dead_1_1", "normal", -1.0f, false, -1.0f);
    SoundService::getInstance()->playEffect("balloon_1", false);
    scheduleOnce([this](float) { destroy(0.0f); }, kDeadSeconds, kDeadKey);
}
