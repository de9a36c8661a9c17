#pragma once

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/base/Vec3.h"
#include "engine/scene/Layer.h"

#include <vector>

namespace engine {
class Camera;
class EventListener;
class EventMouse;
}
class TouchesListener;

// The program-wide camera distance at zoom 1 and the zoom step of a pinch or wheel notch.
extern const int CameraPositionZ;
extern const float cameraPosZ_speed;

// A perspective camera over a large content node: one finger pans it, two fingers and the mouse
// wheel zoom it (its z), shakeCamera shakes it; every position is clamped to the content's visual
// area (varifyCameraPos). Touch notifications go on to a TouchesListener.
//
// Singleton: getInstance() creates it on first use and holds it; setZoomCamera makes it a child of
// the content node; destroyInstance() takes it down (camera, touches, listeners, parent) and
// forgets it.
class CameraManagerLayer : public engine::Layer {
public:
    static constexpr float kFieldOfView = 40.0f;
    static constexpr float kNearPlane = 800.0f;
    static constexpr float kFarPlane = 5000.0f;
    static constexpr float kBorder = 36.0f;       // kept between the view's edge and the content's
    static constexpr float kDragThreshold = 64.0f; // a one-finger drag pans from this distance on
    static constexpr float kTopBand = 200.0f;      // the top of the frame that does not pan

    static CameraManagerLayer* getInstance();
    static void destroyInstance();
    bool init() override;

    // The layer becomes node's child and gets a new camera (flag 2) at (0, 0, 1000) looking at the
    // origin; zoom on, skill off.
    void setZoomCamera(engine::Node* node, bool triggerEvents);
    // The visual area becomes size and the camera goes to its middle, clamped.
    void setCameraPosition(const engine::Size& size);
    void setCameraPosition(const engine::Vec2& position);
    // Clamps a camera position in place: the zoom (z / 1000) to [0.8, the largest the area
    // allows], then x and y so that the view stays kBorder inside the area.
    void varifyCameraPos(engine::Vec3& position) const;
    // Ten steps of 0.005 s towards the target.
    void moveCameraPosition(const engine::Vec2& target, float duration);
    // Six steps of 0.02 s: four random offsets of -10 to 9 around the position, then back on it.
    // A shake during a shake starts over from the first one's position.
    void shakeCamera();

    // The content point under a touch (its location without a camera).
    engine::Vec2 convertToNodeSpaceByCamera(engine::Touch* touch) const;
    // The content point (z = 0) under a view point, through the camera.
    engine::Vec2 convertToNodeSpaceByCameraVec2(const engine::Vec2& viewPoint) const;
    void cameraMove(engine::Touch* touch);
    void handlePitchZoom(float dz);
    void handlePitchZoomMove();
    void onMouseScroll(engine::EventMouse* event);

    float getMinScaleOfContent() const;
    float getMaxScaleOfZooming() const { return 3.0f * getMinScaleOfContent(); }
    float getCurScaleOfZooming() const;
    bool isInTheCamera(const engine::Vec2& point) const;
    // Outside the top band of the frame.
    bool isTouch(const engine::Vec2& point) const;

    // Stores the listener (not owned; it must outlive the layer's listening or be replaced) and
    // starts listening to touches and the wheel.
    void initEventListenerTouch(TouchesListener* listener);
    void startMoveingCamera() {}

    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event) override;

    TouchesListener* getTouchesListener() const { return _touchesListener; }
    void setTouchesListener(TouchesListener* listener) { _touchesListener = listener; }
    engine::Camera* getMyCamera() const { return _myCamera; }
    void setMyCamera(engine::Camera* camera);
    bool getIsZoomMove() const { return _isZoomMove; }
    void setIsZoomMove(bool zoomMove) { _isZoomMove = zoomMove; }
    bool getCanMove() const { return _canMove; }
    void setCanMove(bool canMove) { _canMove = canMove; }
    bool getIsTriggerEvents() const { return _isTriggerEvents; }
    void setIsTriggerEvents(bool trigger) { _isTriggerEvents = trigger; }
    bool getIsShowSkill() const { return _isShowSkill; }
    void setIsShowSkill(bool showSkill) { _isShowSkill = showSkill; }
    int getSkillTouchId() const { return _skillTouchId; }
    void setSkillTouchId(int id) { _skillTouchId = id; }
    const engine::Size& getVisualArea() const { return _visualArea; }
    void setVisualArea(const engine::Size& area) { _visualArea = area; }
    std::size_t getTrackedTouchCount() const { return _touches.size(); }
    int getMovedFlag() const { return _moved; }
    bool isShaking() const;

private:
    CameraManagerLayer() = default;
    ~CameraManagerLayer() override;
    static CameraManagerLayer*& instance();

    void tearDown();
    void track(engine::Touch* touch);
    void untrack(engine::Touch* touch);
    bool isTracked(const engine::Touch* touch) const;
    void shakeStep();
    // Clamps the position and gives it to the camera.
    void placeCamera(engine::Vec3 position);
    static engine::Size frameSize();

    TouchesListener* _touchesListener = nullptr;
    engine::Camera* _myCamera = nullptr; // a child of the layer, retained
    bool _isZoomMove = true;
    bool _canMove = true;
    bool _isTriggerEvents = false;
    bool _isShowSkill = false;
    int _skillTouchId = -1;
    engine::Size _visualArea;
    std::vector<engine::Touch*> _touches; // retained
    engine::Vec2 _touchStart;
    int _moved = 0;
    float _pinchStartDistance = 0.0f;
    engine::Vec3 _savedPosition;
    int _shakeCount = 0;
    engine::Vec2 _moveStep;
    engine::EventListener* _touchListener = nullptr; // retained while registered
    engine::EventListener* _mouseListener = nullptr;
};
