#pragma once

#include <vector>

namespace engine {

class Ref;

// The per-frame release pool: each object added holds one reference that drain() drops.
// The director drains it at the end of every frame.
class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();

    void addObject(Ref* object);
    // Releases every pooled reference, including objects autoreleased while draining.
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return _objects.size(); }

private:
    AutoreleasePool() = default;
    std::vector<Ref*> _objects;
};

} // namespace engine
