/*
 * Holds a sound name for kGuardSeconds and then reports to the callback given at creation; onEnter
 * starts that timer and onExit cancels it.
 */
#include "Service/Game/SoundObject.h"

namespace {

const char* const kDestroyKey = "SoundObject.destoryObject";

} // namespace

SoundObject::SoundObject(const std::string& name, Callback callback) : _soundName(name), _callback(std::move(callback))
{
}

SoundObject* SoundObject::createSoundObject(const std::string& name, Callback callback)
{
    auto* object = new SoundObject(name, std::move(callback));
    object->autorelease();
    object->onEnter();
    return object;
}

void SoundObject::onEnter()
{
    engine::Node::onEnter();
    scheduleOnce([this](float dt) { destoryObject(dt); }, kGuardSeconds, kDestroyKey);
}

void SoundObject::onExit()
{
    unschedule(kDestroyKey);
    engine::Node::onExit();
}

void SoundObject::destoryObject(float)
{
    // Moved out first, so a second call finds no callback and the call may drop references to this
    // object.
    Callback callback = std::move(_callback);
    _callback = nullptr;
    if (callback) callback(this);
}
