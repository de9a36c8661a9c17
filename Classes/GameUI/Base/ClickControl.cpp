/*
 * Reduces a touch to one of four directions and reports changes through the direction callback
 * inherited from the rocker. takeTouch chooses the first direction, moveTouch may flip it to the
 * opposite one, and releaseTouch sets it back to NONE. These paths meet in setQuadrant, which
 * filters out repeats.
 */
#include "GameUI/Base/ClickControl.h"

#include "engine/scene/Sprite.h"

ClickControl* ClickControl::create(const engine::Vec2& centre, engine::Sprite* pad)
{
    if (!pad) return nullptr;
    auto* control = new ClickControl();
    control->init();
    control->_centre = centre;
    control->_pad = pad;
    pad->setPosition(centre);
    pad->setOpacity(100);
    control->addChild(pad, 0, kBaseTag);
    control->autorelease();
    return control;
}

int ClickControl::quadrantOf(float direction)
{
    // Right spans the wrap of the circle, so it needs two tests. The upper limits are inclusive:
    // 45 is right, 135 is up, 225 is left and 315 is down.
    if (direction <= 45.0f || direction > 315.0f) return RIGHT;
    if (direction <= 135.0f) return UP;
    if (direction <= 225.0f) return LEFT;
    return DOWN;
}

void ClickControl::setQuadrant(int quadrant)
{
    // Listeners hear of changes alone; a finger moving within the same direction causes no calls.
    if (quadrant == _direction) return;
    _direction = quadrant;
    if (_onDirection) _onDirection(static_cast<float>(quadrant), 0.0f);
}

bool ClickControl::takeTouch(const engine::Vec2& point)
{
    engine::Rect box = _pad->getBoundingBox();
    box.origin = box.origin - engine::Vec2(kTouchMargin, kTouchMargin);
    box.size.width += 2 * kTouchMargin;
    box.size.height += 2 * kTouchMargin;
    if (!box.containsPoint(point)) return false;
    setQuadrant(quadrantOf(directionOf(point, _centre)));
    return true;
}

void ClickControl::moveTouch(const engine::Vec2& point)
{
    // The shift past the centre keeps the pad from flickering. With the centre at x 100, right
    // turns to left below 80, and left turns back to right above 120.
    switch (_direction) {
    case RIGHT:
        if (point.x < _centre.x - kSideShift) setQuadrant(LEFT);
        break;
    case LEFT:
        if (point.x > _centre.x + kSideShift) setQuadrant(RIGHT);
        break;
    case UP:
        if (point.y < _centre.y - kUpDownShift) setQuadrant(DOWN);
        break;
    case DOWN:
        if (point.y > _centre.y + kUpDownShift) setQuadrant(UP);
        break;
    default:
        break;
    }
}

void ClickControl::releaseTouch() { setQuadrant(NONE); }

void ClickControl::updatePos(float dt)
{
    if (_onSchedule) _onSchedule(dt);
}
