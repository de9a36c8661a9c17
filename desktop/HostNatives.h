#pragma once

#include "platform/HostValue.h"

#include <rapidjson/document.h>

#include <map>
#include <string>
#include <vector>

// The natives of com.dolvek.service.JniService as the desktop host calls them: each hands its
// effect to the game's bridge exactly as the exported JNI function does (from the engine thread,
// so it acts at once; the success natives schedule their callback for the next frame).
struct NativeCall {
    std::string name;
    std::vector<platform::HostValue> args;
};

// Builds a call of the native `name` from JSON arguments (an array, or null for none), checked
// against the native's parameters. False with a message in `error` for an unknown native or
// arguments that do not fit. getUMengVersion is an answer, not an effect, and is refused.
bool parseNativeCall(const std::string& name, const rapidjson::Value* args, NativeCall& out, std::string& error);

// Prints the event "native" (name, args), then performs the native.
void performNative(const NativeCall& call);

// Natives due at later frames, kept in the order they were added for each frame.
class NativeSchedule {
public:
    void add(long frame, NativeCall call);
    // Performs, in order, every native due at or before `frame`.
    void runDue(long frame);
    std::size_t pendingCount() const { return _due.size(); }

private:
    std::multimap<long, NativeCall> _due;
};
