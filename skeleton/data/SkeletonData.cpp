/*
 * Creates skeleton data and finds its armatures by name with a linear search, so the first one
 * added under a name wins.
 */
#include "skeleton/data/SkeletonData.h"

namespace skeleton {

SkeletonData* SkeletonData::create(std::string name, float frameRate)
{
    return new SkeletonData(std::move(name), frameRate);
}

void SkeletonData::addArmature(std::unique_ptr<ArmatureData> armature)
{
    // The name is read first, because the move below leaves `armature` null.
    _armatureNames.push_back(armature->getName());
    _armatures.push_back(std::move(armature));
}

const ArmatureData* SkeletonData::getArmature(const std::string& name) const
{
    for (const auto& armature : _armatures) {
        if (armature->getName() == name) return armature.get();
    }
    return nullptr;
}

} // namespace skeleton
