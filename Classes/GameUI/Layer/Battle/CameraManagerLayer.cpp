/*
 * Runs the battle view's perspective camera: panning, zooming, shaking and turning touch points
 * into content points. Camera height stands for zoom, and moves pass through one clamping step
 * that keeps the view inside the content area. Touch and wheel events drive the camera first and
 * then go on to a borrowed listener. The camera must be set up before it can be positioned, and
 * the content size must be given before the limits mean anything. One shared layer holds all this
 * until it is destroyed.
 */
#include "GameUI/Layer/Battle/CameraManagerLayer.h"

#include "GameUI/Layer/Battle/TouchesListener.h"
#include "Util/UtilMath.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerMouse.h"
#include "engine/events/EventListenerTouchAllAtOnce.h"
#include "engine/events/Touch.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"

#include <algorithm>
#include <cmath>

using engine::Vec2;
using engine::Vec3;

// The height at which zoom is 1. A larger z shows more content: z 1200 is zoom 1.2.
const int CameraPositionZ = 1000;
// Change of z per wheel or pinch event, that is 0.008 of zoom.
const float cameraPosZ_speed = 8.0f;

namespace {
// The closest view allowed: z never goes below 800 when clamped.
const float kMinZoom = 0.8f;
const float kDesignWidth = 720.0f;
const float kDesignHeight = 1280.0f;
const char* const kShakeKey = "shake";
const float kShakeInterval = 0.02f;
const unsigned kShakeRepeats = 5;
// The first four steps of a shake are random; from the fifth on the saved position is put back, so
// kShakeRepeats must leave room for at least one step more than this.
const int kShakeRandomSteps = 4;
const int kMoveSteps = 10;
const float kMoveStepSeconds = 0.005f;

float zoomOf(float z) { return z / static_cast<float>(CameraPositionZ); }
} // namespace

// Returns the slot by reference, so that getInstance can fill it and destroyInstance can empty it.
CameraManagerLayer*& CameraManagerLayer::instance()
{
    static CameraManagerLayer* layer = nullptr;
    return layer;
}

CameraManagerLayer* CameraManagerLayer::getInstance()
{
    CameraManagerLayer*& layer = instance();
    if (!layer) {
        // The reference from new belongs to the singleton and is given up in destroyInstance.
        layer = new CameraManagerLayer();
        layer->init();
    }
    return layer;
}

void CameraManagerLayer::destroyInstance()
{
    CameraManagerLayer*& layer = instance();
    if (!layer) return;
    CameraManagerLayer* leaving = layer;
    // The slot is emptied before the teardown, so a getInstance call made meanwhile does not
    // return the layer that is leaving.
    layer = nullptr;
    leaving->tearDown();
    leaving->release();
}

bool CameraManagerLayer::init() { return Layer::init(); }

CameraManagerLayer::~CameraManagerLayer()
{
    for (engine::Touch* touch : _touches) touch->release();
    if (_myCamera) _myCamera->release();
    if (_touchListener) _touchListener->release();
    if (_mouseListener) _mouseListener->release();
}

// Stops the timers and actions that call back into this layer, then drops what it holds. Pointers
// are nulled and the touch list emptied, so the destructor releases nothing twice.
void CameraManagerLayer::tearDown()
{
    unschedule(kShakeKey);
    stopAllActions();
    setMyCamera(nullptr);
    for (engine::Touch* touch : _touches) touch->release();
    _touches.clear();
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // Iterates over the addresses of the members, so that the members themselves are nulled and a
    // later initEventListenerTouch would register again.
    for (engine::EventListener** listener : {&_touchListener, &_mouseListener}) {
        if (!*listener) continue;
        dispatcher->removeEventListener(*listener);
        (*listener)->release();
        *listener = nullptr;
    }
    _touchesListener = nullptr;
    removeFromParent();
}

engine::Size CameraManagerLayer::frameSize()
{
    const engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    return view ? view->getFrameSize() : engine::Size(kDesignWidth, kDesignHeight);
}

void CameraManagerLayer::setMyCamera(engine::Camera* camera)
{
    // Setting the same camera again must not detach and release it.
    if (camera == _myCamera) return;
    if (_myCamera) {
        _myCamera->removeFromParent();
        _myCamera->release();
    }
    _myCamera = camera;
    if (_myCamera) _myCamera->retain();
}

// Moves the layer under the node and gives it a new camera at zoom 1, looking straight down at the
// origin. Any earlier camera is detached and released by setMyCamera, so its position and zoom are
// lost. A null node changes nothing.
void CameraManagerLayer::setZoomCamera(engine::Node* node, bool triggerEvents)
{
    if (!node) return;
    if (getParent() != node) {
        retain(); // the layer may be held by its old parent alone
        removeFromParent();
        node->addChild(this);
        release();
    }
    const engine::Size frame = frameSize();
    engine::Camera* camera = engine::Camera::createPerspective(kFieldOfView, frame.width / frame.height, kNearPlane,
                                                               kFarPlane);
    camera->setCameraFlag(2);
    // The position is set before lookAt, since the direction is worked out from where the camera
    // stands.
    camera->setPosition3D(Vec3(0.0f, 0.0f, static_cast<float>(CameraPositionZ)));
    camera->lookAt(Vec3::ZERO, Vec3::UNIT_Y);
    setMyCamera(camera);
    addChild(camera);
    _isZoomMove = true;
    _isTriggerEvents = triggerEvents;
    _isShowSkill = false;
    _skillTouchId = -1;
}

void CameraManagerLayer::setCameraPosition(const engine::Size& size)
{
    // Stored first, because the clamping of the centre position below already uses it.
    _visualArea = size;
    setCameraPosition(Vec2(size.width / 2.0f, size.height / 2.0f));
}

void CameraManagerLayer::setCameraPosition(const Vec2& position)
{
    if (!_myCamera) return;
    placeCamera(Vec3(position.x, position.y, _myCamera->getPositionZ()));
}

// Takes the position by value so that clamping leaves the caller's copy alone. Callers must have
// checked that there is a camera.
void CameraManagerLayer::placeCamera(Vec3 position)
{
    varifyCameraPos(position);
    _myCamera->setPosition3D(position);
}

// Clamps z first and then x and y, because the room for panning depends on the zoom. Leaving
// kBorder aside, a 720 by 1280 frame over 1440 by 2560 content allows zoom up to 2; at zoom 1, rx
// is 360 and x may run from 360 to 1080.
void CameraManagerLayer::varifyCameraPos(Vec3& position) const
{
    const float width = _visualArea.width;
    const float height = _visualArea.height;
    const engine::Size frame = frameSize();
    const float viewWidth = frame.width * kDesignHeight / frame.height; // the view's width at zoom 1
    // The tighter axis decides, so that neither side of the view passes the content's border.
    const float largest = std::min((width - 2 * kBorder) / viewWidth, (height - 2 * kBorder) / kDesignHeight);
    if (zoomOf(position.z) > largest) position.z = largest * static_cast<float>(CameraPositionZ);
    // Applied after the upper limit, so the minimum zoom wins when the content is too small for
    // both.
    if (zoomOf(position.z) < kMinZoom) position.z = kMinZoom * static_cast<float>(CameraPositionZ);
    const float zoom = zoomOf(position.z);
    const float rx = std::trunc((width - viewWidth * zoom) / 2.0f);
    const float ry = std::trunc((height - kDesignHeight * zoom) / 2.0f);
    const float lowX = width / 2.0f - rx + kBorder;
    const float highX = width / 2.0f + rx - kBorder;
    const float lowY = height / 2.0f - ry + kBorder;
    const float highY = height / 2.0f + ry - kBorder;
    if (position.x < lowX) {
        position.x = lowX;
    } else if (position.x > highX) {
        position.x = highX;
    }
    if (position.y < lowY) {
        position.y = lowY;
    } else if (position.y > highY) {
        position.y = highY;
    }
}

// Splits the way into ten equal steps: from (100, 100) to (300, 200) each adds (20, 10). Each step
// starts from the camera's current position and is clamped, so a target outside the limits ends at
// the edge.
void CameraManagerLayer::moveCameraPosition(const Vec2& target, float)
{
    if (!_myCamera) return;
    const Vec3 from = _myCamera->getPosition3D();
    _moveStep = (target - Vec2(from.x, from.y)) / static_cast<float>(kMoveSteps);
    auto* step = engine::CallFunc::create([this]() {
        // The camera may have been removed between two steps.
        if (!_myCamera) return;
        const Vec3 at = _myCamera->getPosition3D();
        placeCamera(Vec3(at.x + _moveStep.x, at.y + _moveStep.y, at.z));
        const Vec3 now = _myCamera->getPosition3D();
        // Aims at the point directly below, so the view stays square to the content after the
        // shift.
        _myCamera->lookAt(Vec3(now.x, now.y, 0.0f), Vec3::UNIT_Y);
    });
    runAction(engine::Repeat::create(engine::Sequence::create(step, engine::DelayTime::create(kMoveStepSeconds)),
                                     kMoveSteps));
}

bool CameraManagerLayer::isShaking() const { return isScheduled(kShakeKey); }

void CameraManagerLayer::shakeCamera()
{
    if (!_myCamera) return;
    // A shake already running keeps the position it saved, so the camera still comes back there.
    if (isShaking()) {
        unschedule(kShakeKey);
    } else {
        _savedPosition = _myCamera->getPosition3D();
    }
    _shakeCount = 0;
    schedule([this](float) { shakeStep(); }, kShakeInterval, kShakeRepeats, 0.0f, kShakeKey);
}

// Offsets are taken from the saved position, not the current one, so they do not add up. The saved
// z is used as well, so a zoom made during the shake is overwritten.
void CameraManagerLayer::shakeStep()
{
    if (!_myCamera) return;
    Vec3 position(_savedPosition.x + static_cast<float>(UtilMath::getRandNumber(10, -10)),
                  _savedPosition.y + static_cast<float>(UtilMath::getRandNumber(10, -10)), _savedPosition.z);
    varifyCameraPos(position);
    ++_shakeCount;
    // Replaces the clamped random position, so the camera returns exactly to where it was.
    if (_shakeCount > kShakeRandomSteps) position = _savedPosition;
    _myCamera->setPosition3D(position);
}

// --- touches to content, panning and zoom ---

Vec2 CameraManagerLayer::convertToNodeSpaceByCamera(engine::Touch* touch) const
{
    if (!touch) return Vec2::ZERO;
    if (!_myCamera) return touch->getLocation();
    return convertToNodeSpaceByCameraVec2(touch->getLocation());
}

// Casts a line through the view point from the near to the far plane and returns where it crosses
// z = 0, the content's plane.
Vec2 CameraManagerLayer::convertToNodeSpaceByCameraVec2(const Vec2& viewPoint) const
{
    if (!_myCamera) return viewPoint;
    const engine::Size viewport = engine::Director::getInstance()->getWinSize();
    const Vec3 nearPoint = _myCamera->unproject(viewport, Vec3(viewPoint.x, viewPoint.y, -1.0f));
    const Vec3 farPoint = _myCamera->unproject(viewport, Vec3(viewPoint.x, viewPoint.y, 1.0f));
    if (nearPoint.z == farPoint.z) return viewPoint; // a line parallel to the content meets it nowhere
    // Solves for z = 0 along the line: with near z 900 and far z -100, t is 900 / 1000 = 0.9.
    const float t = nearPoint.z / (nearPoint.z - farPoint.z);
    const Vec3 hit = nearPoint + (farPoint - nearPoint) * t;
    return Vec2(hit.x, hit.y);
}

// Shifts the camera against the finger so that the content follows it: 10 content units to the
// right move the camera 10 to the left. Both points are converted before the camera moves, so they
// share one view.
void CameraManagerLayer::cameraMove(engine::Touch* touch)
{
    if (!_myCamera || !touch) return;
    const Vec2 current = convertToNodeSpaceByCameraVec2(touch->getLocation());
    const Vec2 previous = convertToNodeSpaceByCameraVec2(touch->getPreviousLocation());
    const Vec3 at = _myCamera->getPosition3D();
    placeCamera(Vec3(at.x + previous.x - current.x, at.y + previous.y - current.y, at.z));
    const Vec3 now = _myCamera->getPosition3D();
    engine::log("camera moved to (%.1f, %.1f, %.1f)", now.x, now.y, now.z);
}

void CameraManagerLayer::handlePitchZoom(float dz)
{
    if (!_myCamera) return;
    const Vec3 at = _myCamera->getPosition3D();
    engine::log("camera zoom %.4f by %.1f (content %.4f to %.4f)", zoomOf(at.z), dz, getMinScaleOfContent(),
                getMaxScaleOfZooming());
    placeCamera(Vec3(at.x, at.y, at.z + dz));
}

// Only the direction of the pinch counts, measured against its start and not the last event. From
// 100 apart, 150 gives ratio 1.5 and lowers z by 8, while 80 raises it by 8. Distances are in the
// layer's own space, so the camera's zoom does not distort them.
void CameraManagerLayer::handlePitchZoomMove()
{
    if (_touches.size() < 2 || _pinchStartDistance <= 0.0f) return; // no pinch to compare with
    const float distance = convertToNodeSpace(_touches[0]->getLocation()).distance(
        convertToNodeSpace(_touches[1]->getLocation()));
    handlePitchZoom(distance / _pinchStartDistance > 1.0f ? -cameraPosZ_speed : cameraPosZ_speed);
}

void CameraManagerLayer::onMouseScroll(engine::EventMouse* event)
{
    if (!event) return;
    // Scrolling up raises z and so shows more content. The listener below hears the event even
    // when zooming is off.
    if (_isZoomMove) handlePitchZoom(event->getScrollY() > 0.0f ? cameraPosZ_speed : -cameraPosZ_speed);
    if (_touchesListener) _touchesListener->onMouseScroll(event);
}

float CameraManagerLayer::getMinScaleOfContent() const
{
    if (_visualArea.width <= 0.0f || _visualArea.height <= 0.0f) return 0.0f; // no content yet
    // The smallest scale at which the content still fills both axes: 1440 by 1600 content with a
    // frame height of 1280 gives max(0.5, 0.8) = 0.8.
    return std::max(kDesignWidth / _visualArea.width, frameSize().height / _visualArea.height);
}

float CameraManagerLayer::getCurScaleOfZooming() const
{
    return _myCamera ? zoomOf(_myCamera->getPositionZ()) : 1.0f;
}

// Tests a content point against the design-size view at the current zoom, widened by kBorder on
// each side, edges included. Without a camera nothing is in view.
bool CameraManagerLayer::isInTheCamera(const Vec2& point) const
{
    if (!_myCamera) return false;
    const float zoom = getCurScaleOfZooming();
    const engine::Size size(kDesignWidth * zoom + 2 * kBorder, kDesignHeight * zoom + 2 * kBorder);
    const Vec3 at = _myCamera->getPosition3D();
    return point.x >= at.x - size.width / 2 && point.x <= at.x + size.width / 2 && point.y >= at.y - size.height / 2 &&
           point.y <= at.y + size.height / 2;
}

bool CameraManagerLayer::isTouch(const Vec2& point) const { return point.y <= frameSize().height - kTopBand; }

// --- listening ---

void CameraManagerLayer::initEventListenerTouch(TouchesListener* listener)
{
    // Replaced on every call, while the engine listeners are registered once; calling again just
    // changes the receiver. The pointer is borrowed and must stay valid until it is replaced or
    // the layer is torn down.
    _touchesListener = listener;
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    if (!_touchListener) {
        auto* touches = engine::EventListenerTouchAllAtOnce::create();
        touches->onTouchesBegan = [this](const std::vector<engine::Touch*>& t, engine::Event* e) { onTouchesBegan(t, e); };
        touches->onTouchesMoved = [this](const std::vector<engine::Touch*>& t, engine::Event* e) { onTouchesMoved(t, e); };
        touches->onTouchesEnded = [this](const std::vector<engine::Touch*>& t, engine::Event* e) { onTouchesEnded(t, e); };
        touches->onTouchesCancelled = [this](const std::vector<engine::Touch*>& t, engine::Event* e) {
            onTouchesCancelled(t, e);
        };
        dispatcher->addEventListenerWithSceneGraphPriority(touches, this);
        _touchListener = touches;
        _touchListener->retain();
    }
    if (!_mouseListener) {
        auto* mouse = engine::EventListenerMouse::create();
        mouse->onMouseScroll = [this](engine::EventMouse* e) { onMouseScroll(e); };
        dispatcher->addEventListenerWithSceneGraphPriority(mouse, this);
        _mouseListener = mouse;
        _mouseListener->retain();
    }
}

// Holds one reference per finger down, because touches are read again in later events. The list
// keeps arrival order, so index 0 is the oldest finger still held.
void CameraManagerLayer::track(engine::Touch* touch)
{
    if (isTracked(touch)) return;
    touch->retain();
    _touches.push_back(touch);
}

// An unknown touch is ignored, so letting the same one go twice releases it once.
void CameraManagerLayer::untrack(engine::Touch* touch)
{
    const auto found = std::find(_touches.begin(), _touches.end(), touch);
    if (found == _touches.end()) return;
    _touches.erase(found);
    touch->release();
}

bool CameraManagerLayer::isTracked(const engine::Touch* touch) const
{
    return std::find(_touches.begin(), _touches.end(), touch) != _touches.end();
}

void CameraManagerLayer::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event)
{
    for (engine::Touch* touch : touches) track(touch);
    if (_touches.size() == 1) {
        // Stored even when the touch is then refused, because the move and end handlers test this
        // point to ignore the same drag.
        _touchStart = _touches[0]->getLocation();
        if (!isTouch(_touchStart)) return; // a touch in the top band is refused
        // Zero means no pinch is under way, which handlePitchZoomMove checks before dividing.
        _pinchStartDistance = 0.0f;
    } else if (_touches.size() == 2) {
        _pinchStartDistance = convertToNodeSpace(_touches[0]->getLocation()).distance(
            convertToNodeSpace(_touches[1]->getLocation()));
    }
    if (!_isShowSkill && _touchesListener) _touchesListener->onTouchesBegan(touches, event);
}

void CameraManagerLayer::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event)
{
    if (!_isTriggerEvents) return;
    // While a skill is shown, several fingers do nothing; a single one still reaches the listener
    // but does not move the camera.
    if (_isShowSkill && _touches.size() > 1) return;
    if (_canMove && !_isShowSkill) {
        if (_touches.size() == 1) {
            if (!isTouch(_touchStart)) return;
            engine::Touch* finger = _touches[0];
            // The drag starts once the finger is kDragThreshold away from its start. After that
            // _moved stays 1, so coming back near the start does not interrupt it.
            if (_moved == 1 || finger->getLocation().distance(_touchStart) >= kDragThreshold) {
                _moved = 1;
                cameraMove(finger);
            }
        } else if (_touches.size() >= 2) {
            if (_isZoomMove) {
                handlePitchZoomMove();
            } else {
                cameraMove(_touches[0]);
            }
        }
    }
    if (_touchesListener) _touchesListener->onTouchesMoved(touches, event, _moved);
}

void CameraManagerLayer::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event)
{
    // Ended touches are let go even while events are off, so that none stays tracked for ever.
    if (!_isTriggerEvents) {
        for (engine::Touch* touch : touches) untrack(touch);
        return;
    }
    // With a skill shown, other fingers that lift are simply let go; only the end of the skill's
    // own touch goes on to the listener, with _moved at 0.
    if (_touches.size() > 1 && _isShowSkill) {
        bool skillEnded = false;
        for (engine::Touch* touch : touches) {
            if (touch->getID() == _skillTouchId) {
                skillEnded = true;
            } else {
                untrack(touch);
            }
        }
        if (!skillEnded) return;
        _moved = 0;
    } else if (_touches.size() > 1 && _moved == 0) {
        // Lifting one of several fingers is reported as moved even if none was dragged.
        _moved = 1;
    }
    // The listener is told before the loop clears _moved, the skill state and the tracked touches,
    // so it sees them as they were during the gesture.
    if (isTouch(_touchStart) && _touchesListener) _touchesListener->onTouchesEnded(touches, event, _moved);
    for (engine::Touch* touch : touches) {
        _moved = 0;
        if (touch->getID() == _skillTouchId) {
            _skillTouchId = -1;
            _isShowSkill = false;
        }
        untrack(touch);
    }
}

// Drops the references only; the listener is not told.
void CameraManagerLayer::onTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event*)
{
    for (engine::Touch* touch : touches) untrack(touch);
}
