/*
 * Keeps a view direction and a projection beside the node's 2D position, and builds the view
 * matrix afresh on each request. Moving the camera therefore needs no matrix update, while the
 * projection is computed once at creation.
 */
#include "engine/scene/Camera.h"

namespace engine {

Camera* Camera::createPerspective(float fieldOfView, float aspectRatio, float nearPlane, float farPlane)
{
    auto* camera = new Camera();
    camera->init();
    camera->_fieldOfView = fieldOfView;
    camera->_aspectRatio = aspectRatio;
    camera->_nearPlane = nearPlane;
    camera->_farPlane = farPlane;
    camera->_projection = Mat4::perspective(fieldOfView, aspectRatio, nearPlane, farPlane);
    camera->autorelease();
    return camera;
}

void Camera::setPosition3D(const Vec3& position)
{
    setPosition(position.x, position.y);
    _positionZ = position.z;
}

Vec3 Camera::getPosition3D() const { return {getPositionX(), getPositionY(), _positionZ}; }

void Camera::lookAt(const Vec3& target, const Vec3& up)
{
    const Vec3 direction = (target - getPosition3D()).getNormalized();
    if (direction == Vec3::ZERO) return; // looking at itself: the direction stays
    _forward = direction;
    _up = up;
}

Mat4 Camera::getViewMatrix() const
{
    const Vec3 eye = getPosition3D();
    // The target is one unit ahead of the eye, so only the direction matters.
    return Mat4::lookAt(eye, eye + _forward, _up);
}

Vec3 Camera::unproject(const Size& viewport, const Vec3& src) const
{
    if (viewport.width <= 0.0f || viewport.height <= 0.0f) return Vec3::ZERO;
    Mat4 inverse;
    if (!(_projection * getViewMatrix()).inverse(inverse)) return Vec3::ZERO;
    // Maps view units to the clip range -1 to 1: in a viewport 800 wide, x = 600 gives 2 * 600 /
    // 800 - 1 = 0.5.
    const Vec3 clip(2.0f * src.x / viewport.width - 1.0f, 2.0f * src.y / viewport.height - 1.0f, src.z);
    return inverse.transformPoint(clip);
}

} // namespace engine
