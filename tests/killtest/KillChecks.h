#pragma once

#include "PlayerSnapshot.h"

#include <string>
#include <vector>

class RunStream;
class SettingLedger;

// The checks after a kill. Each returns the faults it found, one line each; none when it passed.

// The database file is sound.
std::vector<std::string> checkIntegrity(const PlayerSnapshot& after);

// Every setting the streams reported written holds its reported value, except at most one key
// (the write in flight at the kill; `inFlight` names it, empty when there is none). A reported
// setting whose row is missing always fails.
std::vector<std::string> checkSettings(const SettingLedger& ledger, const PlayerSnapshot& after,
                                       std::string& inFlight);

// The player's progress does not go back: level, gold, owned heroes, achievement and task progress.
std::vector<std::string> checkProgress(const PlayerSnapshot& before, const PlayerSnapshot& after);

// The run opened the databases cleanly: no restored backup (unless `restoreAllowed`: the run before
// it was killed inside its launch's upgrade), no fatal boot, no database error in its log, and
// every line of its stream an event.
std::vector<std::string> checkLaunch(const RunStream& run, bool restoreAllowed, const std::string& log);

// The lines of the engine's log that the persistence service wrote (the trace format names the
// source file of each message on the line after it).
std::vector<std::string> databaseErrorLines(const std::string& log);
