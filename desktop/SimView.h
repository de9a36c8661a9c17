#pragma once

#include "ViewOptions.h"

#include <cstddef>

// What tower_sim shows and pictures: the stress scene in place of the game's first scene when
// asked, and the captures of the running scene at the end of their frames ("capture" lines).
class SimView {
public:
    explicit SimView(const ViewOptions& options);
    ~SimView();
    SimView(const SimView&) = delete;
    SimView& operator=(const SimView&) = delete;

    // Right after the launch: puts the chosen scene in place (it runs from frame 1 on).
    void start();
    // At the end of each frame, 0 (the launch) included.
    void afterFrame(long frame);
    // Captures asked for frames that did not run.
    std::size_t remainingCaptures() const;

private:
    void capture(const CaptureRequest& request);
    // A "stress_count" line when the stress scene runs and its count changed.
    void reportStressCount();

    ViewOptions _options;
    std::size_t _nextCapture = 0;
    long _stressCount = -1; // last reported
};
