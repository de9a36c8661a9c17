#pragma once

#include <string>

// The kill test's command line.
struct KillOptions {
    int kills = 50;
    long maxFrame = 5000;
    int mode = 1;
    unsigned long long seed = 0;
    bool seedGiven = false;
    std::string towerSim;
    // The folder of the runs (the player's writable folder, the logs); a fresh one when empty,
    // removed after a run that passed.
    std::string work;
    bool help = false;
};

// False with `error` on a bad command line.
bool parseKillOptions(int argc, char** argv, KillOptions& options, std::string& error);
const char* killUsage();
