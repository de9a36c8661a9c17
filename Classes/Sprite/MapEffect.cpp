/*
 * Puts effect armatures on the map or on a given node. Both entry points follow the same order:
 * build makes and configures the display, the display gets its parent, then start sets it running.
 * Nothing is clocked or timed until a parent has taken the display. The class keeps no state, so
 * an effect's later life rests on its parent, its clock and its own actions.
 */
#include "Sprite/MapEffect.h"

#include "Service/Game/BattleService.h"
#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/MapService.h"
#include "Sprite/SpriteBase.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"
#include "skeleton/event/EventObject.h"

skeleton::ArmatureDisplay* MapEffect::build(const std::string& res, const engine::Vec2& at,
                                            const std::string& animation, const Options& options)
{
    DragonBoneManager* bones = DragonBoneManager::getInstance();
    // An empty name is never passed to buildArmature; it takes the same failure path as an
    // armature that cannot be built.
    skeleton::Armature* effect = res.empty() ? nullptr : bones->buildArmature(res);
    skeleton::ArmatureDisplay* display = effect ? bones->getDisplay(effect) : nullptr;
    if (!display) {
        // The key holds the resource name, so place and attach share one log entry for each name.
        SpriteBase::logOnce("map-effect:" + res, "the effect armature " + res + " cannot be built: it is left out");
        return nullptr;
    }
    display->setLocalZOrder(options.zOrder);
    // A negative scaleX mirrors the effect.
    display->setScaleX(options.scaleX);
    display->setPosition(at);
    if (options.tag != -1) display->setTag(options.tag);
    // This only selects the animation; its frames advance once start has put the armature on a
    // clock.
    effect->getAnimation()->play(animation);
    return display;
}

void MapEffect::start(skeleton::ArmatureDisplay* display, const Options& options)
{
    DragonBoneManager::getInstance()->addClock(display->getArmature(),
                                               static_cast<DragonBoneManager::EM_CLOCK_TYPE>(options.clock));
    // The delay is an action on the display, counted apart from the armature's clock and the
    // animation's length: with 1.0 an animation of 1.5 s is cut off after 1 s. Zero or a negative
    // value adds no removal.
    if (options.seconds > 0.0f) {
        display->runAction(
            engine::Sequence::create(engine::DelayTime::create(options.seconds), engine::RemoveSelf::create()));
    }
    if (options.completionToBattle) {
        display->getArmatureEventDispatcher()->setEnabled(true);
        display->getArmatureEventDispatcher()->addCustomEventListener(
            skeleton::EventObject::COMPLETE,
            [](engine::EventCustom* event) { BattleService::getInstance()->animationEventHandler(event); });
    }
}

skeleton::ArmatureDisplay* MapEffect::place(const std::string& res, const engine::Vec2& at,
                                            const std::string& animation, const Options& options)
{
    skeleton::ArmatureDisplay* display = build(res, at, animation, options);
    // The map is asked only when there is a display, and if it refuses, start is skipped and the
    // armature never goes on a clock.
    if (!display || !MapService::getInstance()->addChildToMap(display)) return nullptr;
    start(display, options);
    return display;
}

skeleton::ArmatureDisplay* MapEffect::attach(engine::Node* parent, const std::string& res, const engine::Vec2& at,
                                             const std::string& animation, const Options& options)
{
    skeleton::ArmatureDisplay* display = build(res, at, animation, options);
    if (!display) return nullptr;
    // The parent is used unchecked, so it must not be null.
    parent->addChild(display);
    start(display, options);
    return display;
}
