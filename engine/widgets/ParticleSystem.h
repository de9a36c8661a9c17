#pragma once

#include "engine/base/Value.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"
#include "engine/widgets/BlendFunc.h"

#include <string>

namespace engine {

// A particle emitter, headless: no particle is simulated. It records the file it came from, every
// parameter of that file and the ones set in code, and keeps the emitter's life cycle:
// - it is active from creation; each frame in a running scene adds dt to its elapsed time;
// - with a duration (>= 0) it stops on the frame its elapsed time reaches the duration; with
//   DURATION_INFINITY it emits until stopSystem();
// - a stopped system is finished once its particles' longest life (life + life variance) has passed
//   after the stop; with auto-remove on, it then removes itself from its parent.
class ParticleSystem : public Node {
public:
    static constexpr float DURATION_INFINITY = -1.0f;
    enum class PositionType { FREE = 0, RELATIVE = 1, GROUPED = 2 };

    // Autoreleased: an emitter with no file and an infinite duration.
    static ParticleSystem* create();
    // Autoreleased: the emitter of a particle file (plist). A file that cannot be read logs one line
    // and the emitter keeps its defaults (infinite duration), so a missing effect never stops a screen.
    static ParticleSystem* create(const std::string& plistFile);

    bool init() override;
    bool initWithFile(const std::string& plistFile);

    const std::string& getFile() const { return _file; }
    // Every key of the file as read; code changes do not rewrite it.
    const ValueMap& getParameters() const { return _parameters; }
    bool isLoadedFromFile() const { return _loaded; }

    void setDuration(float seconds) { _duration = seconds; }
    float getDuration() const { return _duration; }
    void setTotalParticles(int count) { _totalParticles = count; }
    int getTotalParticles() const { return _totalParticles; }
    void setEmissionRate(float rate) { _emissionRate = rate; }
    float getEmissionRate() const { return _emissionRate; }
    void setLife(float seconds) { _life = seconds; }
    float getLife() const { return _life; }
    void setLifeVar(float seconds) { _lifeVar = seconds; }
    float getLifeVar() const { return _lifeVar; }
    void setAngle(float degrees) { _angle = degrees; }
    float getAngle() const { return _angle; }
    void setGravity(const Vec2& gravity) { _gravity = gravity; }
    const Vec2& getGravity() const { return _gravity; }
    void setPositionType(PositionType type) { _positionType = type; }
    PositionType getPositionType() const { return _positionType; }
    void setSourcePosition(const Vec2& position) { _sourcePosition = position; }
    const Vec2& getSourcePosition() const { return _sourcePosition; }
    const std::string& getTextureFileName() const { return _textureFileName; }
    void setBlendFunc(const BlendFunc& blendFunc) { _blendFunc = blendFunc; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }
    void setAutoRemoveOnFinish(bool remove) { _autoRemoveOnFinish = remove; }
    bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }

    void stopSystem();
    // Starts emitting again from elapsed time 0.
    void resetSystem();
    bool isActive() const { return _active; }
    // Stopped and every particle's life over.
    bool isFinished() const;
    float getElapsed() const { return _elapsed; }

    void update(float dt) override;

protected:
    ParticleSystem() = default;
    void readParameters();

    std::string _file;
    ValueMap _parameters;
    bool _loaded = false;
    float _duration = DURATION_INFINITY;
    int _totalParticles = 0;
    float _emissionRate = 0.0f;
    float _life = 0.0f;
    float _lifeVar = 0.0f;
    float _angle = 0.0f;
    Vec2 _gravity;
    PositionType _positionType = PositionType::FREE;
    Vec2 _sourcePosition;
    std::string _textureFileName;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    bool _autoRemoveOnFinish = false;
    bool _active = true;
    float _elapsed = 0.0f;
    float _sinceStop = 0.0f;
};

} // namespace engine
