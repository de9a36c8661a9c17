/*
 * Starting the action records the node's scale and position and works out where it must stand when
 * fully zoomed. Each update then blends scale and position together between those two states. With
 * parts 0.2 and 0.3, the zoom runs until t = 0.2, holds until 0.7 and returns by 1. The time scale
 * belongs to the director's scheduler, so the slow motion reaches beyond this node, and a flag
 * remembers whether it still has to be undone.
 */
#include "GameUI/Base/ScaleScene.h"

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scheduler/Scheduler.h"

#include <algorithm>

ScaleScene* ScaleScene::create(float duration, const engine::Vec2& focus, float scale, float zoomInPart,
                               float zoomOutPart)
{
    return create(duration, focus, scale, scale, zoomInPart, zoomOutPart);
}

ScaleScene* ScaleScene::create(float duration, const engine::Vec2& focus, float scaleX, float scaleY,
                               float zoomInPart, float zoomOutPart)
{
    auto* action = new ScaleScene();
    action->initWithDuration(duration);
    action->_focus = focus;
    action->_scaleX = scaleX;
    action->_scaleY = scaleY;
    action->_zoomInPart = zoomInPart;
    action->_zoomOutPart = zoomOutPart;
    action->autorelease();
    return action;
}

ScaleScene* ScaleScene::clone() const
{
    return create(_duration, _focus, _scaleX, _scaleY, _zoomInPart, _zoomOutPart);
}

// A plain copy: the two parts are not swapped.
ScaleScene* ScaleScene::reverse() const { return clone(); }

void ScaleScene::setTimeScale(float scale)
{
    engine::Director::getInstance()->getScheduler()->setTimeScale(scale);
    _slowMotion = scale != 1.0f;
}

void ScaleScene::startWithTarget(engine::Node* target)
{
    ActionInterval::startWithTarget(target);
    _startScaleX = target->getScaleX();
    _startScaleY = target->getScaleY();
    _startPosition = target->getPosition();
    // The focus keeps its place on screen: the node's offset from it grows with the scale.
    const float ratioX = _startScaleX != 0.0f ? _scaleX / _startScaleX : 1.0f;
    // A start scale of 0 cannot be divided by; the ratio 1 then leaves the node's position on that
    // axis unchanged.
    const float ratioY = _startScaleY != 0.0f ? _scaleY / _startScaleY : 1.0f;
    // With the focus at x 100, the node at x 160 and a scale going from 1 to 2, the zoomed x is
    // 100 + 60 * 2 = 220.
    _zoomedPosition = engine::Vec2(_focus.x + (_startPosition.x - _focus.x) * ratioX,
                                   _focus.y + (_startPosition.y - _focus.y) * ratioY);
    _zoomedIn = false;
    setTimeScale(kSlowMotion);
}

void ScaleScene::place(float scaleX, float scaleY, const engine::Vec2& position)
{
    getTarget()->setScaleX(scaleX);
    getTarget()->setScaleY(scaleY);
    getTarget()->setPosition(position);
}

void ScaleScene::update(float t)
{
    if (!getTarget()) return;
    // The two parts should add up to at most 1, because the return starts from the full zoom
    // whether or not the zoom-in has reached it.
    const float returnStart = 1.0f - _zoomOutPart;
    if (t < returnStart) {
        if (_zoomedIn) return; // holding at the target scale
        // A zoom-in part of 0 jumps to the target on the first step.
        const float p = _zoomInPart > 0.0f ? std::min(t / _zoomInPart, 1.0f) : 1.0f;
        place(_startScaleX + (_scaleX - _startScaleX) * p, _startScaleY + (_scaleY - _startScaleY) * p,
              _startPosition + (_zoomedPosition - _startPosition) * p);
        _zoomedIn = p >= 1.0f;
        return;
    }
    // The flag makes this happen on the first return step only.
    if (_slowMotion) setTimeScale(1.0f);
    // With a zoom-out part of 0 the return starts at t = 1, and the node jumps straight back to
    // its start.
    const float q = _zoomOutPart > 0.0f ? (t - returnStart) / _zoomOutPart : 1.0f;
    place(_scaleX + (_startScaleX - _scaleX) * q, _scaleY + (_startScaleY - _scaleY) * q,
          _zoomedPosition + (_startPosition - _zoomedPosition) * q);
}

void ScaleScene::stop()
{
    if (_slowMotion) setTimeScale(1.0f);
    if (getTarget()) place(_startScaleX, _startScaleY, _startPosition);
    ActionInterval::stop();
}
