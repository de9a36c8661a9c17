#pragma once

#include "engine/scene/Node.h"

#include <functional>
#include <string>

// The short-lived marker of one effect started through SoundService::checkAndPlayEffect. It is
// never added to a scene: its creator runs its enter operation, which schedules destoryObject
// once, 0.2 s later; destoryObject hands the object to its callback (the service's
// removeEffectObject), which runs its exit operation and drops it.
class SoundObject : public engine::Node {
public:
    using Callback = std::function<void(SoundObject* object)>;

    // How long an effect name stays guarded, in seconds.
    static constexpr float kGuardSeconds = 0.2f;

    // A new object from the release pool whose enter operation has already run; the callback is
    // copied and runs at most once.
    static SoundObject* createSoundObject(const std::string& name, Callback callback);

    const std::string& getName() const { return _soundName; }

    void onEnter() override;
    void onExit() override;
    // Hands the object to its callback (once); the scheduler keeps it alive during the call.
    void destoryObject(float dt);

private:
    SoundObject(const std::string& name, Callback callback);

    std::string _soundName;
    Callback _callback;
};
