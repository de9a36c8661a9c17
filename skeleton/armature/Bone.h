#pragma once

#include "skeleton/data/BoneData.h"
#include "skeleton/geom/Matrix.h"
#include "engine/base/Vec2.h"
#include "skeleton/geom/Transform.h"

#include <string>

namespace skeleton {

class Armature;

// A bone of a live armature. Its local transform is the setup pose, plus the pose the animation
// states blend for it (translation and rotation added, scales multiplied), plus an offset layer
// that game code writes (added the same way). The global transform is in the armature's y-up
// space; the rotation is in radians and grows clockwise. Owned by its armature.
class Bone {
public:
    Bone(const BoneData& data, Bone* parent);

    const std::string& getName() const { return _name; }
    // The parent bone, owned by the same armature, or null for a root.
    Bone* getParent() const { return _parent; }
    // True when this bone is `other` or one of its ancestors.
    bool contains(const Bone* other) const;
    float getLength() const { return _length; }

    const Transform& getOrigin() const { return _origin; }
    // The pose the animation states blended at the last update.
    const Transform& getAnimationPose() const { return _animationPose; }

    // The offset layer; it takes effect at the armature's next update.
    const Transform& getOffset() const { return _offset; }
    void setOffset(const Transform& offset)
    {
        _offset = offset;
        markChanged();
    }
    float getOffsetX() const { return _offset.x; }
    void setOffsetX(float x)
    {
        _offset.x = x;
        markChanged();
    }
    float getOffsetY() const { return _offset.y; }
    void setOffsetY(float y)
    {
        _offset.y = y;
        markChanged();
    }
    float getOffsetRotation() const { return _offset.rotation; }
    void setOffsetRotation(float radians)
    {
        _offset.rotation = radians;
        markChanged();
    }
    float getOffsetScaleX() const { return _offset.scaleX; }
    void setOffsetScaleX(float scale)
    {
        _offset.scaleX = scale;
        markChanged();
    }
    float getOffsetScaleY() const { return _offset.scaleY; }
    void setOffsetScaleY(float scale)
    {
        _offset.scaleY = scale;
        markChanged();
    }

    // Global values of the last update. A written global rotation holds until the next update
    // recomputes it (children keep what they were given).
    const Transform& getGlobal() const
    {
        updateGlobalScales();
        return _global;
    }
    const Matrix& getGlobalMatrix() const { return _globalMatrix; }
    float getGlobalRotation() const { return _global.rotation; }
    void setGlobalRotation(float radians);
    engine::Vec2 getGlobalPosition() const { return {_global.x, _global.y}; }
    float getGlobalScaleX() const { return getGlobal().scaleX; }
    float getGlobalScaleY() const { return getGlobal().scaleY; }

    // A hidden bone hides the slots on it.
    bool getVisible() const { return _visible; }
    void setVisible(bool visible) { _visible = visible; }

    // Recomputes the global transform from the parent's (already updated) one.
    void updateGlobal();

    // Blending of the animation pose; only the animation calls these.
    void beginPose();
    void addTranslation(float x, float y, float weight)
    {
        const float taken = takeWeight(_translateLeft, weight);
        _animationPose.x += x * taken;
        _animationPose.y += y * taken;
    }
    void addRotation(float radians, float weight) { _animationPose.rotation += radians * takeWeight(_rotateLeft, weight); }
    void addScale(float x, float y, float weight)
    {
        const float taken = takeWeight(_scaleLeft, weight);
        _scaleXSum += (x - 1.0f) * taken;
        _scaleYSum += (y - 1.0f) * taken;
    }
    void endPose();
    // The armature told when an offset or a global rotation is written from outside; null: none.
    void setOwner(Armature* owner) { _owner = owner; }

private:
    std::string _name;
    Bone* _parent;
    float _length;
    Transform _origin;
    Transform _animationPose;
    Transform _offset;
    // The scales are read from the matrix when asked for (only boxes need them).
    mutable Transform _global;
    mutable bool _globalScalesDirty = true;
    Matrix _globalMatrix;
    bool _visible = true;
    bool _additiveRotation = true;
    // Weight each channel still has to give in the blend under way.
    float _translateLeft = 1.0f;
    float _rotateLeft = 1.0f;
    float _scaleLeft = 1.0f;
    float _scaleXSum = 0.0f;
    float _scaleYSum = 0.0f;

    Armature* _owner = nullptr;
    void updateGlobalScales() const;
    void markChanged();
    static float takeWeight(float& left, float weight)
    {
        const float taken = weight < left ? weight : left;
        left -= taken;
        return taken;
    }
};

} // namespace skeleton
