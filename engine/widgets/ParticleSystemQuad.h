#pragma once

#include "engine/widgets/ParticleSystem.h"

namespace engine {

// The quad-drawn particle emitter the game creates; headless it is a ParticleSystem.
class ParticleSystemQuad : public ParticleSystem {
public:
    // Autoreleased (see ParticleSystem::create).
    static ParticleSystemQuad* create();
    static ParticleSystemQuad* create(const std::string& plistFile);

protected:
    ParticleSystemQuad() = default;
};

} // namespace engine
