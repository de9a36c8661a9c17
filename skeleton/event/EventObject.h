#pragma once

#include <string>

namespace skeleton {

class Armature;
class AnimationState;

// One event an armature raises while its clock advances it. Keeps its animation state alive
// (a handler may reset the animation that raised it). Handlers get it by reference for the
// length of the call.
class EventObject {
public:
    // Event types, the names listeners subscribe to.
    static const char* const START;
    static const char* const LOOP_COMPLETE;
    static const char* const COMPLETE;
    static const char* const FADE_IN_COMPLETE;
    static const char* const FADE_OUT_COMPLETE;
    static const char* const FRAME_EVENT;
    static const char* const SOUND_EVENT;

    EventObject(std::string type, Armature* armature, AnimationState* state, std::string name = "");
    EventObject(const EventObject& other);
    EventObject& operator=(const EventObject& other);
    ~EventObject();

    const std::string& getType() const { return _type; }
    // The frame or sound event's name; "" for the other types.
    const std::string& getName() const { return _name; }
    // Not owned; alive while the handler runs.
    Armature* getArmature() const { return _armature; }
    AnimationState* getAnimationState() const { return _state; }
    // Name of the animation whose state raised the event.
    const std::string& getAnimationName() const;

private:
    std::string _type;
    std::string _name;
    Armature* _armature;
    AnimationState* _state;
};

} // namespace skeleton
