/*
 * Hands out animation states, taking the most recently recycled spare first and creating one when
 * none is left.
 */
#include "skeleton/factory/AnimationStatePool.h"

#include "skeleton/animation/AnimationState.h"

namespace skeleton {

namespace {
constexpr size_t kMaxSpareStates = 512;
} // namespace

AnimationStatePool::~AnimationStatePool() { clear(); }

AnimationState* AnimationStatePool::acquire()
{
    if (_spare.empty()) return AnimationState::create();
    AnimationState* state = _spare.back();
    _spare.pop_back();
    return state;
}

void AnimationStatePool::recycle(AnimationState* state)
{
    if (!state) return;
    // A count of 1 means the caller's reference is the last; it passes to the pool, unless the
    // pool is full.
    if (state->getReferenceCount() == 1 && _spare.size() < kMaxSpareStates) {
        state->clearForReuse();
        _spare.push_back(state);
        return;
    }
    state->release();
}

void AnimationStatePool::clear()
{
    std::vector<AnimationState*> spare;
    // Swapped out first, so the pool is already empty while the states are released.
    spare.swap(_spare);
    for (AnimationState* state : spare) state->release();
}

} // namespace skeleton
