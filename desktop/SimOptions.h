#pragma once

#include "FormulaRequests.h"
#include "ViewOptions.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Command-line options of the desktop host.
struct SimOptions {
    std::string assets;        // packaged asset root; empty: the staged sample assets
    std::string writable;      // writable folder; empty: a fresh temporary folder
    long frames = 600;         // frames of 1/60 s to run
    uint32_t seed = 1;         // seed of the game's random generator
    int frameWidth = 720;      // the phone screen, in pixels
    int frameHeight = 1280;
    int64_t epochMs = 1546300800000LL; // the simulated clock's start (2019-01-01 00:00:00 UTC)
    std::string timeZone = "UTC";
    std::string server;        // the game server's base address; empty: the settings file's, if any
    std::string hostFile;      // canned host methods (JSON); empty: every host method is missing
    std::string scenarioFile;  // inputs by frame (JSON); empty: none
    int mode = 0;              // game mode 1 to 4 stored before launch; 0: the stored one
    int level = 0;             // level stored before launch; 0: the stored one
    int hero = 0;              // hero in use ("usedRole") stored before launch; 0: the stored one
    // Player settings stored before launch (--set KEY=VALUE), in the order given, after the mode and level.
    std::vector<std::pair<std::string, std::string>> settings;
    bool realtime = false;     // pace frames at 60 per second of wall time
    bool autopilot = false;    // the autopilot plays (a tap at most before each frame)
    bool memory = false;       // resident sizes on "level_memory" lines and the summary
    FormulaRequests formulas;  // evaluated right after the launch
    ViewOptions view;          // the scene shown and the pictures taken of it
    bool help = false;
};

// Parses argv; on a bad option returns false with a message in error.
bool parseSimOptions(int argc, char** argv, SimOptions& options, std::string& error);
const char* simUsage();
