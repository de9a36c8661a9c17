#pragma once

#include "engine/base/Ref.h"

#include <map>
#include <string>

namespace engine {

class NodeLoader;

// Node loaders by class name: the built-in node types under their type names ("node", "layer",
// "sprite", ...) and screen classes under their layout class names. One loader may be registered
// under several names.
class NodeLoaderLibrary : public Ref {
public:
    // Autoreleased; empty.
    static NodeLoaderLibrary* create();
    // Autoreleased; with the built-in node types.
    static NodeLoaderLibrary* createDefault();
    ~NodeLoaderLibrary() override;

    void registerDefaultNodeLoaders();
    // Retains the loader; replaces (and releases) one registered before under the same name.
    // Ignored (log line) for an empty name or no loader.
    void registerNodeLoader(const std::string& className, NodeLoader* loader);
    void unregisterNodeLoader(const std::string& className);
    // Not retained for the caller; null when none is registered.
    NodeLoader* getNodeLoader(const std::string& className) const;
    std::size_t size() const { return _loaders.size(); }

private:
    NodeLoaderLibrary() = default;
    std::map<std::string, NodeLoader*> _loaders;
};

} // namespace engine
