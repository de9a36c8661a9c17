#pragma once

#include "skeleton/data/AnimationData.h"
#include "skeleton/data/BoneData.h"
#include "skeleton/data/SkinData.h"
#include "skeleton/data/SlotData.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace skeleton {

// The setup of one armature: bones with every parent before its children, slots in drawing
// order, skins and animations.
class ArmatureData {
public:
    ArmatureData(std::string name, float frameRate) : _name(std::move(name)), _frameRate(frameRate) {}

    const std::string& getName() const { return _name; }
    float getFrameRate() const { return _frameRate; }

    // Bones must come parents first (the parser orders them).
    void addBone(BoneData bone);
    const std::vector<BoneData>& getBones() const { return _bones; }
    int getBoneIndex(const std::string& name) const;

    void addSlot(SlotData slot) { _slots.push_back(std::move(slot)); }
    const std::vector<SlotData>& getSlots() const { return _slots; }
    int getSlotIndex(const std::string& name) const;

    void addSkin(std::unique_ptr<SkinData> skin) { _skins.push_back(std::move(skin)); }
    // The skin of that name; an empty name (or an unknown one) gives the first skin, or null.
    const SkinData* getSkin(const std::string& name) const;

    void addAnimation(std::unique_ptr<AnimationData> animation);
    // Owned by the armature data, or null.
    const AnimationData* getAnimation(const std::string& name) const;
    const std::vector<std::string>& getAnimationNames() const { return _animationNames; }
    const std::string& getDefaultAnimation() const { return _defaultAnimation; }
    void setDefaultAnimation(std::string name) { _defaultAnimation = std::move(name); }

private:
    std::string _name;
    float _frameRate;
    std::vector<BoneData> _bones;
    std::unordered_map<std::string, int> _boneIndex;
    std::vector<SlotData> _slots;
    std::vector<std::unique_ptr<SkinData>> _skins;
    std::vector<std::unique_ptr<AnimationData>> _animations;
    std::unordered_map<std::string, const AnimationData*> _animationIndex;
    std::vector<std::string> _animationNames;
    std::string _defaultAnimation;
};

} // namespace skeleton
