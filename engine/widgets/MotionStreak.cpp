/*
 * Records where a node has been as a list of ageing points. The constructor schedules update,
 * which then ages the points, drops the expired ones and may append the current position, in that
 * order. New points go to the back, so the list stays sorted from oldest to newest.
 */
#include "engine/widgets/MotionStreak.h"

#include <algorithm>

namespace engine {

MotionStreak* MotionStreak::create(float fadeSeconds, float minSegment, float stroke, const Color3B& color,
                                   const std::string& textureFile)
{
    auto* streak = new MotionStreak(fadeSeconds, minSegment, stroke, color, textureFile);
    streak->autorelease();
    return streak;
}

MotionStreak::MotionStreak(float fadeSeconds, float minSegment, float stroke, const Color3B& color,
                           const std::string& textureFile)
    : _fade(std::max(0.0f, fadeSeconds)), _minSegment(std::max(0.0f, minSegment)), _stroke(stroke),
      _textureName(textureFile)
{
    _color = color;
    // The trail is drawn in world space: the streak's position is the trail's head, not an offset.
    _ignoreAnchorPointForPosition = true;
    _anchorPoint = Vec2::ZERO;
    scheduleUpdate();
}

void MotionStreak::update(float dt)
{
    for (TrailPoint& point : _points) point.age += dt;
    _points.erase(std::remove_if(_points.begin(), _points.end(),
                                 [this](const TrailPoint& point) { return point.age > _fade; }),
                  _points.end());
    // The empty check must come first, because back() on an empty vector is undefined. With a
    // minimum segment of 0 the test always passes, so even a resting streak adds a point per
    // update.
    if (_points.empty() || _points.back().position.distance(_position) >= _minSegment) {
        _points.push_back(TrailPoint{_position, 0.0f});
    }
}

} // namespace engine
