/*
 * Runs a pooled one-shot effect whose life is driven by its own animation. initPuff builds the
 * armature and hooks its end events once per object, and resetState then places, clocks and plays
 * it for each use. When an end event arrives, destroy takes it off the clock and the map and
 * returns it to the pool, ready for the next resetState.
 */
#include "Sprite/GreySprite.h"

#include "Service/Game/DragonBoneManager.h"
#include "Trigger/BattleLink.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"
#include "skeleton/event/EventObject.h"

namespace {

constexpr int kDisplayZOrder = 30;
constexpr int kZOrder = 200;

} // namespace

void GreySprite::loadTex()
{
    DragonBoneManager::getInstance()->loadDragonBoneRes("effect/huichen_1/huichen_1", kSkeleton);
}

GreySprite* GreySprite::create(const std::string&)
{
    auto* puff = new GreySprite();
    if (puff->initPuff()) return puff;
    puff->release();
    return nullptr;
}

bool GreySprite::initPuff()
{
    if (!engine::Layer::init()) return false;
    DragonBoneManager* bones = DragonBoneManager::getInstance();
    skeleton::Armature* built = bones->buildArmature(kSkeleton);
    skeleton::ArmatureDisplay* display = bones->getDisplay(built);
    if (!display) return false;
    setArmature(built);
    addChild(display, kDisplayZOrder);
    display->getArmatureEventDispatcher()->setEnabled(true);
    // A repeating animation reports LOOP_COMPLETE after each pass, so listening to both events
    // ends the puff after one pass, whether or not the animation repeats.
    for (const char* end : {skeleton::EventObject::COMPLETE, skeleton::EventObject::LOOP_COMPLETE}) {
        display->getArmatureEventDispatcher()->addCustomEventListener(
            end, [this](engine::EventCustom* event) { animationEventHandler(event); });
    }
    setLocalZOrder(kZOrder);
    return true;
}

GreySprite* GreySprite::getForPool(int index, float x, float y)
{
    GreySprite* puff = takeFromPool<GreySprite>(CLAZZ);
    if (puff) puff->resetState(index, x, y);
    return puff;
}

void GreySprite::resetState(int index, float x, float y)
{
    setPosition(x, y);
    if (armature) {
        DragonBoneManager::getInstance()->addClock(armature, DragonBoneManager::CLOCK_UI);
        const std::vector<std::string>& names = armature->getAnimation()->getAnimationNames();
        // The sign is tested before the cast, since -1 as a size_t would be a huge number. With
        // three names, 0 to 2 play and 3 or -1 starts nothing, though the puff still goes on the
        // map.
        if (index >= 0 && static_cast<std::size_t>(index) < names.size())
            playAnimation(names[static_cast<std::size_t>(index)], "normal", -1.0f, false, -1.0f);
    }
    BattleLink::get().addChildToMap(this);
}

void GreySprite::animationEventHandler(engine::EventCustom*)
{
    destroy(0.0f);
}

void GreySprite::destroy(float)
{
    // A further end event for a puff already out of play stops here, so it is not put in the pool
    // twice.
    if (isOutOfPlay()) return;
    // This extra reference keeps the object alive until the last line, whatever references the
    // pool and the parent drop in between.
    retain();
    if (armature) DragonBoneManager::getInstance()->removeClock(armature);
    putToPool(this);
    removeFromParent();
    release();
}
