#pragma once

#include "skeleton/animation/IdleRun.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace skeleton {

class Armature;

// A clock that advances the armatures put on it. An armature is on one clock at most; the clock
// retains it while it is there. Advancing is re-entrant: an armature's handler may add, remove,
// dispose or clear meanwhile; removed armatures are skipped and added ones wait for the next
// advance.
//
// Idle armatures: after each of its advances an armature says whether its next ones would only
// move a playhead (IdleRun). The clock then keeps that playhead in its own dense list and moves it
// there, without reading the armature, until the playhead reaches the point where something is due;
// the armature's own advance runs again from that frame on. Reading the playhead brings the state
// up to date, and any change to the armature, its animation, its states, its bones or what its
// event sink listens to ends the idle run first, so what the armature shows is always what its own
// advances would have made.
class WorldClock {
public:
    WorldClock() = default;
    ~WorldClock();
    WorldClock(const WorldClock&) = delete;
    WorldClock& operator=(const WorldClock&) = delete;

    // Moves the armature here from any other clock. A disposed armature or null is ignored.
    void add(Armature* armature);
    // Nothing when the armature is not on this clock.
    void remove(Armature* armature);
    bool contains(const Armature* armature) const;
    void clear();
    std::size_t size() const { return _lanes.size() - _gaps; }

    float getTimeScale() const { return _timeScale; }
    void setTimeScale(float scale) { _timeScale = scale; }
    // Seconds advanced so far, after scaling.
    double getTime() const { return _time; }

    // Advances every armature on the clock by dt times the time scale.
    void advanceTime(float dt);

    // Armatures whose advances the clock now stands in for (idle runs).
    std::size_t getIdleCount() const;

private:
    friend class Armature;

    // One armature on the clock, in the order they were added; 32 bytes, so that a walk over
    // thousands of idle armatures reads a small dense list.
    struct Lane {
        Armature* armature = nullptr; // null: a gap left by an armature that went during an advance
        IdleRun run;
        bool idle = false; // `run` stands in for the armature's advances
    };
    static_assert(sizeof(void*) != 8 || sizeof(Lane) == 32, "a lane stays half a cache line");

    // Lanes between two prefetch stages of one armature (Armature::prefetchForAdvance), and the
    // window of lanes ahead of the walk whose objects are being read.
    static constexpr std::size_t kPrefetchDistance = 4;
    static constexpr std::size_t kWindow = 16; // kPrefetchDistance times the prefetch stages

    // Moves an idle lane's playhead; false when the lane needs the armature's own advance.
    static bool advanceIdle(Lane& lane, float dt)
    {
        if (!lane.idle) return false;
        const float next = lane.run.next(dt);
        if (next >= lane.run.dueAt) return false;
        lane.run.time = next;
        return true;
    }
    static bool needsFullAdvance(const Lane& lane, float dt)
    {
        return lane.armature && (!lane.idle || lane.run.next(dt) >= lane.run.dueAt);
    }
    void advanceInFull(std::size_t index, float dt);
    // Runs the prefetch stages of the lanes in the window that need a full advance; bit k of
    // `due` stands for lane index + k.
    void prefetchWindow(std::size_t index, std::uint32_t due) const;
    // Writes an idle lane's playhead into its state (the armature's reads call it).
    void syncPlayhead(std::size_t index);
    // Ends the lane's idle run: the armature's own advance runs at the next frame.
    void endIdleRun(std::size_t index);
    void dropLane(std::size_t index);
    void closeGaps();
    // Releases the clock's reference, or keeps it until the running advance ends.
    void releaseOrDefer(Armature* armature);

    std::vector<Lane> _lanes;
    std::size_t _gaps = 0;
    std::vector<Armature*> _leftDuringAdvance; // held until the advance ends
    int _advancing = 0;                        // depth of advances running
    float _timeScale = 1.0f;
    double _time = 0.0;
};

} // namespace skeleton
