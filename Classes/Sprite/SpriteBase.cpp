/*
 * Gives battle sprites their shared behaviour: playing skeleton animations, placing the body box
 * for hit tests, and moving from the battle to the object pool. A hit test reads the box from the
 * armature, places it in the parent's space and hands it to the oriented overlap test. Leaving the
 * battle runs in two steps, detaching and then filing; the awaitingPool flag carries a sprite
 * across the gap between them. The pool, the name registry, the running index and the set of
 * logged misses are static and shared by all sprites.
 */
#include "Sprite/SpriteBase.h"

#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Util/CheckMemory.h"
#include "Util/OrientedBoundingBox.h"
#include "engine/base/Log.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/animation/AnimationState.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/armature/Bone.h"
#include "skeleton/armature/Slot.h"
#include "skeleton/display/ArmatureDisplay.h"

#include <cstdio>

namespace {

const char* const kBodySlot = "slot_body";

} // namespace

ObjecPool<SpriteBase>* SpriteBase::_objecPool = new ObjecPool<SpriteBase>();
// Allocated and never deleted, so a sprite freed during program exit can still search the map in
// its destructor.
std::map<std::string, SpriteBase*>& SpriteBase::objectMap = *new std::map<std::string, SpriteBase*>();
int SpriteBase::nowIndex = SpriteBase::kFirstIndex;

SpriteBase::SpriteBase()
{
    CheckMemory::getInstance()->addObj(this);
}

SpriteBase::~SpriteBase()
{
    // No name may point at a freed sprite.
    for (auto it = objectMap.begin(); it != objectMap.end();) {
        // One sprite may be entered under several names, so the scan goes on after a match; erase
        // returns the next valid iterator.
        it = it->second == this ? objectMap.erase(it) : std::next(it);
    }
    // Disposal must come before the release, which may drop the last reference and leave nothing
    // to dispose.
    if (armature) {
        // Disposing takes the armature off its clock as well.
        armature->dispose();
        engine::safeRelease(armature);
    }
    CheckMemory::getInstance()->delObj(this);
}

void SpriteBase::setArmature(skeleton::Armature* value)
{
    engine::assignRetained(armature, value);
    // The cache is keyed by address, and a new armature could be allocated where a freed one lay.
    // Clearing it here keeps an old slot from being taken for the new armature's.
    bodySlotOwner = nullptr;
    bodySlotCache = nullptr;
}

const skeleton::Slot* SpriteBase::bodySlot() const
{
    // The sprite holds its armature, so its address names it; its slots live as long as it does.
    if (bodySlotOwner != armature) {
        // Recording the owner even when no slot is found means a missing slot is also looked up
        // only once.
        bodySlotOwner = armature;
        bodySlotCache = armature ? armature->getSlot(kBodySlot) : nullptr;
    }
    return bodySlotCache;
}

skeleton::AnimationState* SpriteBase::playAnimation(const std::string& name, const std::string& group,
                                                    float playTimes, bool force, float fadeInTime)
{
    if (!armature || armature->isDisposed()) return nullptr;
    skeleton::Animation* animation = armature->getAnimation();
    if (!force) {
        const skeleton::AnimationState* state = animation->getState(name);
        // Callers can ask for the same animation repeatedly without restarting it; null then means
        // it is still running.
        if (state && !state->isCompleted()) return nullptr;
    }
    return animation->fadeIn(name, fadeInTime, static_cast<int>(playTimes), 0, group,
                             skeleton::FadeOutMode::SameLayerAndGroup);
}

engine::Rect SpriteBase::getBoundingBox() const
{
    engine::Vec2 corner = _position;
    // With position (100, 50) and an anchor of (20, 10) points, the corner is (80, 40).
    if (!_ignoreAnchorPointForPosition) corner -= getAnchorPointInPoints();
    return engine::Rect(corner, _contentSize);
}

engine::Rect SpriteBase::getBodyBox() const
{
    if (!armature || armature->isDisposed()) return engine::Rect();
    const skeleton::ArmatureDisplay* display = armature->getDisplay();
    // Without a display the armature looks the slot up by name itself, bypassing the cached slot.
    return display ? display->getSlotBoundingBox(bodySlot()) : armature->getBoundingBox(kBodySlot);
}

bool SpriteBase::collisionCheck(const engine::Rect& rect, float angle, const engine::Vec2& anchor) const
{
    if (!armature || !isUnderAttackEnable) return false;
    const engine::Rect box = getBodyBox();
    const float w = box.size.width;
    // Zero width stands for "no box", which also covers a disposed armature, since getBodyBox
    // returns an empty rectangle for it.
    if (w == 0.0f) {
        const std::string& name = armature->getName();
        logOnce("slot:" + name, "armature " + name + " has no body box (slot_body); it cannot be hit");
        return false;
    }
    return OrientedBoundingBox::IsNodeOverlapsToNode(rect, angle, anchor, placedBody(box), _rotation, _anchorPoint);
}

engine::Rect SpriteBase::placedBody(const engine::Rect& box) const
{
    const float sx = _scaleX;
    // Mirroring swaps the edges, so the old right edge becomes the left one: a box from -10 to 30
    // at scale -1 gets left = -30 and spans -30 to 10.
    const float left = sx >= 0.0f ? box.origin.x * sx : (box.origin.x + box.size.width) * sx;
    const float bottom = box.origin.y * _scaleY;
    return engine::Rect(_position.x + left, _position.y + bottom, box.size.width, box.size.height);
}

engine::Rect SpriteBase::getBodyBoxInParent() const
{
    const engine::Rect box = getBodyBox();
    return box.size.width == 0.0f ? engine::Rect() : placedBody(box);
}

bool SpriteBase::collisionCheck(const engine::Vec2& point) const
{
    const engine::Rect box = getBodyBox();
    // Unlike the rectangle overload, this one ignores isUnderAttackEnable and logs nothing for an
    // empty box.
    return box.size.width != 0.0f && box.containsPoint(point);
}

std::string SpriteBase::getPlayName(const std::string& prefix, int n) const
{
    char number[32];
    // Two ints of up to 11 characters, two underscores and the terminator need 25 bytes. With
    // animationPcs 2, prefix "walk" and n 3 the result is "walk_2_3".
    std::snprintf(number, sizeof(number), "_%d_%d", animationPcs, n);
    return prefix + number;
}

engine::Vec2 SpriteBase::getAttPoint(const std::string& boneName, bool world) const
{
    if (!armature) return engine::Vec2::ZERO;
    const skeleton::Bone* bone = armature->getBone(boneName);
    if (!bone) {
        const std::string& name = armature->getName();
        logOnce("bone:" + name + "/" + boneName, "armature " + name + " has no bone " + boneName);
        return engine::Vec2::ZERO;
    }
    const engine::Vec2 local = bone->getGlobalPosition();
    if (!world) return local;
    // A negative x scale mirrors the offset: position (100, 50), bone (10, 20) and scale (-1, 1)
    // give (90, 70).
    return engine::Vec2(_position.x + local.x * _scaleX, _position.y + local.y * _scaleY);
}

void SpriteBase::gotoAndPlayByTime(const std::string& name, float time, float playTimes)
{
    if (armature && !armature->isDisposed()) {
        armature->getAnimation()->gotoAndPlayByTime(name, time, static_cast<int>(playTimes));
    }
}

void SpriteBase::stopAnimation(const std::string& name)
{
    if (armature && !armature->isDisposed()) armature->getAnimation()->stop(name);
}

void SpriteBase::addObject(const std::string& name, SpriteBase* sprite)
{
    if (!sprite) {
        delObject(name);
        return;
    }
    objectMap[name] = sprite;
}

void SpriteBase::delObject(const std::string& name)
{
    objectMap.erase(name);
}

SpriteBase* SpriteBase::getObjByName(const std::string& name)
{
    const auto found = objectMap.find(name);
    return found == objectMap.end() ? nullptr : found->second;
}

void SpriteBase::deleteAllObjs()
{
    // The map only borrows its sprites, so clearing it frees none of them.
    objectMap.clear();
}

void SpriteBase::assignIndex(int id)
{
    // Starting from 10000, ids 0, 5 and -1 give 10000, 5 and 10001; an explicit id leaves the
    // counter alone.
    index = id >= 1 ? id : nowIndex++;
}

std::string SpriteBase::classKey(const char* prefix, int id)
{
    char number[16];
    std::snprintf(number, sizeof(number), "%d", id);
    // A null prefix counts as empty, because building a std::string from null is undefined.
    return std::string(prefix ? prefix : "") + number;
}

void SpriteBase::putToPool(SpriteBase* sprite)
{
    _objecPool->putObjecToPool(sprite);
}

void SpriteBase::releasePool()
{
    _objecPool->releasePool();
}

std::size_t SpriteBase::getPooledCount()
{
    return _objecPool->getIdleTotal();
}

void SpriteBase::forEachPooled(const std::function<void(const SpriteBase*)>& visit)
{
    _objecPool->forEachIdle(visit);
}

void SpriteBase::resetForTest()
{
    _objecPool->resetForTest();
    objectMap.clear();
    nowIndex = kFirstIndex;
    loggedMisses().clear();
}

void SpriteBase::detachFromBattle(float reason)
{
    if (armature) DragonBoneManager::getInstance()->removeClock(armature);
    // The exact float comparison works because 7 is represented exactly and callers pass the
    // constant; a value such as 7.5 takes the removal list path.
    if (reason != kTearDownReason) BattleService::getInstance()->getRemoveArray()->pushBackOnce(this);
}

void SpriteBase::leaveBattle(float reason)
{
    // The parent may hold the last reference but the owning one; keep the sprite until it is filed.
    retain();
    detachFromBattle(reason);
    removeFromParent();
    fileOrAwait(reason);
    // Balances the retain above and stays last, so no member is touched after this reference is
    // given up.
    release();
}

void SpriteBase::fileOrAwait(float reason)
{
    if (reason == kTearDownReason) {
        // Cleared before filing, so a later fileIfAwaiting does not put the same sprite in the
        // pool twice.
        awaitingPool = false;
        putToPool(this);
    } else {
        awaitingPool = true;
    }
}

void SpriteBase::fileIfAwaiting(SpriteBase* sprite)
{
    if (!sprite || !sprite->awaitingPool) return;
    sprite->awaitingPool = false;
    putToPool(sprite);
}

bool SpriteBase::isOutOfPlay() const
{
    return awaitingPool || _objecPool->isIdle(this);
}

void SpriteBase::logOnce(const std::string& key, const std::string& message)
{
    // insert reports false for a key already present. Callers prefix their keys ("slot:", "bone:")
    // so that different kinds of miss do not silence each other.
    if (!loggedMisses().insert(key).second) return;
    // Passing the message through "%s" keeps a percent sign in an armature or bone name from being
    // read as a format.
    ENGINE_TRACE("%s", message.c_str());
}

std::set<std::string>& SpriteBase::loggedMisses()
{
    static std::set<std::string>* misses = new std::set<std::string>();
    return *misses;
}
