#pragma once

#include <cstddef>
#include <vector>

namespace skeleton {

class Armature;

// A clock that advances the armatures put on it. An armature is on one clock at most; the clock
// retains it while it is there. Advancing is re-entrant: an armature's handler may add, remove,
// dispose or clear meanwhile; removed armatures are skipped and added ones wait for the next
// advance.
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
    std::size_t size() const { return _armatures.size(); }

    float getTimeScale() const { return _timeScale; }
    void setTimeScale(float scale) { _timeScale = scale; }
    // Seconds advanced so far, after scaling.
    double getTime() const { return _time; }

    // Advances every armature on the clock by dt times the time scale.
    void advanceTime(float dt);

private:
    // Armatures between two prefetch stages of one armature (Armature::prefetchForAdvance).
    static constexpr std::size_t kPrefetchDistance = 4;

    // Releases the clock's reference, or keeps it until the running advance ends.
    void releaseOrDefer(Armature* armature);

    std::vector<Armature*> _armatures;
    std::vector<Armature*> _leftDuringAdvance; // held until the advance ends
    int _advancing = 0;                        // depth of advances running
    float _timeScale = 1.0f;
    double _time = 0.0;
};

} // namespace skeleton
