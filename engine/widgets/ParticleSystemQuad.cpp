/*
 * Repeats the base class factories for the derived type, because the inherited ones would allocate
 * a plain ParticleSystem; set-up itself stays in init and initWithFile.
 */
#include "engine/widgets/ParticleSystemQuad.h"

namespace engine {

ParticleSystemQuad* ParticleSystemQuad::create()
{
    auto* system = new ParticleSystemQuad();
    system->init();
    system->autorelease();
    return system;
}

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile)
{
    auto* system = new ParticleSystemQuad();
    system->initWithFile(plistFile);
    system->autorelease();
    return system;
}

} // namespace engine
