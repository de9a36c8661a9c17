#include "skeleton/parser/AnimationDataParser.h"

#include "skeleton/data/ArmatureData.h"
#include "skeleton/parser/JsonValues.h"

namespace skeleton {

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
    readEvents(value, *animation);
    if (const rapidjson::Value* bones = json::getArray(value, "bone")) {
        for (const rapidjson::Value& bone : bones->GetArray()) {
            if (armature.getBoneIndex(json::getString(bone, "name")) < 0) continue;
            readBoneTimeline(bone, *animation, scale);
        }
    }
    return animation;
}

void AnimationDataParser::readEvents(const rapidjson::Value& value, AnimationData& animation)
{
    const rapidjson::Value* frames = json::getArray(value, "frame");
    if (!frames) return;
    int frame = 0;
    for (const rapidjson::Value& entry : frames->GetArray()) {
        const float time = animation.getFrameRate() > 0.0f ? static_cast<float>(frame) / animation.getFrameRate() : 0.0f;
        if (const rapidjson::Value* events = json::getArray(entry, "events")) {
            for (const rapidjson::Value& event : events->GetArray()) {
                const std::string name = json::getString(event, "name");
                if (!name.empty()) animation.addEvent({time, EventFrameKind::Frame, name});
            }
        }
        const std::string single = json::getString(entry, "event");
        if (!single.empty()) animation.addEvent({time, EventFrameKind::Frame, single});
        const std::string sound = json::getString(entry, "sound");
        if (!sound.empty()) animation.addEvent({time, EventFrameKind::Sound, sound});
        frame += json::getInt(entry, "duration", 1);
    }
}

void AnimationDataParser::readBoneTimeline(const rapidjson::Value& value, AnimationData& animation, float scale)
{
    BoneTimelineData timeline;
    timeline.boneName = json::getString(value, "name");
    const float rate = animation.getFrameRate();
    // Translations turn y upwards like every other position of the file.
    readFrames(json::getArray(value, "translateFrame"), rate, timeline.translate, "x", "y", 0.0f, scale, -scale);
    readFrames(json::getArray(value, "rotateFrame"), rate, timeline.rotate, "rotate", nullptr, 0.0f,
               json::kRadiansPerDegree, 1.0f);
    readFrames(json::getArray(value, "scaleFrame"), rate, timeline.scale, "x", "y", 1.0f, 1.0f, 1.0f);
    if (timeline.translate.empty() && timeline.rotate.empty() && timeline.scale.empty()) return;
    animation.addBoneTimeline(std::move(timeline));
}

void AnimationDataParser::readFrames(const rapidjson::Value* frames, float frameRate, Timeline& timeline,
                                     const char* firstKey, const char* secondKey, float fallback, float firstFactor,
                                     float secondFactor)
{
    if (!frames || frameRate <= 0.0f) return;
    int frame = 0;
    for (const rapidjson::Value& entry : frames->GetArray()) {
        const float first = json::getFloat(entry, firstKey, fallback) * firstFactor;
        const float second = secondKey ? json::getFloat(entry, secondKey, fallback) * secondFactor : 0.0f;
        timeline.addKeyframe(static_cast<float>(frame) / frameRate, first, second);
        frame += json::getInt(entry, "duration", 1);
    }
}

} // namespace skeleton
