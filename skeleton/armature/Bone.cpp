/*
 * Builds a bone's local transform from setup pose, blended pose and offset, then places it under
 * the parent's matrix. A blend runs beginPose, the weighted add calls, then endPose; updateGlobal
 * must follow, parents first, since it reads the parent's matrix and rotation.
 */
#include "skeleton/armature/Bone.h"

#include "skeleton/armature/Armature.h"

#include <algorithm>

namespace skeleton {

Bone::Bone(const BoneData& data, Bone* parent)
    : _name(data.name), _parent(parent), _length(data.length), _origin(data.origin)
{
    updateGlobal();
}

bool Bone::contains(const Bone* other) const
{
    for (const Bone* bone = other; bone; bone = bone->_parent) {
        if (bone == this) return true;
    }
    return false;
}

void Bone::setGlobalRotation(float radians)
{
    // The matrix is rebuilt from _global, so scales still pending must be read from the old matrix
    // first.
    updateGlobalScales();
    _global.rotation = radians;
    _globalMatrix = Matrix::fromTransform(_global);
    markChanged();
}

void Bone::markChanged()
{
    if (_owner) _owner->onBoneChanged();
}

void Bone::updateGlobalScales() const
{
    if (!_globalScalesDirty) return;
    _global.scaleX = _globalMatrix.getScaleX();
    _global.scaleY = _globalMatrix.getScaleY();
    _globalScalesDirty = false;
}

void Bone::updateGlobal()
{
    Transform local;
    local.x = _origin.x + _animationPose.x + _offset.x;
    local.y = _origin.y + _animationPose.y + _offset.y;
    local.rotation = _origin.rotation + _animationPose.rotation + _offset.rotation;
    local.scaleX = _origin.scaleX * _animationPose.scaleX * _offset.scaleX;
    local.scaleY = _origin.scaleY * _animationPose.scaleY * _offset.scaleY;
    const Matrix localMatrix = Matrix::fromTransform(local);
    _globalMatrix = _parent ? _parent->_globalMatrix.concat(localMatrix) : localMatrix;
    _global.x = _globalMatrix.tx;
    _global.y = _globalMatrix.ty;
    _globalScalesDirty = true;
    // Without mirroring, adding rotations keeps exact values and turns beyond half a circle that
    // a decomposition would fold; a mirrored chain is decomposed from its matrix.
    _additiveRotation = (!_parent || _parent->_additiveRotation) && local.scaleX > 0.0f && local.scaleY > 0.0f;
    // A parent at 3.0 and a local 1.0 give 4.0, kept although it is past half a circle.
    _global.rotation = _additiveRotation ? (_parent ? _parent->_global.rotation : 0.0f) + local.rotation
                                         : _globalMatrix.getRotation();
}

void Bone::beginPose()
{
    _animationPose.reset();
    // Each channel hands out at most 1 in total: weights 0.75 then 0.5 take 0.75 and 0.25.
    _translateLeft = _rotateLeft = _scaleLeft = 1.0f;
    _scaleXSum = _scaleYSum = 0.0f;
}

void Bone::endPose()
{
    // The sums hold weighted differences from 1, so a scale of 2 at weight 0.5 gives 1.5, and no
    // contribution leaves 1.
    _animationPose.scaleX = 1.0f + _scaleXSum;
    _animationPose.scaleY = 1.0f + _scaleYSum;
}

} // namespace skeleton
