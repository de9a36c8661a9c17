#include "Sprite/MapEffect.h"

#include "Service/Game/DragonBoneManager.h"
#include "Service/Game/MapService.h"
#include "Sprite/SpriteBase.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "skeleton/animation/Animation.h"
#include "skeleton/armature/Armature.h"
#include "skeleton/display/ArmatureDisplay.h"

skeleton::ArmatureDisplay* MapEffect::place(const std::string& res, const engine::Vec2& at,
                                            const std::string& animation, const Options& options)
{
    DragonBoneManager* bones = DragonBoneManager::getInstance();
    skeleton::Armature* effect = res.empty() ? nullptr : bones->buildArmature(res);
    skeleton::ArmatureDisplay* display = effect ? bones->getDisplay(effect) : nullptr;
    if (!display) {
        SpriteBase::logOnce("map-effect:" + res, "the effect armature " + res + " cannot be built: it is left out");
        return nullptr;
    }
    display->setLocalZOrder(options.zOrder);
    display->setScaleX(options.scaleX);
    display->setPosition(at);
    effect->getAnimation()->play(animation);
    if (!MapService::getInstance()->addChildToMap(display)) return nullptr;
    bones->addClock(effect, static_cast<DragonBoneManager::EM_CLOCK_TYPE>(options.clock));
    if (options.seconds > 0.0f) {
        display->runAction(
            engine::Sequence::create(engine::DelayTime::create(options.seconds), engine::RemoveSelf::create()));
    }
    return display;
}
