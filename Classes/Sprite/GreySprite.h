#pragma once

#include "Sprite/SpriteBase.h"

#include <string>

namespace engine {
class EventCustom;
}

// A dust puff of the effect skeleton "huichen_1": taken from the pool, it plays one of the
// skeleton's animations on the map and goes back to the pool when it ends. Nothing in the game
// places one, and "GreySprite" is not a registered class name, so the pool makes none.
class GreySprite : public SpriteBase {
public:
    static constexpr const char* CLAZZ = "GreySprite";
    static constexpr const char* kSkeleton = "huichen_1";

    // Loads the skeleton "armature/effect/huichen_1/huichen_1_ske.json" and its texture data.
    static void loadTex();
    // A set-up puff (one reference, the caller's), or null without the skeleton.
    static GreySprite* create(const std::string& name);
    // A puff from the pool, placed by resetState; null, and nothing shown, when the pool has none
    // and cannot make one.
    static GreySprite* getForPool(int index, float x, float y);

    std::string getClassName() const override { return CLAZZ; }
    // On the UI clock at (x, y), playing the animation at `index` of the skeleton's list (nothing
    // for an index outside it), on the map.
    void resetState(int index, float x, float y);
    // The end of the animation (or of a loop of it) ends the puff.
    void animationEventHandler(engine::EventCustom* event);
    // Off the UI clock, into the pool and off its parent.
    void destroy(float reason) override;

protected:
    GreySprite() = default;

private:
    bool initPuff();
};
