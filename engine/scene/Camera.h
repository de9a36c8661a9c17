#pragma once

#include "engine/base/Mat4.h"
#include "engine/base/Size.h"
#include "engine/base/Vec3.h"
#include "engine/scene/Node.h"

namespace engine {

// A perspective camera, as a node: its x and y are the node's position, its z a depth of its own;
// it looks along the direction the last lookAt gave (initially down -z with +y up) and keeps that
// direction when it moves. Positions are taken as they are, in the space the camera is placed in.
// The camera flag says which nodes it shows (headless: it is only kept). Nothing is drawn through
// it; it maps view points to the content below (unproject).
class Camera : public Node {
public:
    // Autoreleased. Vertical field of view in degrees, width / height, clipping distances.
    static Camera* createPerspective(float fieldOfView, float aspectRatio, float nearPlane, float farPlane);

    void setPosition3D(const Vec3& position);
    Vec3 getPosition3D() const;
    void setPositionZ(float z) { _positionZ = z; }
    float getPositionZ() const { return _positionZ; }
    // Turns the camera from where it is towards the target, `up` giving the screen's up.
    void lookAt(const Vec3& target, const Vec3& up = Vec3::UNIT_Y);

    void setCameraFlag(unsigned short flag) { _cameraFlag = flag; }
    unsigned short getCameraFlag() const { return _cameraFlag; }

    float getFieldOfView() const { return _fieldOfView; }
    float getAspectRatio() const { return _aspectRatio; }
    float getNearPlane() const { return _nearPlane; }
    float getFarPlane() const { return _farPlane; }
    const Mat4& getProjectionMatrix() const { return _projection; }
    Mat4 getViewMatrix() const;

    // The point of the scene seen at view point (src.x, src.y) (design units, y up, origin at the
    // bottom left of a viewport of that size) at depth src.z of the clip cube (-1: the near plane,
    // +1: the far plane). The zero vector when the camera's matrices cannot be inverted.
    Vec3 unproject(const Size& viewport, const Vec3& src) const;

private:
    Camera() = default;

    float _positionZ = 0.0f;
    Vec3 _forward{0.0f, 0.0f, -1.0f};
    Vec3 _up = Vec3::UNIT_Y;
    unsigned short _cameraFlag = 1;
    float _fieldOfView = 60.0f;
    float _aspectRatio = 1.0f;
    float _nearPlane = 1.0f;
    float _farPlane = 1000.0f;
    Mat4 _projection;
};

} // namespace engine
