#pragma once

#include <cstddef>
#include <vector>

namespace skeleton {

class AnimationState;

// Spare animation states for reuse, so that fading animations in and out does not allocate
// in the frame loop.
class AnimationStatePool {
public:
    AnimationStatePool() = default;
    ~AnimationStatePool();
    AnimationStatePool(const AnimationStatePool&) = delete;
    AnimationStatePool& operator=(const AnimationStatePool&) = delete;

    // A spare state or a new one, with one reference owned by the caller.
    AnimationState* acquire();
    // Takes over the caller's reference: a state nobody else holds is kept for reuse, any
    // other is released.
    void recycle(AnimationState* state);
    void clear();
    std::size_t size() const { return _spare.size(); }

private:
    std::vector<AnimationState*> _spare;
};

} // namespace skeleton
