/*
 * Fills an armature's setup and looks its parts up by name. Bones and animations go through maps
 * kept in step with their lists, while slots and skins are searched in order, so the first match
 * wins there.
 */
#include "skeleton/data/ArmatureData.h"

namespace skeleton {

void ArmatureData::addBone(BoneData bone)
{
    // Must precede the push: the size is still the new bone's index, and its name has not been
    // moved away.
    _boneIndex[bone.name] = static_cast<int>(_bones.size());
    _bones.push_back(std::move(bone));
}

int ArmatureData::getBoneIndex(const std::string& name) const
{
    const auto found = _boneIndex.find(name);
    return found == _boneIndex.end() ? -1 : found->second;
}

int ArmatureData::getSlotIndex(const std::string& name) const
{
    for (size_t i = 0; i < _slots.size(); ++i) {
        if (_slots[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

const SkinData* ArmatureData::getSkin(const std::string& name) const
{
    for (const auto& skin : _skins) {
        if (skin->getName() == name) return skin.get();
    }
    return _skins.empty() ? nullptr : _skins.front().get();
}

void ArmatureData::addAnimation(std::unique_ptr<AnimationData> animation)
{
    const std::string& name = animation->getName();
    // A repeated name is listed once and finds the newer animation; the older one stays owned, so
    // pointers to it remain valid.
    if (_animationIndex.count(name) == 0) _animationNames.push_back(name);
    _animationIndex[name] = animation.get();
    _animations.push_back(std::move(animation));
}

const AnimationData* ArmatureData::getAnimation(const std::string& name) const
{
    const auto found = _animationIndex.find(name);
    return found == _animationIndex.end() ? nullptr : found->second;
}

} // namespace skeleton
