/*
 * Turns one JSON animation object into an AnimationData, with event and keyframe times counted in
 * whole frames and then divided by the armature's frame rate to give seconds. The entry point
 * checks the name and duration, builds the object and lets the event and bone readers fill it,
 * both taking the rate from that object. The armature must have its bones by then, because they
 * decide which timelines are kept. A failure returns null with the error text set, and the
 * half-filled animation is freed with its unique_ptr.
 */
#include "skeleton/parser/AnimationDataParser.h"

#include "skeleton/data/ArmatureData.h"
#include "skeleton/parser/JsonValues.h"

#include <algorithm>

namespace skeleton {

namespace {

// The length of one frame entry in frames: 1 when not given; a negative length counts as 0, so
// frame times never run backwards (their sums are kept in 64 bits).
long long frameDuration(const rapidjson::Value& entry)
{
    return std::max(0, json::getInt(entry, "duration", 1));
}

} // namespace

std::unique_ptr<AnimationData> AnimationDataParser::parse(const rapidjson::Value& value, const ArmatureData& armature,
                                                          float scale, std::string& error)
{
    const std::string name = json::getString(value, "name");
    if (name.empty()) {
        error = "an animation of armature \"" + armature.getName() + "\" has no name";
        return nullptr;
    }
    const int frameCount = json::getInt(value, "duration", 0);
    if (frameCount < 0) {
        error = "animation \"" + name + "\" has a negative duration";
        return nullptr;
    }
    auto animation = std::make_unique<AnimationData>(name, frameCount, armature.getFrameRate());
    animation->setPlayTimes(json::getInt(value, "playTimes", 1));
    animation->setFadeInTime(json::getFloat(value, "fadeInTime", 0.0f));
    if (!readEvents(value, *animation, error)) return nullptr;
    if (const rapidjson::Value* bones = json::getArray(value, "bone")) {
        for (const rapidjson::Value& bone : bones->GetArray()) {
            // A timeline for an unknown bone is dropped without failing the animation, unlike a
            // slot on an unknown bone, which makes SkeletonDataParser refuse the file.
            if (armature.getBoneIndex(json::getString(bone, "name")) < 0) continue;
            readBoneTimeline(bone, *animation, scale);
        }
    }
    return animation;
}

bool AnimationDataParser::readEvents(const rapidjson::Value& value, AnimationData& animation, std::string& error)
{
    const rapidjson::Value* frames = json::getArray(value, "frame");
    if (!frames) return true;
    long long frame = 0;
    for (const rapidjson::Value& entry : frames->GetArray()) {
        // An entry starts at the sum of the durations before it: durations 5, none, -3 and 4 start
        // at frames 0, 5, 6 and 6. At 24 frames a second the second entry is at 5 / 24, about
        // 0.208 s. Dividing the whole count instead of adding up seconds keeps rounding errors
        // from piling up.
        const float time = animation.getFrameRate() > 0.0f ? static_cast<float>(frame) / animation.getFrameRate() : 0.0f;
        if (const rapidjson::Value* events = json::getArray(entry, "events")) {
            for (const rapidjson::Value& event : events->GetArray()) {
                const std::string name = json::getString(event, "name");
                if (!name.empty()) animation.addEvent({time, EventFrameKind::Frame, name});
            }
        }
        const std::string single = json::getString(entry, "event");
        // "events" and "event" may both appear in one entry; each adds its own event at the same
        // time, even when the names match.
        if (!single.empty()) animation.addEvent({time, EventFrameKind::Frame, single});
        const std::string sound = json::getString(entry, "sound");
        if (!sound.empty()) animation.addEvent({time, EventFrameKind::Sound, sound});
        // Tested after each entry, so an overlong track stops early; exactly kMaxEvents events
        // still pass.
        if (animation.getEvents().size() > kMaxEvents) {
            error = "animation \"" + animation.getName() + "\" has more than " + std::to_string(kMaxEvents) + " events";
            return false;
        }
        frame += frameDuration(entry);
    }
    return true;
}

void AnimationDataParser::readBoneTimeline(const rapidjson::Value& value, AnimationData& animation, float scale)
{
    BoneTimelineData timeline;
    timeline.boneName = json::getString(value, "name");
    const float rate = animation.getFrameRate();
    // Translations turn y upwards like every other position of the file.
    readFrames(json::getArray(value, "translateFrame"), rate, timeline.translate, "x", "y", 0.0f, scale, -scale);
    // A rotation has one value, so the null second key makes readFrames store 0 as the second; 90
    // degrees becomes about 1.571 radians.
    readFrames(json::getArray(value, "rotateFrame"), rate, timeline.rotate, "rotate", nullptr, 0.0f,
               json::kRadiansPerDegree, 1.0f);
    // Scales are ratios: the file scale does not apply to them, and a missing "x" or "y" means 1,
    // not 0.
    readFrames(json::getArray(value, "scaleFrame"), rate, timeline.scale, "x", "y", 1.0f, 1.0f, 1.0f);
    if (timeline.translate.empty() && timeline.rotate.empty() && timeline.scale.empty()) return;
    animation.addBoneTimeline(std::move(timeline));
}

void AnimationDataParser::readFrames(const rapidjson::Value* frames, float frameRate, Timeline& timeline,
                                     const char* firstKey, const char* secondKey, float fallback, float firstFactor,
                                     float secondFactor)
{
    // A missing track leaves the timeline empty, which readBoneTimeline relies on to drop bones
    // without keyframes.
    if (!frames || frameRate <= 0.0f) return;
    long long frame = 0;
    for (const rapidjson::Value& entry : frames->GetArray()) {
        const float first = json::getFloat(entry, firstKey, fallback) * firstFactor;
        const float second = secondKey ? json::getFloat(entry, secondKey, fallback) * secondFactor : 0.0f;
        timeline.addKeyframe(static_cast<float>(frame) / frameRate, first, second);
        frame += frameDuration(entry);
    }
}

} // namespace skeleton
