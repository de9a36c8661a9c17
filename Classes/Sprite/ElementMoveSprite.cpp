/*
 * Builds, revives and retires the elements that carry a skeleton. init runs once per object,
 * resetState opens each life of a reused one and endLife closes it, taking down the clock, the
 * body and the visibility of that life. Elements with another layout can call buildSkeleton
 * directly in place of init, and endLife's flag decides whether the node also leaves its parent.
 */
#include "Sprite/ElementMoveSprite.h"

#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Trigger/DropElementVO.h"
#include "engine/physics/PhysicsBody.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"

namespace {

const engine::Vec2 kDisplayAt(5.0f, 5.0f);
const engine::Size kContentSize(21.0f, 21.0f);
constexpr int kZOrder = 250;

} // namespace

bool ElementMoveSprite::buildSkeleton(const std::string& name, const engine::Vec2& displayAt)
{
    DragonBoneManager* bones = DragonBoneManager::getInstance();
    skeleton::Armature* built = bones->buildArmature(name);
    // The display is asked for only when the build succeeded, so both failures end in the same
    // logged false.
    skeleton::ArmatureDisplay* display = built ? bones->getDisplay(built) : nullptr;
    if (!display) {
        logOnce("element-skeleton:" + name, "element skeleton " + name + " cannot be built");
        return false;
    }
    setArmature(built);
    display->setScale(1.0f);
    display->setPosition(displayAt);
    addChild(display);
    return true;
}

bool ElementMoveSprite::init(const char* name)
{
    // The order counts: the layer is initialised before buildSkeleton adds a child to it, and a
    // null name is refused before it would be turned into a std::string.
    if (!engine::Layer::init() || !name || !buildSkeleton(name, kDisplayAt)) return false;
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setIgnoreAnchorPointForPosition(false);
    setContentSize(kContentSize);
    setLocalZOrder(kZOrder);
    group = BattleService::getInstance()->getGameTurn();
    return true;
}

void ElementMoveSprite::resetState(const DropElementVO& vo)
{
    // An earlier life's pending end (a collection's delayed destroy) must not end this one.
    unscheduleAllCallbacks();
    stopAllActions();
    if (getPhysicsBody()) setPhysicsBody(nullptr);
    isUI = isBalloon = isWeapon = isFenshen = false;
    DropElementSprite::resetState(vo);
    if (armature) {
        DragonBoneManager::getInstance()->addClock(armature, DragonBoneManager::CLOCK_ENEMY);
        skeleton::Animation* animation = armature->getAnimation();
        animation->reset();
        std::string name = vo.animationName;
        const std::vector<std::string>& names = animation->getAnimationNames();
        // An explicit name wins over the index. With the names {a, b} and no explicit one, index 1
        // plays b, while -1 or 2 leaves the name empty and no animation starts.
        if (name.empty() && vo.animationIndex >= 0 && static_cast<std::size_t>(vo.animationIndex) < names.size())
            name = names[static_cast<std::size_t>(vo.animationIndex)];
        if (!name.empty()) playAnimation(name, "normal", -1.0f, false, -1.0f);
        if (skeleton::ArmatureDisplay* display = armature->getDisplay()) {
            display->setOpacity(255);
            // The display is a node of its own, so the stopAllActions above does not reach actions
            // running on it.
            display->stopAllActions();
        }
    }
    animationIndex = vo.animationIndex;
    elementType = vo.elementType;
    speedY = 0.0f;
    isBodySprite = isGold = false;
    setVisible(true);
}

void ElementMoveSprite::destroy(float reason)
{
    endLife(reason, false);
}

void ElementMoveSprite::endLife(float reason, bool leaveParent)
{
    // An element already out of play stops here, so a second destroy does not detach or file it
    // again.
    if (isOutOfPlay()) return;
    // Held until the last line, because leaving the parent can drop a reference while members are
    // still in use.
    retain();
    unscheduleAllCallbacks();
    stopAllActions();
    // The body leaves the world with it; an idle element in the pool must not go on colliding.
    if (getPhysicsBody()) setPhysicsBody(nullptr);
    detachFromBattle(reason);
    setVisible(false);
    if (leaveParent) removeFromParent();
    fileOrAwait(reason);
    release();
}
