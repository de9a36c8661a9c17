#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"
#include "engine/widgets/BlendFunc.h"

#include <string>
#include <vector>

namespace engine {

// A trail behind a moving node, headless: it records its look (fade time, minimum segment, stroke
// width, colour, texture) and keeps the trail's points. Each frame in a running scene ages the
// points by dt, drops those older than the fade time, and adds the streak's position when it lies
// at least the minimum segment from the newest point (the first position always counts).
class MotionStreak : public Node {
public:
    struct TrailPoint {
        Vec2 position;
        float age = 0.0f;
    };

    // Autoreleased.
    static MotionStreak* create(float fadeSeconds, float minSegment, float stroke, const Color3B& color,
                                const std::string& textureFile);

    float getFadeTime() const { return _fade; }
    float getMinSegment() const { return _minSegment; }
    float getStroke() const { return _stroke; }
    void setStroke(float stroke) { _stroke = stroke; }
    const std::string& getTextureName() const { return _textureName; }
    void setTexture(const std::string& file) { _textureName = file; }
    void setFastMode(bool fast) { _fastMode = fast; }
    bool isFastMode() const { return _fastMode; }
    void setBlendFunc(const BlendFunc& blendFunc) { _blendFunc = blendFunc; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

    // Oldest first.
    const std::vector<TrailPoint>& getPoints() const { return _points; }
    // Drops every point.
    void reset() { _points.clear(); }

    void update(float dt) override;

protected:
    MotionStreak(float fadeSeconds, float minSegment, float stroke, const Color3B& color, const std::string& textureFile);

    float _fade;
    float _minSegment;
    float _stroke;
    std::string _textureName;
    bool _fastMode = false;
    BlendFunc _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    std::vector<TrailPoint> _points;
};

} // namespace engine
