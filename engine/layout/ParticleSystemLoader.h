#pragma once

#include "engine/layout/NodeLoader.h"

namespace engine {

// Type "particle": an emitter of the particle file "plist", with "duration" (-1 for ever),
// "positionType" and "autoRemove".
class ParticleSystemLoader : public NodeLoader {
public:
    // Autoreleased.
    static ParticleSystemLoader* loader();

protected:
    ParticleSystemLoader() = default;
    Node* createNode(Node* parent, const LayoutNodeInfo& info, const Size& parentSize, LayoutReader* reader) override;
    bool onHandleProperty(Node* node, const std::string& name, const Value& value) override;
};

} // namespace engine
