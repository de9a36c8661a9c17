#pragma once

#include "engine/scene/LayerColor.h"
#include "skeleton/factory/Factory.h"

#include <cstddef>
#include <vector>

namespace engine {
class Label;
class Scene;
}
namespace skeleton {
class Armature;
class SkeletonData;
}

// The armature stress scene: a grey layer filled with looping bullet armatures, 100 to start with,
// laid out in rows of ten; a touch held right of the middle adds ten a frame, one held left of it
// removes ten a frame; a label shows the count. The skeleton data live in the scene's own
// factory and leave with it; the armatures run on the screen clock.
//
// Made by create() (autoreleased; null when init fails) or createScene(); its parent holds it.
class PerformanceTest : public engine::LayerColor {
public:
    static constexpr const char* kSkeletonFile = "armature/bullet/bullet_1/bullet_1_ske.json";
    static constexpr const char* kTextureFile = "armature/bullet/bullet_1/bullet_1_tex.json";
    static constexpr const char* kAnimation = "wait_1_1";
    static constexpr int kStartCount = 100;
    static constexpr int kStep = 10;   // armatures added or removed a frame
    static constexpr int kColumns = 10;

    // A new scene holding one stress layer (autoreleased).
    static engine::Scene* createScene();
    static PerformanceTest* create();
    ~PerformanceTest() override;
    bool init() override;

    // The per-frame step: adds or removes while a touch is held, then advances the screen clock
    // unless the skeleton manager's per-frame advance already does.
    void clock(float dt);
    void _addArmature();
    void _removeArmature();
    void _resetPosition();
    void _updateText();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    std::size_t getArmatureCount() const { return _armatures.size(); }
    // In the order they were added; their displays are children of the layer.
    const std::vector<skeleton::Armature*>& getArmatures() const { return _armatures; }
    engine::Label* getLabel() const { return _label; }
    skeleton::Factory& getFactory() { return _factory; }
    bool isAdding() const { return _isAdding; }
    bool isRemoving() const { return _isRemoving; }

private:
    PerformanceTest() = default;
    bool loadSkeleton();

    skeleton::Factory _factory;
    skeleton::SkeletonData* _data = nullptr; // held by _factory
    std::vector<skeleton::Armature*> _armatures;
    engine::Label* _label = nullptr; // a child of the layer
    bool _isAdding = false;
    bool _isRemoving = false;
};
