#pragma once

#include "engine/base/Ref.h"
#include "skeleton/data/ArmatureData.h"

#include <memory>
#include <string>
#include <vector>

namespace skeleton {

// One loaded skeleton file: a named set of armatures. Reference counted: the factory holds one
// reference, and every armature built from it holds another, so removing the data from the
// factory never pulls it from under a live armature.
class SkeletonData : public engine::Ref {
public:
    // A new object with one reference owned by the caller.
    static SkeletonData* create(std::string name, float frameRate);

    const std::string& getName() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }
    float getFrameRate() const { return _frameRate; }

    void addArmature(std::unique_ptr<ArmatureData> armature);
    // Owned by the data, or null.
    const ArmatureData* getArmature(const std::string& name) const;
    const std::vector<std::string>& getArmatureNames() const { return _armatureNames; }

private:
    SkeletonData(std::string name, float frameRate) : _name(std::move(name)), _frameRate(frameRate) {}

    std::string _name;
    float _frameRate;
    std::vector<std::unique_ptr<ArmatureData>> _armatures;
    std::vector<std::string> _armatureNames;
};

} // namespace skeleton
