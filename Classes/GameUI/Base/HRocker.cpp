/*
 * Steers a knob sprite around a centre and reports where it stands. A touch move only sets the
 * target; updatePos then closes half the gap on each call and reports from the knob's real place,
 * so the values trail the finger. Releasing the touch puts the knob back at once.
 */
#include "GameUI/Base/HRocker.h"

#include "engine/actions/FadeTo.h"
#include "engine/scene/Sprite.h"

#include <cmath>

HRocker* HRocker::HRockerWithCenter(const engine::Vec2& centre, float radius, engine::Sprite* knob,
                                    engine::Sprite* base, bool followTouch)
{
    if (!knob || !base) return nullptr;
    auto* rocker = new HRocker();
    rocker->init();
    rocker->_centre = centre;
    rocker->_target = centre;
    rocker->_radius = radius;
    rocker->_followTouch = followTouch;
    rocker->_base = base;
    rocker->_knob = knob;
    base->setPosition(centre);
    knob->setPosition(centre);
    rocker->addChild(base, 0, kBaseTag);
    rocker->addChild(knob, 1);
    if (followTouch) {
        base->setOpacity(kHiddenOpacity);
        knob->setOpacity(kHiddenOpacity);
    }
    rocker->autorelease();
    return rocker;
}

bool HRocker::takeTouch(const engine::Vec2& point)
{
    const engine::Vec2 offset = point - _base->getPosition();
    // Each axis is tested alone, so the range is a square: an offset of (150, 150) is taken though
    // it is about 212 away.
    if (std::fabs(offset.x) > kTakeRange || std::fabs(offset.y) > kTakeRange) return false;
    if (_followTouch) {
        _centre = point;
        _target = point;
        _base->setPosition(point);
        _knob->setPosition(point);
    }
    show();
    return true;
}

void HRocker::moveTouch(const engine::Vec2& point)
{
    const engine::Vec2 offset = point - _centre;
    const float length = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    // With radius 50, an offset of (60, 80) has length 100 and is halved to (30, 40), which keeps
    // the direction.
    _target = length > _radius && length > 0.0f ? _centre + offset * (_radius / length) : point;
}

void HRocker::releaseTouch()
{
    _target = _centre;
    // Without this jump the knob would glide back, and updatePos would go on reporting a direction
    // after the release.
    _knob->setPosition(_centre);
    hide();
}

void HRocker::updatePos(float dt)
{
    const engine::Vec2 knob = _knob->getPosition();
    _knob->setPosition(knob + (_target - knob) * 0.5f);
    const float distance = getVelocity();
    if (_onDirection) {
        if (distance == 0.0f) {
            _onDirection(-1.0f, 0.0f);
        } else {
            _onDirection(directionOf(_knob->getPosition(), _centre), distance);
        }
    }
    if (_onSchedule) _onSchedule(dt);
}

float HRocker::getVelocity() const
{
    const engine::Vec2 offset = _knob->getPosition() - _centre;
    return std::sqrt(offset.x * offset.x + offset.y * offset.y);
}

int HRocker::moveState() const
{
    const float distance = getVelocity();
    if (distance <= 0.0f) return 0;
    // Distance at which the knob's edge meets the base's edge: widths 200 and 80 give 100 - 40 =
    // 60.
    const float innerRing = _base->getContentSize().width / 2.0f - _knob->getContentSize().width / 2.0f;
    return distance <= innerRing ? 1 : 2;
}

void HRocker::fadeTo(uint8_t opacity)
{
    for (engine::Sprite* sprite : {_base, _knob}) {
        sprite->stopAllActions();
        sprite->runAction(engine::FadeTo::create(kFadeSeconds, opacity));
    }
}

void HRocker::hide() { fadeTo(kHiddenOpacity); }

void HRocker::show() { fadeTo(255); }
