/*
 * Tracks the settings and life cycle of a particle emitter without simulating particles. The
 * factories schedule update through init, and the file variant then parses a plist and copies its
 * known keys into fields. From there update drives two clocks: one runs while the emitter is
 * active, the other after it has stopped. isFinished compares the second clock with the longest
 * particle life.
 */
#include "engine/widgets/ParticleSystem.h"

#include "engine/base/Log.h"
#include "engine/widgets/PlistParser.h"

namespace engine {

namespace {
const Value& member(const ValueMap& map, const char* key)
{
    // A missing key yields the shared null value, so callers can test isNull or convert without a
    // separate lookup check.
    const auto found = map.find(key);
    return found == map.end() ? Value::Null : found->second;
}
} // namespace

ParticleSystem* ParticleSystem::create()
{
    auto* system = new ParticleSystem();
    system->init();
    system->autorelease();
    return system;
}

ParticleSystem* ParticleSystem::create(const std::string& plistFile)
{
    auto* system = new ParticleSystem();
    system->initWithFile(plistFile);
    system->autorelease();
    return system;
}

bool ParticleSystem::init()
{
    // Paused until the emitter enters a running scene.
    scheduleUpdate();
    return true;
}

bool ParticleSystem::initWithFile(const std::string& plistFile)
{
    // Runs before the file is read, so an emitter whose file fails to load is still scheduled and
    // keeps its default settings.
    init();
    _file = plistFile;
    Value document;
    if (!PlistParser::parseFile(plistFile, document)) return false; // the parser logged why
    if (document.getType() != Value::Type::MAP) {
        ENGINE_TRACE("particle file %s is not a dictionary", plistFile.c_str());
        return false;
    }
    _parameters = document.asValueMap();
    _loaded = true;
    readParameters();
    return true;
}

void ParticleSystem::readParameters()
{
    const ValueMap& p = _parameters;
    // Replaced only when the key exists, so a file without it keeps the infinite default.
    if (!member(p, "duration").isNull()) _duration = member(p, "duration").asFloat();
    _totalParticles = member(p, "maxParticles").asInt();
    _life = member(p, "particleLifespan").asFloat();
    _lifeVar = member(p, "particleLifespanVariance").asFloat();
    _angle = member(p, "angle").asFloat();
    _gravity = Vec2(member(p, "gravityx").asFloat(), member(p, "gravityy").asFloat());
    _sourcePosition = Vec2(member(p, "sourcePositionx").asFloat(), member(p, "sourcePositiony").asFloat());
    _textureFileName = member(p, "textureFileName").asString();
    if (!member(p, "positionType").isNull()) {
        const int type = member(p, "positionType").asInt();
        // A number outside the enum's 0 to 2 is ignored and the previous type stays.
        if (type >= 0 && type <= 2) _positionType = static_cast<PositionType>(type);
    }
    if (!member(p, "blendFuncSource").isNull()) {
        _blendFunc = BlendFunc{static_cast<unsigned int>(member(p, "blendFuncSource").asInt()),
                               static_cast<unsigned int>(member(p, "blendFuncDestination").asInt())};
    }
    // Spreads the particles over one lifespan: 100 particles living 2 seconds give 50 per second.
    // A zero life gives 0 instead of a division by zero.
    _emissionRate = _life > 0.0f ? static_cast<float>(_totalParticles) / _life : 0.0f;
}

void ParticleSystem::stopSystem()
{
    // A second call must not restart the clock that isFinished reads.
    if (!_active) return;
    _active = false;
    _sinceStop = 0.0f;
}

void ParticleSystem::resetSystem()
{
    _active = true;
    _elapsed = 0.0f;
    _sinceStop = 0.0f;
}

bool ParticleSystem::isFinished() const { return !_active && _sinceStop >= _life + _lifeVar; }

void ParticleSystem::update(float dt)
{
    if (_active) {
        _elapsed += dt;
        if (_duration >= 0.0f && _elapsed >= _duration) stopSystem();
        // The frame that stops the emitter ends here, so its dt is not counted towards the time
        // since the stop.
        return;
    }
    _sinceStop += dt;
    // Kept as the last step, since removal can drop the last reference to this object.
    if (_autoRemoveOnFinish && isFinished() && _parent) removeFromParent();
}

} // namespace engine
