#pragma once

#include "skeleton/data/AnimationData.h"

#include <rapidjson/document.h>

#include <cstddef>
#include <memory>
#include <string>

namespace skeleton {

class ArmatureData;

// Reads one animation object of a skeleton file: "duration" in frames, "playTimes" (default 1,
// 0 loops), "fadeInTime" in seconds, an event track "frame" (frames with "duration", "events"
// [{"name"}], "event" and "sound") and bone timelines "bone" [{"name", "translateFrame",
// "rotateFrame", "scaleFrame"}] whose frames carry "duration" and "x"/"y" or "rotate" (degrees).
class AnimationDataParser {
public:
    // An animation with more events (frame and sound events together) is refused: every loop an
    // advance passes raises each of them.
    static constexpr std::size_t kMaxEvents = 256;

    // A new animation, or null with `error` set. Timelines of bones the armature lacks are skipped.
    static std::unique_ptr<AnimationData> parse(const rapidjson::Value& value, const ArmatureData& armature,
                                                float scale, std::string& error);

private:
    static bool readEvents(const rapidjson::Value& value, AnimationData& animation, std::string& error);
    static void readBoneTimeline(const rapidjson::Value& value, AnimationData& animation, float scale);
    static void readFrames(const rapidjson::Value* frames, float frameRate, Timeline& timeline,
                           const char* firstKey, const char* secondKey, float fallback, float firstFactor,
                           float secondFactor);
};

} // namespace skeleton
