#pragma once

#include "RunStream.h"

#include <string>
#include <vector>

class SettingLedger;

// One run of tower_sim on the player's folder and how it ended.
struct KillRun {
    // Kill at this frame; 0: let the run end by itself.
    long killFrame = 0;
    // Frames paced at 60 a second (the kill lands mostly between frames); else as fast as it runs,
    // killed on the first line of frame killFrame or later, inside a frame.
    bool paced = true;
    long long epochMs = 0;
    unsigned long long seed = 1;
    int mode = 1;
    bool autopilot = true;

    // Filled by runTowerSim.
    int waitStatus = 0;
    // Frames the run's clock had reached at the kill (at least the last frame of its stream).
    long framesRun = 0;
    // The run had printed its "launch" line.
    bool launched = false;
    std::string error;
};

// Runs `tower_sim` on `writable` as `run` asks, feeding every line to `stream` (and so the
// settings to its ledger) and saving them to `outPath`, its log to `logPath`.
void runTowerSim(const std::string& towerSim, const std::string& writable, const std::string& outPath,
                 const std::string& logPath, KillRun& run, RunStream& stream);
