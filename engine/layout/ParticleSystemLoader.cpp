/*
 * Makes particle nodes and applies the properties special to them. The "plist" is used up when the
 * node is created; the others are set on the finished node, and names not known here go on to
 * NodeLoader.
 */
#include "engine/layout/ParticleSystemLoader.h"

#include "engine/base/Value.h"
#include "engine/layout/LayoutNodeInfo.h"
#include "engine/widgets/ParticleSystemQuad.h"

namespace engine {

ParticleSystemLoader* ParticleSystemLoader::loader()
{
    auto* loader = new ParticleSystemLoader();
    loader->autorelease();
    return loader;
}

Node* ParticleSystemLoader::createNode(Node* /*parent*/, const LayoutNodeInfo& info, const Size& /*parentSize*/,
                                       LayoutReader* /*reader*/)
{
    // Read straight from `info`, since the properties are handed out only after the node exists.
    // Without a "plist" the particle system is made with no file.
    auto plist = info.properties.find("plist");
    if (plist == info.properties.end()) return ParticleSystemQuad::create();
    return ParticleSystemQuad::create(plist->second.asString());
}

bool ParticleSystemLoader::onHandleProperty(Node* node, const std::string& name, const Value& value)
{
    auto* particles = dynamic_cast<ParticleSystem*>(node);
    if (!particles) return NodeLoader::onHandleProperty(node, name, value);
    // Reported as taken so that loadNode does not log it as unknown.
    if (name == "plist") return true; // taken when it was made
    if (name == "duration") {
        particles->setDuration(value.asFloat());
    } else if (name == "positionType") {
        const std::string& type = value.asString();
        // Texts other than "relative" and "grouped" end up as FREE, which is how "free" itself is
        // matched.
        particles->setPositionType(type == "relative"  ? ParticleSystem::PositionType::RELATIVE
                                   : type == "grouped" ? ParticleSystem::PositionType::GROUPED
                                                       : ParticleSystem::PositionType::FREE);
    } else if (name == "autoRemove") {
        particles->setAutoRemoveOnFinish(value.asBool());
    } else {
        return NodeLoader::onHandleProperty(node, name, value);
    }
    return true;
}

} // namespace engine
