#pragma once

#include "skeleton/data/BoneTimelineData.h"
#include "skeleton/data/EventFrameData.h"

#include <string>
#include <vector>

namespace skeleton {

// One animation of an armature: its length (frames at the armature's frame rate), its default
// play count (0 loops forever) and fade-in time, its bone timelines and its events in time order.
class AnimationData {
public:
    AnimationData(std::string name, int frameCount, float frameRate);

    const std::string& getName() const { return _name; }
    int getFrameCount() const { return _frameCount; }
    float getFrameRate() const { return _frameRate; }
    // Length of one play in seconds.
    float getDuration() const { return _duration; }
    int getPlayTimes() const { return _playTimes; }
    void setPlayTimes(int playTimes) { _playTimes = playTimes; }
    float getFadeInTime() const { return _fadeInTime; }
    void setFadeInTime(float seconds) { _fadeInTime = seconds; }

    void addBoneTimeline(BoneTimelineData timeline) { _boneTimelines.push_back(std::move(timeline)); }
    const std::vector<BoneTimelineData>& getBoneTimelines() const { return _boneTimelines; }
    // Keeps the events sorted by time; events of one time keep the order they were added in.
    void addEvent(EventFrameData event);
    const std::vector<EventFrameData>& getEvents() const { return _events; }

private:
    std::string _name;
    int _frameCount;
    float _frameRate;
    float _duration;
    int _playTimes = 1;
    float _fadeInTime = 0.0f;
    std::vector<BoneTimelineData> _boneTimelines;
    std::vector<EventFrameData> _events;
};

} // namespace skeleton
