#pragma once

#include <algorithm>

namespace skeleton {

// What an armature's advances do while nothing is due: at most one state's playhead moves, by the
// clock's dt times the animation's and the state's time scales, and nothing else happens (no pose
// to compute, no event anyone hears, no fade, no completion) until the playhead reaches `dueAt`.
// The clock keeps this for each such armature and moves the playhead itself; the armature's own
// advance runs again once the playhead would reach `dueAt` or anything about the armature changes.
struct IdleRun {
    float time = 0.0f; // the moving playhead (of the armature's idle state; none: nothing moves)
    float animationScale = 1.0f;
    float stateScale = 1.0f;
    float dueAt = 0.0f;

    // The playhead one advance of `dt` (already scaled by the clock) gives: the same arithmetic as
    // the armature's advance (dt times the animation's scale, then times the state's, never back).
    static float step(float dt, float scale) { return std::max(0.0f, dt * scale); }
    float next(float dt) const { return time + step(dt * animationScale, stateScale); }
};

} // namespace skeleton
