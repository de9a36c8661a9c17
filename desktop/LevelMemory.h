#pragma once

#include "engine/base/EventTap.h"

#include <string>

// The memory a torn-down level leaves behind. After a frame in which a level was torn down (a
// "battle_destroy" line) and the release pool drained, `fields` gives what is still alive and how
// much of it the bounded caches hold; with `withResident` also the resident set size. A rebuild
// builds the next level in the same frame, so the level standing then (mode and level) is given
// too: what is alive includes it.
class LevelMemory {
public:
    explicit LevelMemory(bool withResident) : _withResident(withResident) {}

    // Watches the stream for tear-downs.
    void noteEvent(const std::string& event, const engine::EventFields& fields);
    // True once per frame that tore a level down; resets the mark.
    bool takeTearDown()
    {
        const bool tornDown = _tornDown;
        _tornDown = false;
        return tornDown;
    }
    // "mode", "level", "releasePool", "liveObjects", "pool", "rows", "skeletons", "states",
    // "frames", "standing" and, with the resident size, "rssKiB" (see the README).
    engine::EventFields fields();
    // With the resident size the summary's "peakRssKiB": the process's peak resident size
    // (getrusage), or the highest resident size read, now or on a line, when that is higher (the
    // kernel updates its peak figure lazily); else none.
    engine::EventFields summaryFields() const;

    // The resident set size now, KiB (0 when it cannot be read).
    static long residentKiB();
    // The peak resident set size of the process so far, KiB (getrusage).
    static long peakResidentKiB();

private:
    bool _withResident;
    bool _tornDown = false;
    bool _releasedPool = false; // the last tear-down's

    long _highestResident = 0;
};
